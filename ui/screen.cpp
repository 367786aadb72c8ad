// Screen primitives: direct cell writes, whole-screen images, cell reads.
#include "ui/screen.h"

#include <cstdint>

#include "platform/errors.h"
#include "ui/rounding.h"

namespace ui {

namespace {

int CellIndex(int row, int col) {
  return (row - 1) * plat::kCols + (col - 1);
}

// Reading a cell off the screen is the caller's error.
int CheckedCellIndex(int row, int col) {
  if (!OnScreen(row, col)) throw plat::RuntimeError(plat::kIllegalFunctionCall);
  return CellIndex(row, col);
}

}  // namespace

bool OnScreen(int row, int col) {
  return row >= 1 && row <= plat::kRows && col >= 1 && col <= plat::kCols;
}

void PrintAt(std::string_view text, int row, int col, int attr) {
  if (text.empty() || !OnScreen(row, col)) return;
  auto& cells = plat::console().cells;
  const auto attrByte = static_cast<std::uint8_t>(attr & 0xFF);
  // No clipping at the right edge: the text runs on into the next row and
  // stops only at the last cell of the screen.
  for (int i = CellIndex(row, col), k = 0; i < plat::kCells && k < int(text.size()); ++i, ++k) {
    cells[2 * i] = static_cast<std::uint8_t>(text[k]);
    cells[2 * i + 1] = attrByte;
  }
}

void SaveScreen(ScreenImage& image) {
  image = plat::console().cells;
}

void RestoreScreen(const ScreenImage& image) {
  plat::console().cells = image;
}

int CellChar(int row, int col) {
  return plat::console().cells[2 * CheckedCellIndex(row, col)];
}

int CellAttr(int row, int col) {
  return plat::console().cells[2 * CheckedCellIndex(row, col) + 1];
}

int CenterColumn(std::string_view text) {
  return HalfRoundedToEven(80 - int(text.size()));
}

}  // namespace ui
