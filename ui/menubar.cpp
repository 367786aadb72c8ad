// The pull-down menu bar: titles on row 1, a drop-down list under the
// current title, modal until Enter on an item or Esc.
#include "ui/menubar.h"

#include <cctype>
#include <string>
#include <vector>

#include "ui/keytable.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace ui {

namespace {

constexpr int kNone = 0;  // "no previous title / item"
constexpr int kSolidFrame = 5;

struct Colours {
  int bar, hot, list, item, selection, shadow;
};

// The prev fields record what is highlighted on screen; a difference from title or item is what
// makes the Show functions redraw. The menu is held by reference and must outlive the state.
struct MenuState {
  MenuState(const MenuTable& m, Colours c) : menu(m), colours(c) {}
  const MenuTable& menu;
  Colours colours;
  int frame = kSolidFrame;
  int hotLength = 1;
  std::vector<int> titleCol;  // index 1..T
  // The screen with the bar drawn plain and no list open; restoring it erases both a list and a
  // title highlight.
  ScreenImage image{};
  int title = 1, prevTitle = kNone;
  bool listOpen = false;
  int item = 1, prevItem = kNone;
  int listCol = 1, itemCount = 0;

  // Entry 0 of the table holds the count text, so it is not a title.
  int titles() const { return int(menu.size()) - 1; }
};

// An index outside the table yields an empty string, so a missing caption or item prints nothing.
// The static keeps the returned reference valid.
const std::string& Text(const MenuTable& menu, int t, int i) {
  static const std::string kEmpty;
  if (t < 0 || t >= int(menu.size()) || i < 0 || i >= int(menu[t].size())) return kEmpty;
  return menu[t][i];
}

// Title t's count: its two digits in the count text (leading number rule).
int ItemCount(const MenuTable& menu, int t) {
  const std::string& counts = Text(menu, 0, 0);
  // Title 3 reads the two characters at offset 4, so "050312" gives it 12 items.
  const std::size_t at = 2 * std::size_t(t - 1);
  if (at >= counts.size()) return 0;
  int n = 0;
  for (char c : counts.substr(at, 2)) {
    // Stops at the first non-digit: "4 " counts as 4, but " 4" as 0.
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    n = 10 * n + (c - '0');
  }
  return n;
}

int LeadingBlanks(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string::npos ? int(s.size()) : int(first);
}

void DrawPlainTitle(const MenuState& m, int t) {
  const std::string& caption = Text(m.menu, t, 0);
  const int col = m.titleCol[t];
  PrintAt(std::string_view(caption).substr(0, m.hotLength), 1, col, m.colours.hot);
  if (int(caption.size()) > m.hotLength)
    PrintAt(std::string_view(caption).substr(m.hotLength), 1, col + m.hotLength, m.colours.bar);
}

void DrawBar(MenuState& m, int gap) {
  PrintAt(std::string(80, ' '), 1, 1, m.colours.bar);
  int x = 1;
  // Slot 0 stays unused so that title numbers index the columns directly.
  m.titleCol.assign(m.titles() + 1, 0);
  for (int t = 1; t <= m.titles(); ++t) {
    m.titleCol[t] = x;
    DrawPlainTitle(m, t);
    x += int(Text(m.menu, t, 0).size()) + gap;
  }
}

void OpenList(MenuState& m) {
  // The first item alone sets the width, with two columns on either side for frame and margin, so
  // later items should be no longer.
  const int width = int(Text(m.menu, m.title, 1).size()) + 4;
  m.listCol = m.titleCol[m.title];
  // Slides a list that would cross the right edge back onto the screen: width 16 at column 70
  // would end at 85, so it starts at 65.
  if (m.listCol + width - 1 > 80) m.listCol = 80 - width + 1;
  m.itemCount = ItemCount(m.menu, m.title);
  DrawWindow(2, m.listCol, m.itemCount + 2, width, m.colours.list, m.frame, m.colours.shadow, "",
             0);
  // Row 1 is the bar and row 2 the top of the frame, so item 1 lands on row 3.
  for (int i = 1; i <= m.itemCount; ++i)
    PrintAt(Text(m.menu, m.title, i), i + 2, m.listCol + 2, m.colours.item);
  m.item = 1;
  m.prevItem = kNone;
}

void ShowTitleChange(MenuState& m) {
  if (m.title == m.prevTitle) return;
  // Must come before the new title is painted, since the image would wipe that highlight too.
  if (m.listOpen) RestoreScreen(m.image);
  PrintAt(Text(m.menu, m.title, 0), 1, m.titleCol[m.title], m.colours.item);
  // Needed while no list is open, when nothing has restored the old title's plain colours.
  if (m.prevTitle != kNone) DrawPlainTitle(m, m.prevTitle);
  if (m.listOpen) OpenList(m);
  m.prevTitle = m.title;
}

void ShowItemChange(MenuState& m) {
  if (!m.listOpen || m.item == m.prevItem) return;
  PrintAt(Text(m.menu, m.title, m.item), m.item + 2, m.listCol + 2, m.colours.selection);
  if (m.prevItem != kNone)
    PrintAt(Text(m.menu, m.title, m.prevItem), m.prevItem + 2, m.listCol + 2, m.colours.item);
  m.prevItem = m.item;
}

int Wrapped(int value, int count) {
  if (value > count) return 1;
  if (value < 1) return count;
  return value;
}

// The first title (in bar order) whose first non-blank character is the
// typed letter, either case; the current title when none is.
int TitleForLetter(const MenuState& m, char typed) {
  const int want = std::toupper(static_cast<unsigned char>(typed));
  for (int t = 1; t <= m.titles(); ++t) {
    const std::string& caption = Text(m.menu, t, 0);
    const std::size_t first = caption.find_first_not_of(' ');
    if (first != std::string::npos &&
        std::toupper(static_cast<unsigned char>(caption[first])) == want)
      return t;
  }
  return m.title;
}

enum class Outcome { Continue, Chosen, Cancelled };

// Changes only the state; MenuBar's loop does the drawing afterwards.
Outcome HandleKey(MenuState& m, const KeyString& key) {
  switch (plat::KeyCode(key)) {
    case 13:
      if (m.listOpen) return Outcome::Chosen;
      m.listOpen = true;
      // Makes ShowTitleChange see a change although the title is the same, and that is what opens
      // the list.
      m.prevTitle = kNone;
      return Outcome::Continue;
    case 27:
      return Outcome::Cancelled;
    case kExtendedCode + plat::kRight:
      m.title = Wrapped(m.title + 1, m.titles());
      return Outcome::Continue;
    case kExtendedCode + plat::kLeft:
      m.title = Wrapped(m.title - 1, m.titles());
      return Outcome::Continue;
    case kExtendedCode + plat::kDown:
      if (m.listOpen && m.itemCount > 0) m.item = Wrapped(m.item + 1, m.itemCount);
      return Outcome::Continue;
    case kExtendedCode + plat::kUp:
      if (m.listOpen && m.itemCount > 0) m.item = Wrapped(m.item - 1, m.itemCount);
      return Outcome::Continue;
    default:
      // Letters select a title only when the hot colour differs from the bar colour. They move the
      // highlight without choosing an item.
      if (key.size() == 1 && m.colours.hot != m.colours.bar) m.title = TitleForLetter(m, key[0]);
      return Outcome::Continue;
  }
}

}  // namespace

