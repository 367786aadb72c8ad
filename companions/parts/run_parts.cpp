// The parts program from its start-up to its exit.
#include "common/session.h"
#include "companions/parts/parts.h"

namespace parts {

void StartParts(common::RecordForm& f) {
  common::OpenRecordForm(f);
  f.notes.open(f.cfg.path(common::kDirParts, kNotesFileName), common::kTaskNotesLayout.length);
  f.onMenu = [&f] { return PartsMenu(f); };
}

int RunParts() {
  common::RecordForm f(PartsForm());
  return common::RunFormProgram(f, common::EditorErrorPrefix("PARTS"), [&f] { StartParts(f); });
}

}  // namespace parts
