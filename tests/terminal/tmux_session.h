// The real programs in tmux sessions of a server of the test's own, in a
// fresh temporary directory: start a program (or several, in sessions of
// their own names), send keys, read the pane, wait for a text or for the
// program to end.  RuxInTmux runs them on a
// copy of the demo installation and reads its user log.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/command_output.h"

namespace tmux_session {

namespace fs = std::filesystem;

inline std::string Output(const std::string& command) {
  return testing_support::CommandOutput(command);
}

inline std::string Quote(const std::string& s) {
  return testing_support::ShellQuote(s);
}

inline bool HaveTmux() {
  return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

inline std::string FileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The year now, as the programs name the year's transaction file.
inline std::string ThisYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return std::to_string(local.tm_year + 1900);
}

// Polls until done() holds, `tries` times `ms` milliseconds apart.
inline bool WaitUntil(const std::function<bool()>& done, int tries = 200, int ms = 50) {
  for (int i = 0; i < tries; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
  return false;
}

// One tmux server for the test; a program runs in the session "rux" (a
// new start replaces it), or, for several at once, each in a session of
// the name given.  root_ is the test's temporary directory.
class InTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    std::string tmpl = (fs::temp_directory_path() / "ruxtmux.XXXXXX").string();
    root_ = mkdtemp(tmpl.data());
    socket_ = "ruxtest" + std::to_string(getpid());
    // exit-empty off: a test that replaces its session (kill, then new)
    // must not meet a server that is shutting down in between.
    std::ofstream(root_ / "tmux.conf")
        << "set -g status off\nset -g remain-on-exit on\nset -g exit-empty off\n";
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
  // A program of the build (with its arguments) started in `dir` in a
  // window of the given size, the programs of the build first on PATH.
  // `setting` goes before the command: variables for the program
  // ("A=1 B=2") or a shell command ending in "&&" ("unset A &&").  `bin`
  // is where the program and its siblings are taken from.
  void Launch(const fs::path& dir, const std::string& commandLine, const std::string& setting = "",
              int cols = 80, int rows = 25, const std::string& bin = RUX_BIN_DIR) {
    Tmux("kill-session -t rux 2>/dev/null");
    LaunchIn("rux", dir, commandLine, setting, cols, rows, bin);
  }
  // Several programs at once, each in a session of its own name (one
  // user's, one side's): as Launch, in the new session `session`.
  void LaunchIn(const std::string& session, const fs::path& dir, const std::string& commandLine,
                const std::string& setting = "", int cols = 80, int rows = 25,
                const std::string& bin = RUX_BIN_DIR) {
    const std::string run = "cd " + Quote(dir.string()) + " && " + setting +
                            " SHELL=/bin/sh PATH=" + Quote(bin) + ":\"$PATH\" exec " + Quote(bin) +
                            "/" + commandLine;
    Tmux("new-session -d -s " + session + " -x " + std::to_string(cols) + " -y " +
         std::to_string(rows) + " " + Quote(run));
  }
  // The screen, keys, waits and end of the session "rux" unless another
  // is named.
  std::string Screen(const std::string& session = "rux") {
    return Tmux("capture-pane -p -t " + session);
  }
  void Send(const std::string& keys) { Send("rux", keys); }
  void Send(const std::string& session, const std::string& keys) {
    Tmux("send-keys -t " + session + " " + keys);
  }
  // Polls the pane until the text shows (or `within`, else waitLimit_, has
  // passed).
  bool WaitFor(const std::string& text) { return WaitFor("rux", text, waitLimit_); }
  bool WaitFor(const std::string& text, std::chrono::milliseconds within) {
    return WaitFor("rux", text, within);
  }
  bool WaitFor(const std::string& session, const std::string& text) {
    return WaitFor(session, text, waitLimit_);
  }
  bool WaitFor(const std::string& session, const std::string& text,
               std::chrono::milliseconds within) {
    return WaitUntil([&] { return Screen(session).find(text) != std::string::npos; },
                     static_cast<int>(within.count() / 50));
  }
  bool Shows(const std::string& session, const std::string& text) {
    return Screen(session).find(text) != std::string::npos;
  }
  // Polls the pane until the text has gone (ten seconds at the most).
  bool WaitGone(const std::string& session, const std::string& text) {
    return WaitUntil([&] { return !Shows(session, text); });
  }
  bool PaneDead(const std::string& session = "rux") {
    return Tmux("display -p -t " + session + " '#{pane_dead}'").substr(0, 1) == "1";
  }
  // Waits (ten seconds at the most) until the program has ended.
  bool WaitForEnd(const std::string& session = "rux") {
    return WaitUntil([&] { return PaneDead(session); });
  }
  pid_t PanePid(const std::string& session = "rux") {
    return std::stoi(Tmux("display -p -t " + session + " '#{pane_pid}'"));
  }
  // A program of the build (with its arguments) run in `dir` by a shell
  // that notes its exit status in a file (the pane's own status is not
  // always collected in time by tmux).  `setting` goes before the command
  // as for Launch.
  void LaunchNotingStatus(const fs::path& dir, const std::string& commandLine,
                          const std::string& setting = "") {
    const std::string bin = RUX_BIN_DIR;
    const std::string run = "cd " + Quote(dir.string()) + " && " + setting + " " + Quote(bin) +
                            "/" + commandLine + "; echo $? > " + Quote((root_ / "status").string());
    Tmux("new-session -d -s rux -x 80 -y 25 " + Quote(run));
  }
  // The pid of the program `name` of the build run by the pane's shell (0
  // when it does not show within five seconds).
  pid_t ProgramPid(const std::string& name) {
    for (int i = 0; i < 100; ++i) {
      const std::string pid = Output("pgrep -n -f " + Quote(std::string(RUX_BIN_DIR) + "/" + name) +
                                     " -P " + Tmux("display -p -t rux '#{pane_pid}'"));
      if (!pid.empty()) return std::stoi(pid);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
  }
  // The exit status noted by LaunchNotingStatus's shell, waited for ten
  // seconds at the most.
  std::string NotedStatus() {
    std::string status;
    if (WaitUntil([&] {
          std::ifstream in(root_ / "status");
          return std::getline(in, status) && !status.empty();
        }))
      return status;
    return "still running";
  }

  fs::path root_;
  std::string socket_;
  // How long WaitFor waits for a text unless told.
  std::chrono::milliseconds waitLimit_ = std::chrono::seconds(10);
};

class RuxInTmux : public InTmux {
 protected:
  void SetUp() override {
    InTmux::SetUp();
    if (IsSkipped()) return;
    install_ = root_ / "plant";
    fs::copy(fs::path(RUX_SOURCE_DIR) / "demo", install_, fs::copy_options::recursive);
  }

  void Start() { StartProgram("rux", 80, 25); }
  // Another program of the suite (with its arguments) in a window of the
  // given size, from `bin`, where it finds its sibling programs.
  void StartProgram(const std::string& commandLine, int cols, int rows,
                    const std::string& bin = RUX_BIN_DIR) {
    Launch(install_, commandLine, "", cols, rows, bin);
  }
  // Answers the backup reminder when the demo's last backup has grown old
  // enough for it, then waits for the closing screen (of the session "rux"
  // unless another is named).
  bool WaitForClosingScreen(const std::string& session = "rux") {
    return WaitUntil([&] {
      std::string s = Screen(session);
      if (s.find("Backup Now? [Y/n]") != std::string::npos) Send(session, "n");
      return s.find("Session closed") != std::string::npos;
    });
  }
  // MASTER.CFG line n (1-based) as the file holds it, and one line of it
  // replaced.
  std::string ConfigLine(int n) {
    std::ifstream in(install_ / "MASTER.CFG", std::ios::binary);
    std::string line;
    for (int i = 0; i < n && std::getline(in, line); ++i) {
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }
  void SetConfigLine(int n, const std::string& text) {
    std::ifstream in(install_ / "MASTER.CFG", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    in.close();
    lines.at(static_cast<size_t>(n - 1)) = text + "\r";
    std::ofstream out(install_ / "MASTER.CFG", std::ios::binary);
    for (const std::string& line : lines) out << line << "\n";
  }
  std::string UserLog() { return FileText(install_ / "USER.LOG"); }
  // Polls the user log until `text` shows (or ten seconds pass).
  bool LogShows(const std::string& text) {
    return WaitUntil([&] { return UserLog().find(text) != std::string::npos; });
  }

  fs::path install_;
};

}  // namespace tmux_session
