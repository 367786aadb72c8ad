// SORT: the task file handed to ruxsort with the key word of the item and
// mode; the file is closed around it and opened again even when the sort
// failed.
#include <string>

#include "offplan/offplan.h"
#include "platform/command.h"
#include "platform/console.h"

namespace offplan {

void SortTaskFile(OffplanState& s, int key) {
  SavePrompt(s);
  if (s.changed) return;  // not saved for the moment: nothing is sorted
  s.files.tasks.close();
  plat::commandRunner().run(std::string("RUXSORT ") + s.mode->sortKeys.at(key - 1));
  ReopenTaskFile(s);
  ShowFirstRecordInUse(s);
}

}  // namespace offplan
