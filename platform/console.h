// The PC text screen: an 80x25 cell buffer owned by the program, brought to
// the real terminal (or to a test's memory) only when the program waits for
// a key.  All drawing in the suite writes `cells`; nothing writes the
// terminal directly.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace plat {

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr int kCells = kRows * kCols;

// Character byte then attribute byte for every cell, row-major.
using ScreenImage = std::array<std::uint8_t, 2 * kCells>;

// One keystroke: "" none, one byte for a plain key, NUL + scan code for an
// extended key.
using KeyString = std::string;

enum class CursorShape { Low, Tall };

class Console {
 public:
  virtual ~Console() = default;

  ScreenImage cells{};
  int cursorRow = 1;  // 1-based
  int cursorCol = 1;
  bool cursorVisible = false;
  CursorShape cursorShape = CursorShape::Low;
  // Colours of the ordinary print path (clear screen, console output),
  // as set by the programs' colour statement.
  int printForeground = 7;
  int printBackground = 0;

  // Brings the display up to date with `cells` and the cursor.
  virtual void flush() = 0;
  // Flushes, then waits up to timeoutMs (negative: for ever) for one raw
  // keystroke.  Returns "" on timeout.  Never spins.
  virtual KeyString readKey(int timeoutMs) = 0;
  // Gives the terminal back in its normal mode (before a child program or
  // the shell runs) and takes it again afterwards, repainting everything.
  virtual void suspend() = 0;
  virtual void resume() = 0;
  // The terminal bell.
  virtual void bell() = 0;
  // Final restore at program end: the last screen stays visible.
  virtual void shutdown() = 0;
};

// The console of this process.  Programs start the terminal back end with
// StartTerminalConsole(); tests install a MemoryConsole.
Console& console();
void setConsole(Console* c);  // not owned

// Starts the terminal back end and installs it (also the terminal-restore
// handlers for signals and exit).  Throws RuntimeError when stdin/stdout is
// not a terminal.
void StartTerminalConsole();

}  // namespace plat
