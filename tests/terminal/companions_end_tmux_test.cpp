// A companion program asked to end from outside (SIGHUP as when the
// connection drops, SIGTERM) while it waits on its main screen: it ends as
// F10 ends it, with its "EXIT From" line, the terminal given back, and
// 128 plus the signal as its exit status.
#include <signal.h>

#include "tests/terminal/tmux_session.h"

namespace {

using tmux_session::Output;
using tmux_session::Quote;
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
                                  public ::testing::WithParamInterface<CompanionEnd> {
 protected:
  // The program run by a shell that notes its exit status in a file.
  void StartNotingStatus(const std::string& commandLine) {
    const std::string bin = RUX_BIN_DIR;
    const std::string run = "cd " + Quote(install_.string()) + " && SHELL=/bin/sh " + Quote(bin) +
                            "/" + commandLine + "; echo $? > " + Quote((root_ / "status").string());
    Tmux("new-session -d -s rux -x 80 -y 25 " + Quote(run));
  }
  pid_t ProgramPid() {
    const std::string shell = Tmux("display -p -t rux '#{pane_pid}'");
    const std::string children =
        Output("cat /proc/" + std::to_string(std::stoi(shell)) + "/task/*/children 2>/dev/null");
    return children.empty() ? 0 : std::stoi(children);
  }
  std::string NotedStatus() {
    for (int i = 0; i < 200; ++i) {
      std::ifstream in(root_ / "status");
      std::string status;
      if (std::getline(in, status) && !status.empty()) return status;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "still running";
  }
};

TEST_P(CompanionEndedFromOutside, EndsWithItsExitLine) {
  const CompanionEnd& c = GetParam();
  StartNotingStatus(c.commandLine);
  ASSERT_TRUE(WaitFor(c.screenTitle)) << Screen();
  const pid_t pid = ProgramPid();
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
