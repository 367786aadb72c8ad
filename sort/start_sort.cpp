// The start of a sort: MASTER.CFG, the USER.LOG line, the file to sort.
#include <algorithm>

#include "common/config.h"
#include "common/session.h"
#include "sort/ruxsort.h"

namespace ruxsort {

namespace {
constexpr const char* kShellLine = "  SHELL to Sorting Program At ";
}  // namespace

void StartSort(SortRun& run) {
  // Empty capacities count as "50", as in the valve program.
  common::LoadMasterConfig(run.cfg, common::EmptyCapacity::Fifty);
  common::AppendUserLog(run.cfg, common::TimedLine(kShellLine));
}

void OpenDataFile(SortRun& run) {
  const Family& family = *run.key->family;
  run.files = FilesFor(*run.key, run.cfg);
  run.data.open(run.files.data, family.layout->length);
  // No record lies past the end of the file (a short last one counts).
  const long lastRecord = run.data.recordCount() + 1;
  run.capacity = std::clamp(run.cfg.capacity(family.capacityEntry), 0L, lastRecord);
}

}  // namespace ruxsort
