// Before a sort: the temporaries that a stopped earlier run (or another
// program) left beside the files this run replaces are removed, so killed
// runs do not pile up half-written copies of the data file.
#include <set>
#include <string>

#include "platform/dosname.h"
#include "platform/replacefile.h"
#include "sort/ruxsort.h"

namespace ruxsort {

namespace {
constexpr const char* kConfigFile = "MASTER.CFG";
}  // namespace

void RemoveStrayTemporaries(const SortRun& run) {
  const SortFiles& f = run.files;
  std::set<std::string> directories;
  for (const std::string* file : {&f.data, &f.backup, &f.numberList, &f.sortedLines}) {
    if (!file->empty()) directories.insert(plat::ReplacementDirectory(plat::HostPath(*file)));
  }
  directories.insert(plat::ReplacementDirectory(plat::HostPath(kConfigFile)));
  for (const std::string& dir : directories) plat::RemoveStaleTemporaries(dir);
}

}  // namespace ruxsort
