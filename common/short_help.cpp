/*
 * Draws the help window, prints each key beside its explanation on a row of its own, and waits for
 * a key before returning.
 */
#include "common/short_help.h"

#include "common/screens.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace common {

namespace {

constexpr int kKeyAttr = 78;
constexpr int kTextAttr = 79;
constexpr int kKeyColumn = 18;
constexpr int kTextColumn = 29;

}  // namespace

void ShowShortHelp(int top, int bottom, std::span<const HelpLine> lines) {
  ui::DrawWindow(top, 15, bottom, 45, kTextAttr, 2, 2, "Short Help Menu", 2);
  int row = top + 2;
  for (const HelpLine& line : lines) {
    ui::PrintAt(line.key, row, kKeyColumn, kKeyAttr);
    ui::PrintAt(line.text, row, kTextColumn, kTextAttr);
    ++row;
  }
  // The closing key is not handed back to the caller.
  ui::WaitKey();
  KeyClick();
}

}  // namespace common
