// The one way the program ends: from Esc, FILES / Quit, F10 anywhere and
// after a run-time error.
#include "common/screens.h"
#include "common/session.h"
#include "offplan/offplan.h"
#include "platform/keys.h"
#include "ui/screen.h"

namespace offplan {

void ExitSequence(OffplanState& s) {
  // F10 during the save question must not start the sequence again.
  plat::EnableF10Trap(false);
  if (s.mode != nullptr && s.files.tasks.isOpen()) SavePrompt(s);
  ui::SetColours(7, 0);
  ui::ClearScreen();
  common::KeyClick();
  CloseTaskFiles(s);
  const char* name = s.mode != nullptr ? s.mode->screenTitle : "";
  common::AppendUserLog(s.cfg, common::TimedLine(std::string("  EXIT From ") + name + " At "));
  throw ProgramEnded(s.exitStatus);
}

}  // namespace offplan
