// Bad input and a full disk: a torn parts file is refused before
// anything is written, and a save that cannot be written is told and
// kept for another try.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "tests/parts/parts_fixture.h"

namespace parts_test {
namespace {

TEST_F(PartsScenario, ATornPartsFileIsRefusedUntouched) {
  Install();
  WriteParts({Part("A-1"), Part("B-2")});
  std::string bytes = ReadFile("DATA/PARTS.LST");
  bytes.resize(bytes.size() - 100);
  WriteFile("DATA/PARTS.LST", bytes);
  Then([this] { EXPECT_TRUE(console.contains("ERROR --->  59")); });
  Key("x");
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(ReadFile("DATA/PARTS.LST"), bytes);
  EXPECT_NE(ReadFile("RUXERR.LOG").find("PARTS.EXE         Error  =  59 At "), std::string::npos);
  // The program never started: no "EXIT From" line without its "SHELL to".
  EXPECT_TRUE(UserLog().empty());
}

TEST_F(PartsScenario, AMissingMasterConfigIsErrorFiftyThree) {
  Then([this] { EXPECT_TRUE(console.contains("ERROR --->  53")); });
  Key("x");
  EXPECT_EQ(Run(), 1);
}

TEST_F(PartsScenario, ASaveOnAFullDiskIsToldAndTheEditKept) {
  Install();
  WriteParts({Part("A-1", "OLD")});
  const std::string before = ReadFile("DATA/PARTS.LST");
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  Down(2);
  Type("new");
  Key(kEnter);
  Then([&] {
    rlimit lim = old;
    lim.rlim_cur = 10;  // below where the record starts being written
    setrlimit(RLIMIT_FSIZE, &lim);
  });
  Key(kCtrlS);
  Key("y");
  Then([this] { EXPECT_TRUE(console.contains("RECORD NOT SAVED  ERROR = 61")); });
  Key("x");
  Key(kEsc);  // asked again: the save fails again and the form stays
  Key("y");
  Then([this] { EXPECT_TRUE(console.contains("RECORD NOT SAVED  ERROR = 61")); });
  Key("x");
  Then([&] { setrlimit(RLIMIT_FSIZE, &old); });
  Then([this] { EXPECT_EQ(Shown(kDescription), "new"); });
  Key(kEsc);  // still changed: asked again, and now it is written
  Key("y");
  Run();
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_NE(before, ReadFile("DATA/PARTS.LST"));
  EXPECT_EQ(Field(PartAt(1), kDescription), "new");
}

// The installation's lock file made a directory: a save, an add and a
// delete are told as failed saves, the form keeps what it shows, and
// each goes through once the lock file is sound again.
void BreakLockFile() {
  std::filesystem::remove("RUX.LCK");
  std::filesystem::create_directory("RUX.LCK");
}

TEST_F(PartsScenario, ALockFileThatCannotBeOpenedIsToldAndTheEditsKept) {
  Install();
  WriteParts({Part("A-1", "OLD"), Part("B-2", "GONE")});
  const std::string before = ReadFile("DATA/PARTS.LST");
  Then(BreakLockFile);
  Down(2);
  Type("new");
  Key(kEnter);
  Key(kCtrlS);
  Key("y");
  Then([this] { EXPECT_TRUE(console.contains("RECORD NOT SAVED  ERROR = 75")); });
  Key("x");
  Then([this] { EXPECT_EQ(Shown(kDescription), "new"); });
  Key(kCtrlS);  // still to be saved: asked again, and fails again
  Key("y");
  Key("x");
  Then([&] {
    EXPECT_EQ(ReadFile("DATA/PARTS.LST"), before);
    std::filesystem::remove("RUX.LCK");
  });
  Key(kCtrlS);
  Key("y");
  Key(kPgDn);
  Then(BreakLockFile);
  Key(kCtrlD);
  Key("y");
  Then([this] { EXPECT_TRUE(console.contains("RECORD NOT SAVED  ERROR = 75")); });
  Key("x");
  Then([] { std::filesystem::remove("RUX.LCK"); });
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(Parts().size(), 2u);
  EXPECT_EQ(Field(PartAt(1), kDescription), "new");
  EXPECT_EQ(Field(PartAt(2), kDescription), "GONE");
}

TEST_F(PartsScenario, AnAddWithALockFileThatCannotBeOpenedKeepsTheTypedPart) {
  Install();
  WriteParts({Part("A-1", "OLD")});
  const std::string before = ReadFile("DATA/PARTS.LST");
  Then(BreakLockFile);
  Key(kCtrlA);
  AddKeys(Spec(), {{kNumber, "NEW-1"}, {kDescription, "TYPED"}});
  Then([this] { EXPECT_TRUE(console.contains("RECORD NOT SAVED  ERROR = 75")); });
  Key("x");
  Then([&] {
    EXPECT_EQ(ReadFile("DATA/PARTS.LST"), before);
    EXPECT_EQ(Shown(kNumber), "NEW-1");
    std::filesystem::remove("RUX.LCK");
  });
  Key(kEsc);  // still to be saved: asked, and now written
  Key("y");
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(Parts().size(), 2u);
  EXPECT_EQ(Field(PartAt(2), kNumber), "NEW-1");
  EXPECT_EQ(Field(PartAt(2), kDescription), "TYPED");
}

// An Add that cannot be written (a full disk): told as a failed save, the
// typed part kept on the form to be saved again, the program still running.
struct LimitCase {
  const char* name;
  rlim_t limit;  // the file-size limit while the new part is written
};
void PrintTo(const LimitCase& c, std::ostream* os) {
  *os << c.name;
}
class PartsAddOnAFullDisk : public PartsScenario,
                            public ::testing::WithParamInterface<LimitCase> {};

TEST_P(PartsAddOnAFullDisk, IsToldAndTheTypedPartKept) {
  Install();
  WriteParts({Part("A-1", "OLD")});
  const std::string before = ReadFile("DATA/PARTS.LST");
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  Then([&] {
    rlimit lim = old;
    lim.rlim_cur = GetParam().limit;
    setrlimit(RLIMIT_FSIZE, &lim);
  });
  Key(kCtrlA);
  AddKeys(Spec(), {{kNumber, "NEW-1"}, {kDescription, "TYPED"}});
  Then([this] { EXPECT_TRUE(console.contains("RECORD NOT SAVED  ERROR = 61")); });
  Key("x");
  Then([&] {
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(ReadFile("DATA/PARTS.LST"), before);
    EXPECT_EQ(Shown(kNumber), "NEW-1");
  });
  Key(kEsc);  // the typed part is still to be saved: asked, and now written
  Key("y");
  const int status = Run();
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(Parts().size(), 2u);
  EXPECT_EQ(Field(PartAt(2), kNumber), "NEW-1");
  EXPECT_EQ(Field(PartAt(2), kDescription), "TYPED");
}

INSTANTIATE_TEST_SUITE_P(Limits, PartsAddOnAFullDisk,
                         ::testing::Values(LimitCase{"BeforeTheNewRecord", 10},
                                           LimitCase{"InsideTheNewRecord", 416 + 100}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace parts_test
