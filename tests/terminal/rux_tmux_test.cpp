// The real rux binary in an 80x25 tmux session on a copy of the demo
// installation: title, main screen, menu, FILES / EXIT, closing screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

bool HaveTmux() {
  return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class RuxInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    std::string tmpl = (fs::temp_directory_path() / "ruxtmux.XXXXXX").string();
    root_ = mkdtemp(tmpl.data());
    install_ = root_ / "plant";
    fs::copy(fs::path(RUX_SOURCE_DIR) / "demo", install_, fs::copy_options::recursive);
    socket_ = "ruxtest" + std::to_string(getpid());
    std::ofstream(root_ / "tmux.conf") << "set -g status off\nset -g remain-on-exit on\n";
  }
  void TearDown() override {
    if (!socket_.empty()) Tmux("kill-server 2>/dev/null");
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }

  std::string Tmux(const std::string& args) {
    return Output("tmux -L " + socket_ + " -f " + Quote((root_ / "tmux.conf").string()) + " " +
                  args);
  }
  // Starts rux from `bin`, where it finds its sibling programs.
  void Start(const std::string& bin = RUX_BIN_DIR) {
    std::string run = "cd " + Quote(install_.string()) + " && SHELL=/bin/sh PATH=" + Quote(bin) +
                      ":\"$PATH\" exec " + Quote(bin + "/rux");
    Tmux("new-session -d -s rux -x 80 -y 25 " + Quote(run));
  }
  std::string Screen() { return Tmux("capture-pane -p -t rux"); }
  void Send(const std::string& keys) { Tmux("send-keys -t rux " + keys); }
  // Polls the pane until the text shows (or ten seconds pass).
  bool WaitFor(const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // Answers the backup reminder when the demo's last backup has grown old
  // enough for it, then waits for the closing screen.
  bool WaitForClosingScreen() {
    for (int i = 0; i < 200; ++i) {
      std::string s = Screen();
      if (s.find("Backup Now? [Y/n]") != std::string::npos) Send("n");
      if (s.find("Session closed") != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  std::string UserLog() {
    std::ifstream in(install_ / "USER.LOG", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path root_, install_;
  std::string socket_;
};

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
  Start(alone.string());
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
