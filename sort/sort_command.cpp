// The SORT filter over SORT.000.
#include "platform/command.h"
#include "platform/dosname.h"
#include "sort/ruxsort.h"

namespace ruxsort {

void RunSortCommand(SortRun& run) {
  // A SORT.001 left by an earlier run must not pass for this run's
  // output when the filter cannot run.
  plat::RemoveFileIfExists(run.files.sortedLines);
  // The outcome is not looked at: a filter that did not run leaves no
  // SORT.001, and reading it reports the error.
  plat::commandRunner().run("SORT /+1 <" + run.files.sortLines + " >" + run.files.sortedLines);
}

}  // namespace ruxsort
