// The ordinary print path: console colours, clear screen, cursor and
// teletype-style output that wraps at column 80 and scrolls at row 25.
#include <algorithm>
#include <cstdint>

#include "platform/errors.h"
#include "ui/screen.h"

namespace ui {

namespace {

// Moves the character and attribute pairs of rows 2 to 25 up one row, then blanks the last row in
// the current print colours. The cursor is left alone, so NextLine keeps it on the bottom row.
void ScrollUp() {
  auto& cells = plat::console().cells;
  constexpr int kRowBytes = 2 * plat::kCols;
  // The ranges overlap, which a forward std::copy allows because the destination starts before the
  // source.
  std::copy(cells.begin() + kRowBytes, cells.end(), cells.begin());
  const auto attr = static_cast<std::uint8_t>(ConsoleAttribute());
  for (int i = 2 * (plat::kCells - plat::kCols); i < 2 * plat::kCells; i += 2) {
    cells[i] = ' ';
    cells[i + 1] = attr;
  }
}

void NextLine() {
  auto& con = plat::console();
  con.cursorCol = 1;
  if (con.cursorRow < plat::kRows) {
    ++con.cursorRow;
  } else {
    ScrollUp();
  }
}

}  // namespace

void SetColours(int foreground, int background) {
  plat::console().printForeground = foreground;
  plat::console().printBackground = background;
}

int ConsoleAttribute() {
  const auto& con = plat::console();
  // Either colour can ask for blinking, and both share the attribute's top bit: foreground 20 on
  // background 1 gives 4 + 16 + 128 = 148.
  const bool blink = (con.printForeground & 16) || (con.printBackground & 8);
  return (con.printForeground & 15) | ((con.printBackground & 7) << 4) | (blink ? 128 : 0);
}

void ClearScreen() {
  auto& con = plat::console();
  const auto attr = static_cast<std::uint8_t>(ConsoleAttribute());
  for (int i = 0; i < plat::kCells; ++i) {
    con.cells[2 * i] = ' ';
    con.cells[2 * i + 1] = attr;
  }
  con.cursorRow = 1;
  con.cursorCol = 1;
}

void Locate(int row, int col) {
  // The check comes before either store, so a rejected position leaves the cursor where it was.
  if (row < 1 || row > plat::kRows || col < 1 || col > plat::kCols)
    throw plat::RuntimeError(plat::kIllegalFunctionCall);
  plat::console().cursorRow = row;
  plat::console().cursorCol = col;
}

void ConsolePrint(std::string_view text, bool newline) {
  auto& con = plat::console();
  const int attr = ConsoleAttribute();
  bool endedOnWrap = false;
  for (char c : text) {
    PrintAt(std::string_view(&c, 1), con.cursorRow, con.cursorCol, attr);
    // Tested before the column advances, so the cursor never rests on column 81. Eighty characters
    // from column 1 end at column 1 of the next row, and `newline` then adds no blank row.
    endedOnWrap = con.cursorCol == plat::kCols;
    if (endedOnWrap) {
      NextLine();
    } else {
      ++con.cursorCol;
    }
  }
  // A line that filled the row has already moved to the next one.
  if (newline && !endedOnWrap) NextLine();
}

void ShowCursor(bool visible) {
  plat::console().cursorVisible = visible;
}

// Moves the same cursor ConsolePrint writes at, storing row and col without Locate's range check.
void ShowCursorAt(int row, int col, plat::CursorShape shape) {
  auto& con = plat::console();
  con.cursorRow = row;
  con.cursorCol = col;
  con.cursorShape = shape;
  con.cursorVisible = true;
}

}  // namespace ui
