// Line input on the ordinary print path: typed characters echo at the
// cursor, Backspace takes the last one back, Enter ends.
#include <string>

#include "ui/screen.h"

namespace ui {

namespace {

constexpr int kEnter = 13;
constexpr int kBackspace = 8;

// Moves the cursor one cell back (to the end of the row above from
// column 1) and blanks that cell.
void EraseLastEcho() {
  auto& con = plat::console();
  if (con.cursorCol > 1) {
    --con.cursorCol;
  } else if (con.cursorRow > 1) {
    --con.cursorRow;
    con.cursorCol = plat::kCols;
  } else {
    return;
  }
  PrintAt(" ", con.cursorRow, con.cursorCol, ConsoleAttribute());
}

bool Typeable(const KeyString& key) {
  return key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32;
}

// Gives the cursor back its visibility from before the input, also when
// F10 or an error unwinds out of the key read.
class CursorShownDuringInput {
 public:
  CursorShownDuringInput() : wasVisible_(plat::console().cursorVisible) {
    plat::console().cursorVisible = true;
  }
  ~CursorShownDuringInput() { plat::console().cursorVisible = wasVisible_; }

 private:
  bool wasVisible_;
};

}  // namespace

std::string LineInput(bool masked) {
  const CursorShownDuringInput cursor;
  std::string line;
  for (;;) {
    const KeyString key = plat::WaitKey();
    const int code = plat::KeyCode(key);
    if (code == kEnter) break;
    if (code == kBackspace) {
      if (!line.empty()) {
        line.pop_back();
        EraseLastEcho();
      }
    } else if (Typeable(key)) {
      line += key[0];
      ConsolePrint(masked ? std::string_view("*") : std::string_view(key));
    }
  }
  return line;
}

}  // namespace ui
