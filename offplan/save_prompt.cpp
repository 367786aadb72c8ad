// The question that writes a changed task record before any movement,
// before Add, at Ctrl-S, from the menu and at the exit.
#include "common/question_box.h"
#include "common/screens.h"
#include "offplan/offplan.h"

namespace offplan {

void SavePrompt(OffplanState& s) {
  common::KeyClick();
  if (!s.changed) return;
  s.changed = false;
  const plat::KeyString key =
      common::AskQuestion("Should Record Be Saved.   [YES / No]", s.screens[kSecondImage]);
  common::KeyClick();
  if (key == "N" || key == "n") return;
  TaskSaveLock update(std::in_place);
  if (!MayWriteTask(s, s.current, update)) {
    // The files were busy: the edits stay, still to be saved, and the
    // callers that would move on stay on the record.
    if (TaskFilesBusy(update)) s.changed = true;
    return;
  }
  s.record.set(kTaskStatus, "F");
  WriteTaskRecord(s, s.current);
}

}  // namespace offplan
