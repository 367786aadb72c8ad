// The terminal back end of the console: the program's 80x25 cells shown in
// a real terminal (xterm and its kin, tmux/screen, the Linux console), keys
// read raw and decoded into PC keystrokes.
#pragma once

#include <termios.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/console.h"
#include "platform/keydecoder.h"
#include "platform/terminal_paint.h"

namespace plat {

class TerminalConsole : public Console {
 public:
  // Takes the terminal: keys from inFd (raw mode), output to outFd, the
  // description of termName (null: $TERM).  Throws RuntimeError when inFd
  // is not a terminal.  StartTerminalConsole uses the process's own
  // terminal; the benchmark drives one on a pseudo-terminal.
  TerminalConsole(int inFd, int outFd, const char* termName = nullptr);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void flush() override;
  KeyString readKey(int timeoutMs) override;
  void suspend() override;
  void resume() override;
  void bell() override;
  void shutdown() override;

  // The write end of the pipe that wakes a waiting readKey: 'w' after a
  // resize, 'c' after the process was continued.
  int wakeFd() const { return wakeWrite_; }
  // Everything sent to the terminal so far, in bytes.
  std::uint64_t bytesSent() const { return bytesSent_; }
  const TerminalCaps& caps() const { return caps_; }
  // What gives the terminal back right now (for the emergency restore).
  std::string restoreBytes() const;
  const termios& savedModes() const { return saved_; }
  // Handed to a child program or the shell (between suspend and resume).
  bool suspended() const { return suspended_; }

 private:
  using Clock = std::chrono::steady_clock;

  void takeTerminal();  // raw mode and the takeover sequence
  void querySize();
  bool tooSmall() const;
  void repaintAll();
  void handleWakeups();
  void readInput();
  void terminalClosed();
  KeyString takeKey(bool escDelayOver);
  bool escDelayPassed() const;
  void send(const std::string& bytes);
  CursorState cursorState() const;

  int inFd_, outFd_;
  int wakeRead_ = -1, wakeWrite_ = -1;
  TerminalCaps caps_;
  ScreenPainter painter_;
  KeyDecoder decoder_;
  termios saved_{};
  int rows_ = kRows, cols_ = kCols;
  int escDelayMs_ = 25;
  Clock::time_point pendingSince_{};
  bool wasPending_ = false;
  bool suspended_ = false;
  bool finished_ = false;
  std::uint64_t bytesSent_ = 0;
};

// Set up by StartTerminalConsole: the terminal is given back on every
// ending (exit, uncaught exception, fatal signal) and repainted after a
// resize or a stop and continue.
void InstallTerminalRestore(TerminalConsole& terminal);
// Called by the back end after each flush (the restore bytes hold the
// cursor position) and when it hands the terminal over; only the installed
// terminal counts.  While a child holds the terminal nothing is restored:
// the modes and the screen are the child's.
void UpdateTerminalRestore(const TerminalConsole& terminal);
void RemoveTerminalRestore(const TerminalConsole& terminal);

}  // namespace plat
