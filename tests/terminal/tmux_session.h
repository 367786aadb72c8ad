// The real programs in an 80x25 tmux session on a copy of the demo
// installation: start rux, send keys, read the pane and the user log.
#pragma once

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

namespace tmux_session {

namespace fs = std::filesystem;

inline std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

inline bool HaveTmux() {
  return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

inline std::string Quote(const std::string& s) {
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
  void Start() { StartProgram("rux", 80, 25); }
  // Another program of the suite (with its arguments) in a window of the
  // given size, from `bin`, where it finds its sibling programs; the
  // session is still called "rux".
  void StartProgram(const std::string& commandLine, int cols, int rows,
                    const std::string& bin = RUX_BIN_DIR) {
    std::string run = "cd " + Quote(install_.string()) + " && SHELL=/bin/sh PATH=" + Quote(bin) +
                      ":\"$PATH\" exec " + Quote(bin) + "/" + commandLine;
    Tmux("new-session -d -s rux -x " + std::to_string(cols) + " -y " + std::to_string(rows) + " " +
         Quote(run));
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

}  // namespace tmux_session
