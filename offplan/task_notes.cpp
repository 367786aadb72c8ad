// Notes Section: the twelve note lines of the current task, kept in the
// notes file of the mode beside the task by status, number and Task 1.
#include "common/notes_screen.h"
#include "common/screens.h"
#include "offplan/offplan.h"

namespace offplan {

void EditTaskNotes(OffplanState& s) {
  common::ScreenHeader(s.mode->screenTitle, s.cfg);
  const common::NotesOwner owner{s.record.status(), s.record.get(kTaskNumber),
                                 s.record.get(kTask1)};
  common::EditNotes(s.files.notes, owner, {s.attrs.windowText, s.attrs.highlight, s.attrs.edit});
}

}  // namespace offplan
