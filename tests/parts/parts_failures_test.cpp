// Bad input and a full disk: a torn parts file is refused before
// anything is written, and a save that cannot be written is told and
// kept for another try.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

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

}  // namespace
}  // namespace parts_test
