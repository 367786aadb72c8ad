// The equipment program from its start-up to its exit.
#include "common/posting.h"
#include "common/session.h"
#include "companions/equip/equip.h"

namespace equip {

void StartEquip(EquipState& s) {
  common::RecordForm& f = s.form;
  common::OpenRecordForm(f);
  // A meter update or a posting cut off half way is finished first.
  common::FinishInterruptedPosting();
  f.notes.open(f.cfg.path(common::kDirEquip, kNotesFileName), common::kTaskNotesLayout.length);
  s.scheduledTasks.open(f.cfg.path(common::kDirTasks, kScheduledTaskFile),
                        common::kScheduledTaskLayout.length);
  f.onMenu = [&s] { return EquipMenu(s); };
  f.onValuesShown = [&s] { ShowItemKind(s); };
  f.acceptEdit = [&s](int field, std::string& work) { return AcceptEquipEdit(s, field, work); };
  f.onClose = [&s] {
    s.history.close();
    s.scheduledTasks.close();
  };
}

int RunEquip() {
  EquipState s;
  return common::RunFormProgram(s.form, common::EditorErrorPrefix("EQUIP"),
                                [&s] { StartEquip(s); });
}

}  // namespace equip
