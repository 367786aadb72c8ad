// The main loop of the task form: full redraw, form redraw, then keys
// until one asks for a redraw; the idle screen saver after 120 seconds
// without a form redraw (cursor moves do not count).
#include "common/screens.h"
#include "offplan/offplan.h"

namespace offplan {

namespace {

constexpr int kClockRow = 2;
constexpr int kClockCol = 72;

// One pass from a full redraw until the next one is due.
void FormPass(OffplanState& s) {
  FullRedraw(s);
  Next next = Next::FormRedraw;
  for (;;) {
    if (next == Next::FullRedraw) return;
    if (next == Next::FormRedraw) FormRedraw(s);
    ShowFormLine(s, s.field, s.attrs.highlight);
    const plat::KeyString key =
        common::SecondsSince(s.idleStart) > common::kIdleSeconds
            ? plat::KeyString()
            : common::WaitKeyWithClock(kClockRow, kClockCol, s.attrs.windowText, s.idleStart);
    if (key.empty()) {
      common::ScreenSaver(s.cfg);
      return;
    }
    next = HandleFormKey(s, key);
  }
}

}  // namespace

void MainLoop(OffplanState& s) {
  for (;;) FormPass(s);
}

}  // namespace offplan
