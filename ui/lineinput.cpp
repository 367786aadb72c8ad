// Line input on the ordinary print path: typed characters echo at the
// cursor, Backspace takes the last one back, Enter ends.  A field stops
// taking characters at its width.
#include <algorithm>
#include <string>

#include "ui/screen.h"

namespace ui {

namespace {

constexpr int kEnter = 13;
constexpr int kBackspace = 8;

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

// The echo stays on the row it starts on: it never wraps or scrolls the
// screen, and the cursor waits on the last column once the row is full.
std::string LineInput(bool masked, size_t width) {
  const CursorShownDuringInput cursor;
  auto& con = plat::console();
  const int row = con.cursorRow;
  const int startCol = con.cursorCol;
  const size_t room = static_cast<size_t>(plat::kCols - startCol + 1);
  const auto placeCursor = [&](size_t length) {
    con.cursorCol = startCol + static_cast<int>(std::min(length, room - 1));
  };
  std::string line;
  for (;;) {
    const KeyString key = plat::WaitKey();
    const int code = plat::KeyCode(key);
    if (code == kEnter) break;
    if (code == kBackspace) {
      if (line.empty()) continue;
      line.pop_back();
      if (line.size() < room)
        PrintAt(" ", row, startCol + static_cast<int>(line.size()), ConsoleAttribute());
      placeCursor(line.size());
    } else if (Typeable(key) && line.size() < width) {
      if (line.size() < room)
        PrintAt(masked ? std::string_view("*") : std::string_view(key), row,
                startCol + static_cast<int>(line.size()), ConsoleAttribute());
      line += key[0];
      placeCursor(line.size());
    }
  }
  return line;
}

}  // namespace ui