void MenuBar(const MenuTable& menu, int barAttr, int hotAttr, int listAttr, int itemAttr,
             int selectionAttr, int shadowStyle, int& title, int& item) {
  MenuState m(menu, {barAttr, hotAttr, listAttr, itemAttr, selectionAttr, shadowStyle});
  // `title` and `item` carry settings in and the choice out, so both are read before any result is
  // stored.
  const int gap = title;
  m.frame = item > 0 ? item : kSolidFrame;
  // The first caption sets the hot length for every title: with one leading blank it is 2, the
  // blank and the letter after it.
  m.hotLength = LeadingBlanks(Text(menu, 1, 0)) + 1;
  DrawBar(m, gap);
  // Saved after the bar is drawn but before any highlight, so the bar stays on screen when the
  // menu ends.
  SaveScreen(m.image);
  if (m.titles() < 1) {
    title = 0;
    item = 0;
    return;
  }
  for (;;) {
    const Outcome outcome = HandleKey(m, plat::InKey());
    if (outcome != Outcome::Continue) {
      RestoreScreen(m.image);
      title = outcome == Outcome::Chosen ? m.title : 0;
      item = outcome == Outcome::Chosen ? m.item : 0;
      return;
    }
    // The title goes first because opening a list resets the item to 1 with no previous one, and
    // ShowItemChange then highlights it in the new list.
    ShowTitleChange(m);
    ShowItemChange(m);
  }
}

}  // namespace ui
