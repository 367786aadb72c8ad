// The idle screen saver: a "HIT ANY KEY" box that moves every few seconds
// so no picture burns into the screen.
#include <string>

#include "common/screens.h"
#include "platform/clock.h"
#include "ui/screen.h"

namespace common {

namespace {

constexpr double kMoveSeconds = 5;
constexpr int kRowStep = 1, kColStep = 5;
constexpr int kRowLimit = 19, kColLimit = 46;  // reaching these starts again at 1

// Fills the 34 columns between the box's sides.
constexpr const char* kTagline = "  Maintenance Keeps The Plant Up  ";
static_assert(std::char_traits<char>::length(kTagline) == 34);

const std::string kTopLeft = "\xC9", kTopRight = "\xBB", kBottomLeft = "\xC8",
                  kBottomRight = "\xBC", kSide = "\xBA";

std::string Double(int n) {
  return std::string(n, '\xCD');
}
std::string Blanks(int n) {
  return std::string(n, ' ');
}

void DrawBox(int row, int col, int attr) {
  const std::string lines[] = {
      kTopLeft + Double(11) + " " + plat::DateText() + " " + Double(11) + kTopRight,
      kSide + Blanks(7) + "Brambleknot Software" + Blanks(7) + kSide,
      kSide + Blanks(12) + "HIT ANY KEY" + Blanks(11) + kSide,
      kSide + kTagline + kSide,
      kBottomLeft + Double(12) + " " + plat::TimeText() + " " + Double(12) + kBottomRight,
  };
  for (int i = 0; i < 5; ++i) ui::PrintAt(lines[i], row + i, col, attr);
}

}  // namespace

void ScreenSaver(const MasterConfig& cfg) {
  int row = 1, col = 1;
  for (;;) {
    ui::SetColours(plat::console().printForeground, 0);
    ui::ClearScreen();
    DrawBox(row, col, cfg.attrs.windowText);
    const double shown = plat::clock().seconds();
    while (SecondsSince(shown) <= kMoveSeconds) {
      if (!ui::InKey().empty()) {
        KeyClick();
        return;
      }
    }
    row += kRowStep;
    col += kColStep;
    if (row >= kRowLimit) row = 1;
    if (col >= kColLimit) col = 1;
  }
}

}  // namespace common
