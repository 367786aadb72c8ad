// The task program from its start-up to its exit.
#include "common/posting.h"
#include "common/session.h"
#include "companions/tasks/tasks.h"

namespace tasks {

void StartTasks(TasksState& s) {
  common::RecordForm& f = s.form;
  common::OpenRecordForm(f);
  // A posting or meter update cut off half way is finished first, so the
  // meters shown are the posted ones.
  if (common::FinishInterruptedPosting()) common::ReadFormRecord(f, f.current);
  f.notes.open(f.cfg.path(common::kDirEquip, s.mode->notesFile), common::kTaskNotesLayout.length);
  s.parts.open(f.cfg.path(common::kDirParts, "PARTS.LST"), common::kPartLayout.length);
  s.items.open(f.cfg.path(s.mode->lookupDirectory, s.mode->lookupFile),
               (s.mode->valve ? common::kValveLayout : common::kEquipmentLayout).length);
  f.onMenu = [&s] { return TasksMenu(s); };
  f.acceptEdit = [&s](int field, std::string& work) { return AcceptTaskEdit(s, field, work); };
  f.onClose = [&s] {
    s.items.close();
    s.parts.close();
  };
}

int RunTasks(const TasksMode& mode) {
  TasksState s(mode);
  return common::RunFormProgram(s.form, common::EditorErrorPrefix("TASKS"),
                                [&s] { StartTasks(s); });
}

}  // namespace tasks
