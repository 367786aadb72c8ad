// The companion programs' frame: the menu table, the main screen's keys
// and idle saver, the level gates of the items, and the log lines.
#include <gtest/gtest.h>
#include <signal.h>

#include "common/companion_screen.h"
#include "platform/endrequest.h"
#include "tests/support/companion_fixture.h"
#include "ui/screen.h"

namespace {

using namespace testing_support::keys;
using testing_support::ReadFile;

// Each test queues its keys and steps first and then calls RunScreen, which plays them against a
// small two-menu program and hands back its exit status.
class CompanionFrame : public testing_support::CompanionScenario {
 protected:
  void SetUp() override { Install(); }
  // Runs the main screen of a program with one item of level `itemLevel`.
  int RunScreen(int itemLevel) {
    // The session is made only here, so what a test did to the installation beforehand, such as
    // removing MASTER.CFG, is already in place when the program starts.
    common::CompanionSession c("TEST", "Test Program");
    return common::RunCompanion(c, [&](common::CompanionSession& comp) {
      const common::CompanionScreen screen{
          "Test Screen",
          [&] { ui::PrintAt("BODY", 7, 10, 7); },
          {{" DO ", {{" Count ", itemLevel, [&] { ++runs; }}}}, {" FILES ", {{" EXIT ", 0, {}}}}}};
      common::CompanionMainScreen(comp, screen);
    });
  }
  // Counts the runs of the " Count " item's action; it stays 0 when the level gate holds the item
  // back.
  int runs = 0;
};

// Where a hang-up or SIGTERM finds a companion: it ends as F10 does, with
// its "EXIT From" line, and reports the signal in its exit status.
struct EndCase {
  // Also becomes the suffix of the test's name, so it must be unique and hold only letters, digits
  // or underscores.
  const char* name;
  std::vector<std::string> keys;  // typed up to the request
  bool inItem;                    // the request comes during the item's own key read
  // The expected exit status is 128 plus this number: SIGHUP (1) gives 129, SIGTERM (15) gives
  // 143.
  int signal;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.name;
}

class CompanionEndRequest : public testing_support::CompanionScenario,
                            public ::testing::WithParamInterface<EndCase> {
 protected:
  void SetUp() override { Install(); }
};

TEST_P(CompanionEndRequest, EndsAsF10DoesWithItsLogLine) {
  const EndCase& c = GetParam();
  for (const std::string& k : c.keys) Key(k);
  const auto request = [&] { plat::RequestEnd(c.signal); };
  // Queued behind the keys, so the request comes once they are used up; with inItem set the item's
  // own action makes it instead.
  if (!c.inItem) Then(request);
  Key(kEsc);  // never read: the request comes first
  bool itemFinished = false;
  common::CompanionSession session("TEST", "Test Program");
  const int status = common::RunCompanion(session, [&](common::CompanionSession& comp) {
    const common::CompanionScreen screen{"Test Screen",
                                         {},
                                         {{" DO ",
                                           {{" Ask ", 1,
                                             [&] {
                                               // The request must be pending before the key read,
                                               // since it is WaitKey that has to notice it and
                                               // leave the item without returning.
                                               request();
                                               plat::WaitKey();
                                               itemFinished = true;
                                             }}}},
                                          {" FILES ", {{" EXIT ", 0, {}}}}}};
    common::CompanionMainScreen(comp, screen);
  });
  EXPECT_EQ(status, 128 + c.signal);
  EXPECT_FALSE(itemFinished);
  EXPECT_EQ(ReadFile("USER.LOG"), testing_support::CrLf({"  SHELL to Test Program At 08:00:00",
                                                         "  EXIT From Test Program At 08:00:00"}));
  // An end by signal is an ordinary end and leaves no error log.
  EXPECT_FALSE(std::filesystem::exists("RUXERR.LOG"));
}

INSTANTIATE_TEST_SUITE_P(
    Places, CompanionEndRequest,
    ::testing::Values(EndCase{"OnTheMainScreen", {}, false, SIGHUP},
                      EndCase{"InTheMenu", {kF1, kEnter}, false, SIGTERM},
                      EndCase{"InAnItemsForm", {kF1, kEnter, kEnter}, true, SIGHUP}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// The error window for the missing MASTER.CFG is waiting for a key when SIGTERM is requested. The
// status is then 143, not the 1 that a key press gives, and the error has been logged all the
// same.
TEST_F(CompanionFrame, ARequestAtTheErrorWindowEndsWithTheSignalsStatus) {
  std::filesystem::remove("MASTER.CFG");
  Then([] { plat::RequestEnd(SIGTERM); });
  Key(" ");  // never read
  EXPECT_EQ(RunScreen(1), 128 + SIGTERM);
  EXPECT_TRUE(std::filesystem::exists("RUXERR.LOG"));
}

TEST(CompanionMenuTable, CountTextThenCaptionsAndItems) {
  const ui::MenuTable t = common::CompanionMenuTable(
      {{" A ", {{" One ", 1, {}}, {" Two ", 1, {}}}}, {" B ", {{" Three ", 1, {}}}}});
  ASSERT_EQ(t.size(), 3u);
  // Two digits for each menu: " A " with two items gives 02, " B " with one gives 01.
  EXPECT_EQ(t[0][0], "0201");
  EXPECT_EQ(t[1], (std::vector<std::string>{" A ", " One ", " Two "}));
  EXPECT_EQ(t[2], (std::vector<std::string>{" B ", " Three "}));
}

TEST_F(CompanionFrame, ItemRunsAndExitItemEndsWithTheLogLines) {
  Choose(1, 1);
  Choose(2, 1);
  EXPECT_EQ(RunScreen(1), 0);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(ReadFile("USER.LOG"), testing_support::CrLf({"  SHELL to Test Program At 08:00:00",
                                                         "  EXIT From Test Program At 08:00:00"}));
}

TEST_F(CompanionFrame, AnItemAboveTheSessionLevelDoesNothing) {
  // Installs again with security on, so that the session's level 2 counts against the item's level
  // 3.
  Install({.security = "Y"});
  SetLevel("2");
  Choose(1, 1);
  // The refused choice does not end the screen, so a key has to.
  Key(kEsc);
  RunScreen(3);
  EXPECT_EQ(runs, 0);
}

TEST_F(CompanionFrame, IdleScreenGoesToTheSaverAndBackOnAKey) {
  bool header = false, saver = false, back = false;
  Then([&] { header = console.contains("Test Screen") && console.contains("BODY"); });
  Then([&] { clock.advance(121); });
  // Set at once rather than in a step, so the allowance already holds when the screen starts
  // reading without a key.
  console.idleReadsAllowed = 1000;
  Then([&] { saver = console.contains("HIT ANY KEY"); });
  // This key only brings the main screen back; the Esc queued after the check ends the program.
  Key("x");
  Then([&] { back = console.contains("Press F1 for Menu - Press ESC to Quit"); });
  Key(kEsc);
  RunScreen(1);
  EXPECT_TRUE(header);
  EXPECT_TRUE(saver);
  EXPECT_TRUE(back);
}

TEST_F(CompanionFrame, MissingConfigurationIsError53WithTheProgramsPrefix) {
  std::filesystem::remove("MASTER.CFG");
  Key(" ");
  EXPECT_EQ(RunScreen(1), 1);
  // Only the start of the log is compared; rfind with position 0 matches nowhere else, and what
  // follows the time and date is left open.
  EXPECT_EQ(
      ReadFile("RUXERR.LOG").rfind("TEST.EXE          Error  =  53 At 08:00:00 On 01-05-1995"), 0u);
}

}  // namespace
