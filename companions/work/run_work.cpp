// The work-order program from its start-up to its exit.
#include "common/posting.h"
#include "common/screens.h"
#include "common/session.h"
#include "companions/work/work.h"

namespace work {

void StartWork(WorkState& s) {
  common::RecordForm& f = s.form;
  common::OpenRecordForm(f);
  // Without WORK.CFG no work order can be numbered: the program does not
  // start (error 53), as the task program does not.
  common::ReadWorkCounter(s.counter);
  // A posting cut off half way is finished before anything is shown.
  const bool finished = common::FinishInterruptedPosting();
  s.parts.open(f.cfg.path(common::kDirParts, "PARTS.LST"), common::kPartLayout.length);
  s.equipment.open(f.cfg.path(common::kDirEquip, "EQUIP.LST"), common::kEquipmentLayout.length);
  s.scheduledTasks.open(f.cfg.path(common::kDirTasks, s.mode->scheduledTaskFile),
                        common::kScheduledTaskLayout.length);
  s.labour.open("LABOR.LST", common::kLabourLayout.length);
  s.taskNotes.open(f.cfg.path(common::kDirEquip, s.mode->notesFile),
                   common::kTaskNotesLayout.length);
  if (finished) common::ReadFormRecord(f, f.current);  // as the posting left it
  f.onMenu = [&s] { return WorkMenu(s); };
  f.onValuesShown = [&s] { ShowWorkOrderHead(s); };
  f.acceptEdit = [&s](int field, std::string& work) { return AcceptWorkEdit(s, field, work); };
  f.onKey = [&s](const plat::KeyString& key) { return WorkKey(s, key); };
  f.onClose = [&s] {
    s.taskNotes.close();
    s.labour.close();
    s.scheduledTasks.close();
    s.equipment.close();
    s.parts.close();
  };
}

std::optional<common::FormRedraw> WorkKey(WorkState& s, const plat::KeyString& key) {
  s.reorderLines.clear();
  // Work orders are made from the due tasks, never typed from nothing or
  // copied: Ctrl-A creates those due, Ctrl-C and Ctrl-N do nothing.
  if (key == "\x01") {
    common::KeyClick();
    if (s.form.level >= common::kEditLevel) CreateDueWorkOrdersScreen(s);
    return common::FormRedraw::Full;
  }
  if (key == "\x03" || key == "\x0E") return common::FormRedraw::KeyLoop;
  return std::nullopt;
}

int RunWork(const WorkMode& mode) {
  WorkState s(mode);
  return common::RunFormProgram(s.form, common::EditorErrorPrefix("WORK"), [&s] { StartWork(s); });
}

}  // namespace work
