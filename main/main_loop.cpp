// The main screen: waits for F1 or Enter (menu) or ESC (exit), showing
// the clock, and hands over to the screen saver when left idle.
#include "common/screens.h"
#include "main/rux.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "ui/screen.h"

namespace rux {

namespace {

constexpr int kClockRow = 16;
constexpr int kClockCol = 53;
const plat::KeyString kEsc = "\x1B";
const plat::KeyString kEnter = "\r";

void DrawMainLoopScreen(const RuxState& s) {
  common::KeyClick();
  common::DrawMainScreen(s.cfg);
  ui::PrintAt("Press F1 for Menu - Press ESC to Quit", 12, 21, s.cfg.attrs.prompt);
}

// One pass: from the redraw until the menu has run or the screen saver
// has ended.  The idle time counts from the redraw, not from the last key.
void MainScreenPass(RuxState& s) {
  DrawMainLoopScreen(s);
  const double idleStart = plat::clock().seconds();
  for (;;) {
    plat::KeyString key =
        common::WaitKeyWithClock(kClockRow, kClockCol, s.cfg.attrs.windowText, idleStart);
    if (key.empty()) {
      common::ScreenSaver(s.cfg);
      return;
    }
    if (key == kEsc) ExitSequence(s);
    if (key == plat::Extended(plat::kF1) || key == kEnter) {
      common::KeyClick();
      MainMenu(s);
      return;
    }
  }
}

}  // namespace

void MainLoop(RuxState& s) {
  for (;;) MainScreenPass(s);
}

}  // namespace rux
