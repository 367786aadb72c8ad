// The one way the program ends: from Esc, FILES / Quit, F10 anywhere and
// after a run-time error; and its last steps alone, when nobody is left
// to answer a question (a hang-up, SIGTERM) or the exit itself failed.
#include "common/screens.h"
#include "common/session.h"
#include "offplan/offplan.h"
#include "platform/keys.h"
#include "ui/screen.h"

namespace offplan {

namespace {

void CloseAndLog(OffplanState& s) {
  CloseTaskFiles(s);
  const char* name = s.mode != nullptr ? s.mode->screenTitle : "";
  common::AppendUserLog(s.cfg, common::TimedLine(std::string("  EXIT From ") + name + " At "));
}

}  // namespace

void ExitSequence(OffplanState& s) {
  // F10 during the save question must not start the sequence again.
  plat::EnableF10Trap(false);
  // A save that found the files busy asks again: the user may wait for
  // the other program or answer No, never leaves with the edits unsaid.
  if (s.mode != nullptr && s.files.tasks.isOpen()) {
    SavePrompt(s);
    while (s.changed) SavePrompt(s);
  }
  ui::SetColours(7, 0);
  ui::ClearScreen();
  common::KeyClick();
  CloseAndLog(s);
  throw ProgramEnded(s.exitStatus);
}

void EndQuietly(OffplanState& s) {
  plat::EnableF10Trap(false);
  CloseAndLog(s);
}

}  // namespace offplan
