// The question that writes a changed task record before any movement,
// before Add, at Ctrl-S, from the menu and at the exit.
#include "common/screens.h"
#include "offplan/offplan.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace offplan {

void SavePrompt(OffplanState& s) {
  common::KeyClick();
  if (!s.changed) return;
  s.changed = false;
  plat::ScreenImage& second = s.screens[kSecondImage];
  ui::SaveScreen(second);
  ui::DrawWindow(20, 21, 3, 40, 78, 2, 2, "", 3);
  ui::PrintAt("Should Record Be Saved.   [YES / No]", 21, 23, 79);
  const plat::KeyString key = ui::WaitKey();
  ui::RestoreScreen(second);
  common::KeyClick();
  if (key == "N" || key == "n") return;
  s.record.set(kTaskStatus, "F");
  WriteTaskRecord(s, s.current);
}

}  // namespace offplan
