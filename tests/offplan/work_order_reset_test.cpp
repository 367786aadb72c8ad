// Reset Work Orders: the question, the password, the rebuilt work-order
// file with only the blank-dated orders, the backup, and a failed step.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/offplan/work_order_fixture.h"
#include "tests/support/held_elsewhere.h"

namespace offplan_test {
namespace {

class ResetTest : public WorkOrderScenario {
 protected:
  void SetUp() override {
    Install();
    WriteTasks({{"P-101", "REPLACE SEAL"}});
    WriteOrders(kOrders);
  }
  // The keys of a reset as far as it goes.
  void Reset(const plat::KeyString& answer, const std::string& password = "SECRET") {
    Key(answer);
    if (common::Upper(answer) != "Y") return;
    Type(password);
    Key(kEnter);
    if (common::Upper(password) != "SECRET") return;
    Type("95");
    Key(kEnter);
  }
  std::vector<std::string> Numbers() {
    std::vector<std::string> out;
    for (const common::Record& w : Orders()) out.push_back(common::TrimRight(w.get(2)));
    return out;
  }
  const std::vector<Order> kOrders = {
      Order{'F', "OPEN-1", "P-101", "A", "mm-dd-yy"},
      Order{'F', "BLANK-1", "P-101", "B", "", "", "", "", {}, "", "WXYZ"},
      Order{'F', "DONE-1", "P-101", "C", "01-04-95", "", "", "", {}, "1"},
      Order{'T', "", "", "", ""},
      Order{'F', "BLANK-2", "V-1", "D", ""},
  };
};

struct ResetCase {
  const char* name;
  plat::KeyString answer;
  const char* password;
  bool reset;
};

std::ostream& operator<<(std::ostream& os, const ResetCase& c) {
  return os << c.name;
}

class ResetAnswers : public ResetTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(ResetAnswers, KeepOnlyBlankDatedOrdersOnceAskedAndGivenThePassword) {
  const std::string before = ReadFile("DATA/USWORK.LST");
  Choose(5, 2);
  Reset(GetParam().answer, GetParam().password);
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  if (!GetParam().reset) {
    EXPECT_EQ(ReadFile("DATA/USWORK.LST"), before);
    return;
  }
  // Blank-dated and free records with a blank date are kept, in order;
  // the last field is not carried over.
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"BLANK-1", "", "BLANK-2"}));
  common::Record expected = OrderRecord(kOrders[1]);
  expected.set(30, "");
  EXPECT_EQ(Orders().at(0).bytes(), expected.bytes());
  EXPECT_TRUE(commands.commands.empty());  // backups off
}

const ResetCase kResets[] = {
    {"YesAndThePassword", "Y", "secret", true},
    {"LowerCaseYes", "y", "SECRET", true},
    {"AnyOtherAnswer", kEnter, "SECRET", false},
    {"WrongPassword", "Y", "SECRES", false},
};
INSTANTIATE_TEST_SUITE_P(Answers, ResetAnswers, ::testing::ValuesIn(kResets), CaseName<ResetCase>);

// Esc at the year is the user backing out: nothing is removed.
TEST_F(ResetTest, EscAtTheYearLeavesTheWorkOrders) {
  const std::string before = ReadFile("DATA/USWORK.LST");
  Choose(5, 2);
  Key("Y");
  Type("SECRET");
  Keys({kEnter, kEsc, kEsc});
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadFile("DATA/USWORK.LST"), before);
}

TEST_F(ResetTest, BackupIsCopiedFirstWhenBackupsAreOn) {
  SetEntry(common::kBackups, "1");
  const std::string before = ReadFile("DATA/USWORK.LST");
  Choose(5, 2);
  Reset("Y", "SECRET");
  Key(kEsc);
  Run();
  EXPECT_EQ(commands.commands,
            (std::vector<std::string>{"COPY DATA\\USWORK.LST DATA\\USWORK.BAK"}));
  EXPECT_EQ(ReadFile("DATA/USWORK.BAK"), before);
  EXPECT_EQ(Orders().size(), 3u);
}

TEST_F(ResetTest, FailedBackupStopsTheResetWithTheFileIntact) {
  SetEntry(common::kBackups, "1");
  commands.runBuiltins = false;  // the interpreter cannot run the copy
  const std::string before = ReadFile("DATA/USWORK.LST");
  Choose(5, 2);
  Reset("Y", "SECRET");
  Key("x");  // the error window's key
  EXPECT_NE(Run(), 0);
  EXPECT_EQ(ReadFile("DATA/USWORK.LST"), before);
  ASSERT_FALSE(ErrorLog().empty());
  std::vector<std::string> work;
  for (const auto& e : std::filesystem::directory_iterator("DATA"))
    if (e.path().filename().string().rfind("USWORK", 0) == 0)
      work.push_back(e.path().filename().string());
  EXPECT_EQ(work, std::vector<std::string>{"USWORK.LST"});  // no work file left beside it
}

// The rebuild replaces the file: while another program has it open (the
// other side's offplan, a posting) its later writes would go into the
// replaced file, so the reset is refused and nothing changes.
TEST_F(ResetTest, IsRefusedWhileAnotherProgramHasTheWorkOrderFileOpen) {
  SetEntry(common::kBackups, "1");
  const std::string before = ReadFile("DATA/USWORK.LST");
  testing_support::HeldElsewhere other(
      testing_support::FileOpen("DATA\\USWORK.LST", common::kWorkOrderLayout.length));
  ASSERT_TRUE(other.held());
  Choose(5, 2);
  Reset("Y", "SECRET");
  Then([this] {
    EXPECT_TRUE(console.contains("USWORK.LST IS IN USE BY ANOTHER PROGRAM"));
    EXPECT_TRUE(console.contains("NOT RESET - TRY AGAIN LATER"));
  });
  Key("x");  // the message's key
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadFile("DATA/USWORK.LST"), before);
  EXPECT_TRUE(commands.commands.empty());  // not even the backup copy
}

// Once the other program has let go the same reset goes through, and the
// program goes on with the rebuilt file (a second reset finds it alone).
TEST_F(ResetTest, GoesThroughOnceTheOtherProgramHasLetGo) {
  auto other = std::make_unique<testing_support::HeldElsewhere>(
      testing_support::FileOpen("DATA\\USWORK.LST", common::kWorkOrderLayout.length));
  Choose(5, 2);
  Reset("Y", "SECRET");
  Key("x");
  Then([&] { other.reset(); });
  Choose(5, 2);
  Reset("Y", "SECRET");
  Choose(5, 2);
  Reset("Y", "SECRET");
  Then([this] { EXPECT_FALSE(console.contains("IN USE BY ANOTHER PROGRAM")); });
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"BLANK-1", "", "BLANK-2"}));
}

TEST_F(ResetTest, KeyROfTheWorkOrderScreenNeedsLevelFour) {
  Install({.security = "Y"});
  for (const char* level : {"3", "4"}) {
    WriteSession(level);
    WriteOrders(kOrders);
    OpenScreen();
    Key("r");
    if (std::string(level) == "4") Reset("Y");
    std::string shown;
    Then([&] { shown = ShownOrder(); });
    Keys({kEsc, kEsc});
    Run();
    if (std::string(level) == "4") {
      EXPECT_EQ(Numbers().size(), 3u);
      EXPECT_EQ(shown, "BLANK-1");  // the screen starts again at record 1
    } else {
      EXPECT_EQ(Numbers().size(), kOrders.size());
    }
    console.script.clear();
  }
}

}  // namespace
}  // namespace offplan_test
