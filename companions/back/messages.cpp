// The boxed messages and questions of the backup program.
#include <algorithm>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "common/screens.h"
#include "companions/back/back.h"
#include "platform/keys.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace back {

namespace {

constexpr int kBoxRow = 9;
constexpr int kBoxCol = 6;
constexpr int kBoxWidth = 70;
// Two columns are kept free on each side: text takes columns 8 to 73 of a box over columns 6 to
// 75.
constexpr size_t kTextWidth = kBoxWidth - 4;

// The box with its lines; returns the row after the last.
int DrawBox(const BackState& s, const std::vector<std::string>& lines, int extraRows) {
  // The 2 is for the top and bottom edges. Two lines and one extra row give height 5, rows 9 to
  // 13: text on 10 and 11, and row 12 returned for the prompt.
  const int height = static_cast<int>(lines.size()) + extraRows + 2;
  ui::DrawWindow(kBoxRow, kBoxCol, height, kBoxWidth, s.session.cfg.attrs.windowText, 2, 2, "", 0);
  int row = kBoxRow + 1;
  for (const std::string& line : lines)
    ui::PrintAt(common::Fit(line, kTextWidth), row++, kBoxCol + 2, s.session.cfg.attrs.windowText);
  return row;
}

}  // namespace

void ShowMessage(const BackState& s, const std::vector<std::string>& lines) {
  const int row = DrawBox(s, lines, 1);
  ui::PrintAt("Hit Any Key To Continue", row, kBoxCol + 2, s.session.cfg.attrs.warning);
  plat::WaitKey();
  common::KeyClick();
}

// The default covers every key but the opposite letter: with yes as default only N or n refuses,
// otherwise only Y or y agrees. Replacing files is asked with no as default, so a stray key does
// not start it.
bool Ask(const BackState& s, const std::string& question, bool yesIsDefault) {
  const std::string choice = yesIsDefault ? "  [Y/n]" : "  [y/N]";
  DrawBox(s, {question + choice}, 0);
  const plat::KeyString key = plat::WaitKey();
  common::KeyClick();
  if (yesIsDefault) return key != "N" && key != "n";
  return key == "Y" || key == "y";
}

}  // namespace back
