// A companion program asked to end from outside (SIGHUP as when the
// connection drops, SIGTERM) while it waits on its main screen: it ends as
// F10 ends it, with its "EXIT From" line, the terminal given back, and
// 128 plus the signal as its exit status.
#include <signal.h>

#include "tests/terminal/tmux_session.h"

namespace {

using tmux_session::RuxInTmux;
namespace fs = std::filesystem;

struct CompanionEnd {
  const char* name;
  const char* commandLine;
  const char* screenTitle;  // shown once the program waits for a key
  const char* logName;      // between "EXIT From " and " At "
  int signal;
};
void PrintTo(const CompanionEnd& c, std::ostream* os) {
  *os << c.name;
}

class CompanionEndedFromOutside : public RuxInTmux,
                                  public ::testing::WithParamInterface<CompanionEnd> {};

TEST_P(CompanionEndedFromOutside, EndsWithItsExitLine) {
  const CompanionEnd& c = GetParam();
  LaunchNotingStatus(install_, c.commandLine, "SHELL=/bin/sh");
  ASSERT_TRUE(WaitFor(c.screenTitle)) << Screen();
  const std::string commandLine = c.commandLine;
  const pid_t pid = ProgramPid(commandLine.substr(0, commandLine.find(' ')));
  ASSERT_GT(pid, 0);
  kill(pid, c.signal);
  EXPECT_EQ(NotedStatus(), std::to_string(128 + c.signal)) << Screen();
  const std::string log = UserLog();
  EXPECT_NE(log.find(std::string("  EXIT From ") + c.logName + " At "), std::string::npos) << log;
  EXPECT_FALSE(fs::exists(install_ / "RUXERR.LOG"));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, CompanionEndedFromOutside,
    ::testing::Values(
        CompanionEnd{"TransOnSighup", "trans 2", "Inventory Transactions (Received)",
                     "Inventory Transactions", SIGHUP},
        CompanionEnd{"ReportsOnSigterm", "reports OFFPLANA", "Press F1 for Menu", "Reports",
                     SIGTERM},
        CompanionEnd{"HelpOnSigterm", "help", "How To Use This Help", "Help Index", SIGTERM},
        CompanionEnd{"BackOnSighup", "back", "Press F1 for Menu", "Backup Program", SIGHUP}),
    [](const ::testing::TestParamInfo<CompanionEnd>& info) {
      return std::string(info.param.name);
    });

}  // namespace
