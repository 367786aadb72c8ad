// The line editor for a fixed-length text field: typing in insert or
// overwrite, deleting, word moves, and the key that ended the edit.
#include "ui/editfield.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "ui/keytable.h"
#include "ui/screen.h"

namespace ui {

namespace {

struct Field {
  std::string& text;
  int cursor = 0;
  int last() const { return int(text.size()) - 1; }
};

// End puts the cursor just after the last non-blank character, on the
// last position at most; in an all-blank field on the first.
int EndPosition(const Field& f) {
  const auto lastNonBlank = f.text.find_last_not_of(' ');
  if (lastNonBlank == std::string::npos) return 0;
  return std::min(int(lastNonBlank) + 1, f.last());
}

void DeleteAtCursor(Field& f) {
  f.text.erase(std::size_t(f.cursor), 1);
  f.text.push_back(' ');
}

void Backspace(Field& f) {
  if (f.cursor == 0) return;
  --f.cursor;
  DeleteAtCursor(f);
}

void MoveLeft(Field& f) {
  f.cursor = std::max(0, f.cursor - 1);
}
void MoveRight(Field& f) {
  f.cursor = std::min(f.last(), f.cursor + 1);
}
void MoveHome(Field& f) {
  f.cursor = 0;
}
void MoveEnd(Field& f) {
  f.cursor = EndPosition(f);
}

// To the start of the word left of the cursor; stays when only blanks
// lie to the left.
void WordLeft(Field& f) {
  int i = f.cursor - 1;
  while (i >= 0 && f.text[i] == ' ') --i;
  if (i < 0) return;
  while (i >= 0 && f.text[i] != ' ') --i;
  f.cursor = i + 1;
}

// To the start of the next word, but never past where End would go: from
// the trailing blanks that is back to just after the last word.
void WordRight(Field& f) {
  const int size = int(f.text.size());
  int i = f.cursor;
  while (i < size && f.text[i] != ' ') ++i;
  while (i < size && f.text[i] == ' ') ++i;
  f.cursor = std::min(i, EndPosition(f));
}

void ClearToEnd(Field& f) {
  std::fill(f.text.begin() + f.cursor, f.text.end(), ' ');
}

// Insert is not here: the key read itself flips the toggle, and the next
// round of the loop shows it.
constexpr std::array<KeyAction<Field>, 9> kKeyActions = {{
    {8, Backspace},
    {kExtendedCode + plat::kDel, DeleteAtCursor},
    {kExtendedCode + plat::kLeft, MoveLeft},
    {kExtendedCode + plat::kRight, MoveRight},
    {kExtendedCode + plat::kHome, MoveHome},
    {kExtendedCode + plat::kEnd, MoveEnd},
    {kExtendedCode + plat::kCtrlLeft, WordLeft},
    {kExtendedCode + plat::kCtrlRight, WordRight},
    {kExtendedCode + plat::kCtrlEnd, ClearToEnd},
}};

constexpr std::array<int, 3> kExitKeys = {13, 27, 3};  // Enter, Esc, Ctrl-C

struct Mode {
  int number;
  const char* accepted;  // nullptr: every character
  bool upperCase;
};

constexpr std::array<Mode, 4> kModes = {{
    {0, nullptr, false},
    {2, nullptr, true},
    {3, "1234567890", false},
    {7, "1234567890.,%$+-*/", false},
}};

const Mode& ModeOf(int number) {
  for (const Mode& m : kModes)
    if (m.number == number) return m;
  return kModes[0];
}

// The character a typed key stands for in a mode, or -1 when the mode
// refuses it.
int Accept(const Mode& mode, int code) {
  if (mode.upperCase && code >= 'a' && code <= 'z') return code - 'a' + 'A';
  if (mode.accepted && std::string_view(mode.accepted).find(char(code)) == std::string_view::npos)
    return -1;
  return code;
}

void Type(Field& f, int ch) {
  if (plat::InsertOn()) {
    f.text.insert(f.text.begin() + f.cursor, char(ch));
    f.text.pop_back();
  } else {
    f.text[f.cursor] = char(ch);
  }
  MoveRight(f);
}

void Draw(const Field& f, int row, int col, int attr, bool masked) {
  PrintAt(masked ? std::string(f.text.size(), '*') : f.text, row, col, attr);
  ShowCursorAt(row, col + f.cursor,
               plat::InsertOn() ? plat::CursorShape::Tall : plat::CursorShape::Low);
}

// Hides the cursor when the edit ends, also when F10 or an error unwinds
// out of the key read.
struct HiddenCursorOnExit {
  ~HiddenCursorOnExit() { plat::console().cursorVisible = false; }
};

}  // namespace

void SetEditStart(int position) {
  if (position >= 1) plat::StoreEditStart(position - 1);
}

void EditField(std::string& text, int row, int col, int attr, int mode, int& exitKey, bool masked) {
  plat::console().cursorVisible = false;
  const int start = plat::TakeEditStart();
  // An empty field has nothing to edit: it ends as if Enter were pressed.
  exitKey = 13;
  if (text.empty()) return;
  Field field{text, std::clamp(start, 0, int(text.size()) - 1)};
  const Mode& typing = ModeOf(mode);
  const HiddenCursorOnExit hideAtEnd;
  for (;;) {
    Draw(field, row, col, attr, masked);
    const int code = plat::KeyCode(plat::WaitKey());
    if (std::find(kExitKeys.begin(), kExitKeys.end(), code) != kExitKeys.end()) {
      exitKey = code;
      break;
    }
    if (const auto act = ActionFor(kKeyActions, code)) {
      act(field);
    } else if (code < kExtendedCode) {
      if (const int ch = Accept(typing, code); ch >= 0) Type(field, ch);
    }
  }
}

}  // namespace ui
