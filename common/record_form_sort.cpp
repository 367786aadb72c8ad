// Sorting the form's file through ruxsort: the file is closed while the
// sort rebuilds it, then opened again with the count the sort stored.
#include "common/record_form.h"
#include "platform/command.h"

namespace common {

void SortFormFile(RecordForm& f, const std::string& keyWord) {
  FormSaveCheck(f);
  f.file.close();
  plat::commandRunner().run("RUXSORT " + keyWord);
  ReloadFormCapacity(f);
  ReopenFormFile(f);
  f.step = 1;
  f.current = 0;
  FormMoveForward(f);
}

}  // namespace common
