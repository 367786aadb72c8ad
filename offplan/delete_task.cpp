// Delete This Record: after a question the record becomes free and blank;
// it stays on the form.  Its notes record is left alone.
#include "common/screens.h"
#include "offplan/offplan.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace offplan {

void DeleteTaskRecord(OffplanState& s) {
  plat::ScreenImage& second = s.screens[kSecondImage];
  ui::RestoreScreen(s.screens[kFirstImage]);
  ui::SaveScreen(second);
  ui::DrawWindow(20, 21, 3, 40, 78, 2, 2, "", 3);
  ui::PrintAt("Should Record Be Deleted. [Yes / NO]", 21, 23, 79);
  const plat::KeyString key = ui::WaitKey();
  common::KeyClick();
  ui::RestoreScreen(second);
  if (key != "Y" && key != "y") return;
  s.record.makeFree();
  WriteTaskRecord(s, s.current);
  s.changed = false;
}

}  // namespace offplan
