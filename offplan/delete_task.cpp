// Delete This Record: after a question the record becomes free and blank;
// it stays on the form.  Its notes record is left alone.
#include "common/question_box.h"
#include "common/screens.h"
#include "offplan/offplan.h"
#include "ui/screen.h"

namespace offplan {

void DeleteTaskRecord(OffplanState& s) {
  ui::RestoreScreen(s.screens[kFirstImage]);
  if (TaskRecordInUse(s)) return;
  const plat::KeyString key =
      common::AskQuestion("Should Record Be Deleted. [Yes / NO]", s.screens[kSecondImage]);
  common::KeyClick();
  if (key != "Y" && key != "y") return;
  TaskSaveLock update(std::in_place);
  if (!MayWriteTask(s, s.current, update)) return;
  s.record.makeFree();
  WriteTaskRecord(s, s.current);
  s.changed = false;
}

}  // namespace offplan
