// The real rux binary in an 80x25 tmux session on a copy of the demo
// installation: title, main screen, menu, FILES / EXIT, closing screen.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "tests/terminal/tmux_session.h"

namespace {

using tmux_session::Quote;
using tmux_session::RuxInTmux;
namespace fs = std::filesystem;

TEST_F(RuxInTmux, TitleMainScreenMenuAndExit) {
  Start();
  ASSERT_TRUE(WaitFor("Version : 5.00")) << Screen();
  EXPECT_NE(Screen().find("Kestrelon"), std::string::npos);
  EXPECT_NE(Screen().find("Plant Maintenance Management"), std::string::npos);

  Send("x");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();
  EXPECT_NE(Screen().find("Brambleknot Software Systems"), std::string::npos);
  EXPECT_NE(UserLog().find(" Entered System At "), std::string::npos);

  Send("F1");
  ASSERT_TRUE(WaitFor(" DATABASES   EQUIPMENT   VALVE   UTILITIES")) << Screen();
  Send("Left");  // from the first title round to FILES
  Send("Enter");
  ASSERT_TRUE(WaitFor("Backup Data Files")) << Screen();
  EXPECT_NE(Screen().find(" Drop To DOS "), std::string::npos);
  Send("Enter");  // EXIT

  ASSERT_TRUE(WaitForClosingScreen()) << Screen();
  // The program has ended and its closing screen is still there.
  for (int i = 0; i < 100 && Tmux("display -p -t rux '#{pane_dead}'").find('1') != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(Tmux("display -p -t rux '#{pane_dead}'").substr(0, 1), "1");
  std::string closing = Screen();
  EXPECT_NE(closing.find("Brambleknot Software Systems"), std::string::npos) << closing;
  EXPECT_NE(closing.find("Kestrelon"), std::string::npos) << closing;
  EXPECT_NE(closing.find("Version : 5.00"), std::string::npos) << closing;

  std::string log = UserLog();
  EXPECT_NE(log.find(" Exited System At "), std::string::npos) << log;
  EXPECT_NE(log.find("  Total Usage = "), std::string::npos) << log;
  EXPECT_TRUE(fs::exists(install_ / "USER.TMP"));  // security is off in the demo
}

// The hand-overs of the terminal: a companion program that is not
// installed, the command prompt of Drop To DOS, and F10 on a screen
// reached through the menu.
TEST_F(RuxInTmux, MissingProgramCommandPromptAndF10) {
  // rux alone in a directory of its own, so the parts program is not
  // installed beside it.
  const fs::path alone = root_ / "alone";
  fs::create_directories(alone);
  fs::copy_file(fs::path(RUX_BIN_DIR) / "rux", alone / "rux");
  StartProgram("rux", 80, 25, alone.string());
  ASSERT_TRUE(WaitFor("Version : 5.00")) << Screen();
  Send("x");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();

  Send("F1 Enter Down Down Enter");  // DATABASES / Parts
  ASSERT_TRUE(WaitFor("Bad command or file name")) << Screen();
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();

  Send("F1 Left Enter Down Enter");  // FILES / Drop To DOS
  ASSERT_TRUE(WaitFor("Type <EXIT> To Return To Program")) << Screen();
  Send("'echo ran-$((40 + 2))' Enter");  // the output, not the typed line
  ASSERT_TRUE(WaitFor("ran-42")) << Screen();
  Send("EXIT Enter");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();

  Send("F1 Left Left Left Enter Down Enter");  // HELP / Warranty & Liability
  ASSERT_TRUE(WaitFor("Hit Any Key To Continue")) << Screen();
  Send("F10");
  ASSERT_TRUE(WaitForClosingScreen()) << Screen();
  std::string log = UserLog();
  EXPECT_EQ(log.find("SHELL"), std::string::npos) << log;  // nothing logs a child or the prompt
  EXPECT_NE(log.find(" Exited System At "), std::string::npos) << log;
}

// A session ended from outside: a signal to rux, or the terminal itself
// going away (the tmux session killed, as an SSH connection drops).  The
// session ends as F10 ends it, without the screens: USER.TMP removed and
// the "exited" line written.
enum class Ending { Hup, Term, HangUp };

struct OutsideEnd {
  const char* name;
  Ending how;
  bool inShell;  // at the command prompt of Drop To DOS
  // rux itself the pane's program (it leads the terminal's session and
  // gets the hang-up's SIGHUP); else a shell runs it and notes its status.
  bool ownSession = false;
};

void PrintTo(const OutsideEnd& c, std::ostream* os) {
  *os << c.name;
}

class RuxEndedFromOutside : public RuxInTmux, public ::testing::WithParamInterface<OutsideEnd> {
 protected:
  // Security on, and a level-4 user without a password.
  void Secure() {
    std::ifstream in(install_ / "MASTER.CFG", std::ios::binary);
    std::string cfg(std::istreambuf_iterator<char>(in), {});
    in.close();
    const std::size_t last = cfg.rfind("N\r\n");
    ASSERT_EQ(last, cfg.size() - 3);
    cfg.replace(last, 1, "Y");
    std::ofstream(install_ / "MASTER.CFG", std::ios::binary) << cfg;
    std::ofstream(install_ / "USER.DAT", std::ios::binary)
        << "BOSS" + std::string(11, ' ') + std::string(15, ' ') + "52";
  }
  bool SessionEnded() {
    for (int i = 0; i < 200; ++i) {
      if (!fs::exists(install_ / "USER.TMP") &&
          UserLog().find(" Exited System At ") != std::string::npos)
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
};

TEST_P(RuxEndedFromOutside, EndsTheSessionAsF10Does) {
  const OutsideEnd& c = GetParam();
  Secure();
  if (c.ownSession)
    Start();
  else
    LaunchNotingStatus(install_, "rux", "SHELL=/bin/sh PATH=" + Quote(RUX_BIN_DIR) + ":\"$PATH\"");
  ASSERT_TRUE(WaitFor("Version : 5.00")) << Screen();
  Send("x");
  ASSERT_TRUE(WaitFor("USER NAME:")) << Screen();
  Send("BOSS Enter");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();
  ASSERT_TRUE(fs::exists(install_ / "USER.TMP"));
  if (c.inShell) {
    Send("F1 Left Enter Down Enter");  // FILES / Drop To DOS
    ASSERT_TRUE(WaitFor("Type <EXIT> To Return To Program")) << Screen();
  }
  const pid_t pid =
      c.ownSession ? std::stoi(Tmux("display -p -t rux '#{pane_pid}'")) : ProgramPid("rux");
  ASSERT_GT(pid, 0);
  switch (c.how) {
    case Ending::Hup:
      kill(pid, SIGHUP);
      EXPECT_EQ(NotedStatus(), std::to_string(128 + SIGHUP));
      break;
    case Ending::Term:
      kill(pid, SIGTERM);
      EXPECT_EQ(NotedStatus(), std::to_string(128 + SIGTERM));
      break;
    case Ending::HangUp:
      Tmux("kill-server");
      break;
  }
  ASSERT_TRUE(SessionEnded()) << UserLog();
  const std::string log = UserLog();
  EXPECT_NE(log.find("BOSS Exited System At "), std::string::npos) << log;
  EXPECT_EQ(log.find(" Exited System At "), log.rfind(" Exited System At ")) << log;
  EXPECT_FALSE(fs::exists(install_ / "RUXERR.LOG"));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, RuxEndedFromOutside,
    ::testing::Values(OutsideEnd{"SighupOnTheMainScreen", Ending::Hup, false},
                      OutsideEnd{"SigtermOnTheMainScreen", Ending::Term, false},
                      OutsideEnd{"HangUpOnTheMainScreen", Ending::HangUp, false},
                      OutsideEnd{"HangUpAtTheCommandPrompt", Ending::HangUp, true},
                      OutsideEnd{"HangUpWithRuxLeadingTheSession", Ending::HangUp, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
