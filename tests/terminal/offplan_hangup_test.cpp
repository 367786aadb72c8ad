// The real offplan ended from outside: a signal to it, or the terminal
// going away (the tmux server killed, as an SSH connection drops) while
// rux waits for it.  It ends as its exit does, without the screens: the
// EXIT line written once, an unsaved change not written, no error logged.
#include <signal.h>

#include <ostream>

#include "tests/terminal/tmux_session.h"

namespace {

using tmux_session::Quote;
using tmux_session::RuxInTmux;
namespace fs = std::filesystem;

enum class Ending { Hup, Term, HangUp };

struct OutsideEnd {
  const char* name;
  Ending how;
  const char* keys;   // typed on the form before the ending ("" for none)
  const char* shows;  // what the screen shows once they are typed
};

void PrintTo(const OutsideEnd& c, std::ostream* os) {
  *os << c.name;
}

std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class OffplanEndedFromOutside : public RuxInTmux,
                                public ::testing::WithParamInterface<OutsideEnd> {};

TEST_P(OffplanEndedFromOutside, EndsWithItsExitLineAndWritesNothingElse) {
  const OutsideEnd& c = GetParam();
  const fs::path tasks = install_ / "DATA" / "OFFPLAN.LST";
  const std::string before = FileBytes(tasks);
  if (c.how == Ending::HangUp) {
    Start();
    ASSERT_TRUE(WaitFor("Version : 5.00")) << Screen();
    Send("x");
    ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();
    Send("F1 Right Enter Down Down Enter");  // EQUIPMENT / Uscheduled Tasks
  } else {
    LaunchNotingStatus(install_, "offplan 1",
                       "SHELL=/bin/sh PATH=" + Quote(RUX_BIN_DIR) + ":\"$PATH\"");
  }
  ASSERT_TRUE(WaitFor("P-101, PROCESS WATER PUMP NO. 1")) << Screen();
  if (*c.keys != '\0') {
    Send(c.keys);
    ASSERT_TRUE(WaitFor(c.shows)) << Screen();
  }
  switch (c.how) {
    case Ending::Hup:
    case Ending::Term: {
      const pid_t pid = ProgramPid("offplan");
      ASSERT_GT(pid, 0);
      const int sig = c.how == Ending::Hup ? SIGHUP : SIGTERM;
      kill(pid, sig);
      EXPECT_EQ(NotedStatus(), std::to_string(128 + sig));
      break;
    }
    case Ending::HangUp:
      Tmux("kill-server");
      // rux, waiting for offplan, ends its own session after it.
      EXPECT_TRUE(LogShows(" Exited System At ")) << UserLog();
      break;
  }
  ASSERT_TRUE(LogShows("  EXIT From Unscheduled Maintenance Tasks At ")) << UserLog();
  const std::string log = UserLog();
  EXPECT_EQ(Count(log, "  EXIT From Unscheduled Maintenance Tasks At "), 1) << log;
  EXPECT_LT(log.find("  SHELL to Unscheduled Maintenance Tasks At "),
            log.find("  EXIT From Unscheduled Maintenance Tasks At "));
  EXPECT_EQ(FileBytes(tasks), before) << "an unsaved change is not written";
  EXPECT_FALSE(fs::exists(install_ / "RUXERR.LOG")) << FileBytes(install_ / "RUXERR.LOG");
}

INSTANTIATE_TEST_SUITE_P(
    Endings, OffplanEndedFromOutside,
    ::testing::Values(OutsideEnd{"SighupOnTheForm", Ending::Hup, "", ""},
                      OutsideEnd{"SigtermWithAnUnsavedChange", Ending::Term, "Down X Enter",
                                 "XEPLACE MECHANICAL"},
                      OutsideEnd{"HangUpWhileRuxWaitsForIt", Ending::HangUp, "Down X Enter",
                                 "XEPLACE MECHANICAL"},
                      // FILES / Drop To DOS: the shell goes with the terminal, then offplan.
                      OutsideEnd{"HangUpAtTheCommandPrompt", Ending::HangUp,
                                 "F1 Left Enter Down Enter", "Type <EXIT> To Return To Program"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
