// Deleting the current valve: its slot becomes free in place.  Its history
// file, notes and task records are left as they are.
#include "common/screens.h"
#include "platform/keys.h"
#include "ui/screen.h"
#include "ui/window.h"
#include "valve/valve.h"

namespace valve {

void DeleteValve(ValveState& s) {
  ui::RestoreScreen(s.screens[kFormImage]);
  if (TellIfOthersHave(s)) return;
  ui::SaveScreen(s.screens[kBoxImage]);
  ui::DrawWindow(20, 21, 3, 40, 78, 2, 2, "", 3);
  ui::PrintAt("Should Record Be Deleted. [Yes / NO]", 21, 23, 79);
  const plat::KeyString key = ui::WaitKey();
  common::KeyClick();
  ui::RestoreScreen(s.screens[kBoxImage]);
  if (key != "Y" && key != "y") return;
  // The update lock is given back before a refusal is told, so that no
  // other program's save waits on it while the user reads why.
  std::string why;
  {
    const plat::UpdateLock update;
    why = common::SaveRefusal(s.valves, s.held, s.current, update);
    if (why.empty()) {
      s.record.makeFree();
      WriteValve(s, s.current);
    }
  }
  if (!why.empty()) {
    TellRecordRefused(s, why);
    return;
  }
  s.changed = false;
  s.numberChanged = false;
}

}  // namespace valve
