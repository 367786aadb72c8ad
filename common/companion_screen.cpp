// The companion programs' main screen, menu and small windows.
#include "common/companion_screen.h"

#include <cstdio>

#include "common/pull_down_menu.h"
#include "common/screens.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace common {

namespace {

constexpr int kPromptCol = 21;
constexpr int kBoxRow = 18, kBoxCol = 12, kBoxWidth = 58;
constexpr int kBoxAttr = 78, kBoxTextAttr = 79;
constexpr int kKeyLineCol = 29;
const plat::KeyString kEsc = "\x1B";
const plat::KeyString kEnter = "\r";

void DrawMain(const CompanionSession& s, const CompanionScreen& screen) {
  ScreenHeader(screen.title, s.cfg);
  if (screen.drawBody) screen.drawBody();
  ui::PrintAt("Press F1 for Menu - Press ESC to Quit", screen.promptRow, kPromptCol,
              s.cfg.attrs.prompt);
}

// Runs the chosen item; false when it was EXIT.
bool Dispatch(const CompanionSession& s, const CompanionScreen& screen, int title, int item) {
  // Titles and items count from 1, the vectors from 0. A pick outside the menu, such as title 0,
  // runs nothing and keeps the program going.
  if (title < 1 || title > static_cast<int>(screen.menu.size())) return true;
  const auto& items = screen.menu[title - 1].items;
  if (item < 1 || item > static_cast<int>(items.size())) return true;
  const CompanionItem& chosen = items[item - 1];
  if (s.level < chosen.level) return true;
  // EXIT is the item without an action. The level test stands before it, so a user below the
  // item's level cannot leave through it.
  if (!chosen.action) return false;
  chosen.action();
  return true;
}

// One pass from the redraw until the menu has run or the saver ended;
// false when the program is to end.
bool MainPass(CompanionSession& s, const CompanionScreen& screen) {
  DrawMain(s, screen);
  // Taken once for the pass: other keys are ignored and the loop waits on with the same start
  // time.
  const double idleStart = plat::clock().seconds();
  for (;;) {
    const plat::KeyString key = CompanionKey(s, idleStart);
    if (key.empty()) return true;  // the saver ran
    if (key == kEsc) {
      KeyClick();
      return false;
    }
    if (key == plat::Extended(plat::kF1) || key == kEnter) {
      KeyClick();
      const MenuPick pick = PullDownMenu(CompanionMenuTable(screen.menu), s.cfg.attrs.highlight);
      if (pick.title != 0) KeyClick();
      return Dispatch(s, screen, pick.title, pick.item);
    }
  }
}

void DrawBox(int rows) {
  ui::DrawWindow(kBoxRow, kBoxCol, rows, kBoxWidth, kBoxAttr, 2, 2, "", 3);
}

void BoxLine(const std::string& text, int row) {
  // Text is cut to 54 columns, 14 to 67, so it stays inside the box, which spans columns 12 to 69.
  ui::PrintAt(text.substr(0, kBoxWidth - 4), row, kBoxCol + 2, kBoxTextAttr);
}

// One key, with the clock running; no saver in a window that asks.
plat::KeyString BoxKey(const CompanionSession& s) {
  const plat::KeyString key = CompanionKey(s, -1);
  KeyClick();
  return key;
}

}  // namespace

void CompanionMainScreen(CompanionSession& s, const CompanionScreen& screen) {
  // Each pass redraws the whole screen, so whatever an action or the saver left there is painted
  // over. F10 leaves through an exception that RunCompanion catches.
  while (MainPass(s, screen)) {
  }
}

ui::MenuTable CompanionMenuTable(const std::vector<CompanionTitle>& menu) {
  // Row 0 holds the item counts as two digits per title, and row t the caption followed by its
  // items, so item i sits at index i. Titles with 3 and 12 items give "0312".
  ui::MenuTable table(menu.size() + 1);
  std::string counts;
  for (size_t t = 0; t < menu.size(); ++t) {
    char digits[3];
    // The remainder by 100 holds the count to two digits, which is all the buffer takes beside the
    // ending null.
    std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(menu[t].items.size() % 100));
    counts += digits;
    table[t + 1].push_back(menu[t].caption);
    for (const CompanionItem& item : menu[t].items) table[t + 1].push_back(item.text);
  }
  table[0].push_back(counts);
  return table;
}

void CompanionMessage(const CompanionSession& s, const std::string& line1,
                      const std::string& line2) {
  plat::ScreenImage image;
  ui::SaveScreen(image);
  // Five rows, 18 to 22: the text goes on 19 and 20, the key line on 21. Without line2 row 20
  // stays blank.
  DrawBox(5);
  BoxLine(line1, kBoxRow + 1);
  if (!line2.empty()) BoxLine(line2, kBoxRow + 2);
  ui::PrintAt("Hit Any Key To Continue", kBoxRow + 3, kKeyLineCol, kBoxTextAttr);
  BoxKey(s);
  ui::RestoreScreen(image);
}

bool CompanionQuestion(const CompanionSession& s, const std::string& question, bool yesDefault) {
  plat::ScreenImage image;
  ui::SaveScreen(image);
  DrawBox(3);
  // The suffix takes 6 of the 54 columns, so a question longer than 48 characters loses part of
  // it.
  BoxLine(question + (yesDefault ? " (Y/n)" : " (y/N)"), kBoxRow + 1);
  const plat::KeyString key = BoxKey(s);
  ui::RestoreScreen(image);
  // A key string that is not exactly one character, such as an empty one, becomes a null character
  // and so gives the default answer.
  const char k = key.size() == 1 ? key[0] : '\0';
  // Only the opposite letter overrides the default: Enter means yes here and no below.
  if (yesDefault) return k != 'n' && k != 'N';
  return k == 'y' || k == 'Y';
}

}  // namespace common
