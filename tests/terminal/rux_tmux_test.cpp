// The real rux binary in an 80x25 tmux session on a copy of the demo
// installation: title, main screen, menu, FILES / EXIT, closing screen.
#include "tests/terminal/tmux_session.h"

namespace {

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

}  // namespace
