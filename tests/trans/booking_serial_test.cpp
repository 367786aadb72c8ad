// Bookings beside the other programs of the installation: a booking
// starts from the part as it is when booked, waits its turn behind another
// program's update (and is refused with nothing written when that takes
// too long), and bookings and postings of one part from several processes
// at once all count.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/posting.h"
#include "common/task_fields.h"
#include "tests/support/update_process.h"
#include "tests/trans/trans_fixture.h"

namespace trans_test {
namespace {

// A posting's notices, not looked at here.
class NoNotices : public common::PostingNotices {
 public:
  void reorder(int) override {}
  void maintenanceDue(const std::string&) override {}
};

class BookingSerial : public TransScenario {
 protected:
  // The form's values of a use, up to its question.
  void UseUpToTheQuestion(const std::string& quantity) {
    Choose(1, 1);
    for (const std::string& v : {std::string("BRG-6205"), quantity, std::string("")}) {
      Key(kCtrlEnd);
      Keys(v + "\r");
    }
    Key(kEnter);  // today's date
  }
  void SetPart(const Record& part) { WriteRecords(kParts, {part, PartAt(2), PartAt(3)}); }
  std::string OnHand() { return common::Trim(PartAt(1).get(common::kPartOnHand)); }
  bool Shows(const std::string& text) { return console.contains(text); }
};

// What another program did to the part between the look-up and the
// answer to the question.
struct MeanwhileCase {
  const char* name;
  Record part;          // record 1 as the other program left it
  const char* onHand;   // after the use of 2
  const char* message;  // the refusal, "" when booked
};
void PrintTo(const MeanwhileCase& c, std::ostream* os) {
  *os << c.name;
}

class Meanwhile : public BookingSerial, public ::testing::WithParamInterface<MeanwhileCase> {};

TEST_P(Meanwhile, TheBookingStartsFromThePartAsItIsThen) {
  const MeanwhileCase& c = GetParam();
  UseUpToTheQuestion("2");
  Then([&] { SetPart(c.part); });
  Keys("y");
  bool said = false;
  if (*c.message) {
    Then([&] { said = Shows(c.message); });
    Key(" ");
  }
  EXPECT_EQ(Run("3"), 0);
  EXPECT_EQ(OnHand(), c.onHand);
  const bool booked = !*c.message;
  EXPECT_EQ(std::filesystem::exists(kYearFile), booked);
  EXPECT_EQ(said, !booked);
  if (booked) {
    EXPECT_EQ(common::Trim(PartAt(1).get(common::kPartIssuedQuantity)), "3");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Trans, Meanwhile,
    ::testing::Values(
        MeanwhileCase{"AReceiptOfAnotherProgram",
                      Part('F', "BRG-6205", "BALL BEARING", " 50", " 3.5", " 4", "A-12"), "48", ""},
        MeanwhileCase{"ThePartDeleted",
                      Part('T', "BRG-6205", "BALL BEARING", " 10", " 3.5", " 4", "A-12"), "10",
                      "Part not found: BRG-6205"},
        MeanwhileCase{"ThePartRenumbered",
                      Part('F', "BRG-6206", "BALL BEARING", " 10", " 3.5", " 4", "A-12"), "10",
                      "Part not found: BRG-6205"}),
    [](const auto& info) { return std::string(info.param.name); });

// Another program's update holds the files for the whole wait: the user
// is told, nothing is written, and the same booking goes through once
// that program is gone.
TEST_F(BookingSerial, FilesBusyForTheWholeWaitBookNothingUntilTheyAreFree) {
  auto other = std::make_unique<testing_support::UpdateInProgress>();
  const std::string before = ReadFile(kParts);
  bool said = false, unchanged = false;
  UseUpToTheQuestion("2");
  Keys("y");
  Then([&] {
    said = Shows(trans::kBookingBusyText) && Shows("Nothing was booked");
    unchanged = ReadFile(kParts) == before && !std::filesystem::exists(kYearFile);
    other.reset();
  });
  Key(" ");
  UseUpToTheQuestion("2");
  Keys("y");
  EXPECT_EQ(Run("3"), 0);
  EXPECT_TRUE(said);
  EXPECT_TRUE(unchanged);
  EXPECT_EQ(OnHand(), "8");
  EXPECT_EQ(YearLines().size(), 1u);
}

// Uses and receipts of the trans program and postings of work orders, in
// three processes at once, each many times over the same part: every
// change counts, each with its line.
TEST_F(BookingSerial, UsesReceiptsAndPostingsOfOnePartAtOnceAllCount) {
  constexpr int kRounds = 12;
  SetPart(Part('F', "BRG-6205", "BALL BEARING", " 100", " 3.5", " 4", "A-12"));
  ASSERT_TRUE(testing_support::InProcesses(3, [&](int p) {
    if (p == 2) {
      common::MasterConfig cfg;
      common::LoadMasterConfig(cfg);
      plat::RecordFile work, parts, equipment, scheduled, tasks, labour;
      work.open(cfg.path(common::kDirWork, "USWORK.LST"), common::kWorkOrderLayout.length);
      parts.open(cfg.path(common::kDirParts, "PARTS.LST"), common::kPartLayout.length);
      equipment.open(cfg.path(common::kDirEquip, "EQUIP.LST"), common::kEquipmentLayout.length);
      scheduled.open(cfg.path(common::kDirTasks, "TASKS.LST"), common::kScheduledTaskLayout.length);
      tasks.open(cfg.path(common::kDirOffplan, "OFFPLAN.LST"),
                 common::kUnscheduledTaskLayout.length);
      labour.open("LABOR.LST", common::kLabourLayout.length);
      common::PostingFiles files{&work, &parts, &equipment, &scheduled, &tasks, &labour};
      Record order = MakeRecord(common::kWorkOrderLayout, 'F',
                                {{common::kWoItem, "P-101"},
                                 {common::kWoCompleted, "01-05-95"},
                                 {common::kWoFirstPartLine, "BRG-6205, BALL BEARING"},
                                 {common::kWoFirstQuantity, "1"}});
      NoNotices notices;
      for (long n = 1; n <= kRounds; ++n)
        ASSERT_EQ(
            common::PostWorkOrder(cfg, common::PostingSide::Equipment, files, n, order, notices)
                .outcome,
            common::PostingOutcome::Posted);
      return;
    }
    for (int i = 0; i < kRounds; ++i) {
      if (p == 0)
        Book({"BRG-6205", "1", "", "<keep>"});
      else
        Book({"BRG-6205", "5", "<keep>", "<keep>"});
    }
    ASSERT_EQ(Run(p == 0 ? "3" : "2"), 0);
  }));
  EXPECT_EQ(OnHand(), std::to_string(100 - kRounds + 5 * kRounds - kRounds));
  const std::vector<std::string> lines = YearLines();
  ASSERT_EQ(lines.size(), static_cast<size_t>(3 * kRounds));
  int used = 0, received = 0;
  for (const std::string& line : lines) {
    used += At(line, 43, 1) == "U";
    received += At(line, 43, 1) == "R";
  }
  EXPECT_EQ(used, 2 * kRounds);
  EXPECT_EQ(received, kRounds);
}

}  // namespace
}  // namespace trans_test
