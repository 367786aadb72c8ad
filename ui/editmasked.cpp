// The template editor: only the blank and digit positions of the text can
// change; the cursor jumps over the fixed characters between them.
#include <array>
#include <string>
#include <vector>

#include "ui/editfield.h"
#include "ui/keytable.h"
#include "ui/screen.h"

namespace ui {

namespace {

bool IsEditable(char c) {
  return c == ' ' || (c >= '0' && c <= '9');
}

struct Template {
  std::string& text;
  std::vector<bool> editable;  // fixed once at entry: typing keeps a cell editable
  int cursor = 0;

  int size() const { return int(text.size()); }
  bool at(int i) const { return i >= 0 && i < size() && editable[i]; }
  // Nearest editable position from `from` stepping by `step`; -1 if none.
  int scan(int from, int step) const {
    for (int i = from; i >= 0 && i < size(); i += step)
      if (editable[i]) return i;
    return -1;
  }
  int groupStart(int i) const {
    while (at(i - 1)) --i;
    return i;
  }
};

void MoveTo(Template& t, int position) {
  if (position >= 0) t.cursor = position;
}

void NextGroup(Template& t) {
  int i = t.cursor;
  while (t.at(i)) ++i;
  MoveTo(t, t.scan(i, 1));
}

void PreviousGroup(Template& t) {
  const int start = t.groupStart(t.cursor);
  if (start < t.cursor) {
    t.cursor = start;
    return;
  }
  const int prevEnd = t.scan(start - 1, -1);
  if (prevEnd >= 0) t.cursor = t.groupStart(prevEnd);
}

void Home(Template& t) {
  MoveTo(t, t.scan(0, 1));
}
void End(Template& t) {
  MoveTo(t, t.scan(t.size() - 1, -1));
}
void Left(Template& t) {
  MoveTo(t, t.scan(t.cursor - 1, -1));
}
void Right(Template& t) {
  MoveTo(t, t.scan(t.cursor + 1, 1));
}

constexpr std::array<KeyAction<Template>, 6> kKeyActions = {{
    {9, NextGroup},
    {kExtendedCode + plat::kShiftTab, PreviousGroup},
    {kExtendedCode + plat::kHome, Home},
    {kExtendedCode + plat::kEnd, End},
    {kExtendedCode + plat::kLeft, Left},
    {kExtendedCode + plat::kRight, Right},
}};

void Draw(const Template& t, int row, int col, int attr) {
  PrintAt(t.text, row, col, attr);
  ShowCursorAt(row, col + t.cursor, plat::CursorShape::Low);
}

}  // namespace

// Only digits are typed (the one mode in use); a blank clears a digit.
void EditMaskedField(std::string& text, int row, int col, int attr, int /*mode*/) {
  Template t{text, {}};
  for (char c : text) t.editable.push_back(IsEditable(c));
  const int first = t.scan(0, 1);
  if (first < 0) return;  // nothing in the template can be edited
  t.cursor = first;
  for (;;) {
    Draw(t, row, col, attr);
    const int code = plat::KeyCode(plat::WaitKey());
    if (code == 13 || code == 27) return;
    if (const auto act = ActionFor(kKeyActions, code)) {
      act(t);
    } else if (code < kExtendedCode && IsEditable(char(code))) {
      text[t.cursor] = char(code);
      Right(t);
    }
  }
}

}  // namespace ui
