// The start of a sort: MASTER.CFG, the files every run opens, the
// USER.LOG line, the file to sort.
#include <algorithm>
#include <array>
#include <iterator>

#include "common/config.h"
#include "common/session.h"
#include "platform/errors.h"
#include "sort/ruxsort.h"

namespace ruxsort {

namespace {

constexpr const char* kShellLine = "  SHELL to Sorting Program At ";

// Opened at every start, whatever the key word (a missing one is created
// empty), so a wrong parts, equipment or valve directory shows here.
struct StartFile {
  int directoryEntry;
  const common::Layout* layout;
};
constexpr StartFile kStartFiles[] = {
    {common::kDirParts, &common::kPartLayout},
    {common::kDirEquip, &common::kEquipmentLayout},
    {common::kDirValve, &common::kValveLayout},
};
static_assert(std::size(kStartFiles) == std::tuple_size_v<decltype(SortRun::startFiles)>);

void OpenStartFiles(SortRun& run) {
  for (size_t i = 0; i < std::size(kStartFiles); ++i) {
    const StartFile& f = kStartFiles[i];
    // Only looked at: a lock on them would stand in the way of this run's
    // own rewrite when one of them is the file to sort.
    run.startFiles[i].open(run.cfg.path(f.directoryEntry, f.layout->name), f.layout->length,
                           plat::FileSharing::Unlocked);
  }
}

}  // namespace

void StartSort(SortRun& run) {
  // Empty capacities count as "50", as in the valve program.
  common::LoadMasterConfig(run.cfg, common::EmptyCapacity::Fifty);
  OpenStartFiles(run);
  common::AppendUserLog(run.cfg, common::TimedLine(kShellLine));
}

void OpenDataFile(SortRun& run) {
  const Family& family = *run.key->family;
  run.files = FilesFor(*run.key, run.cfg);
  try {
    run.data.open(run.files.data, family.layout->length);
  } catch (const plat::RuntimeError& error) {
    // Another sort of the same file holds it for longer than the wait.
    if (error.number == plat::kPermissionDenied) throw FileInUse();
    throw;
  }
  // Held until the run ends, the rebuilt file in place by then.
  if (!run.data.takeWhole()) throw FileInUse();
  // No record lies past the end of the file (a short last one counts).
  const long lastRecord = run.data.recordCount() + 1;
  run.capacity = std::clamp(run.cfg.capacity(family.capacityEntry), 0L, lastRecord);
}

}  // namespace ruxsort
