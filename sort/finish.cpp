// The end of a sort: the new count in MASTER.CFG, the backup copy, the
// copy that replaces the data file, the work files removed.
//
// The data file changes only through the replacing copy, which is atomic.
// A copy that fails, or leaves a file of the wrong size, stops the run
// with the work files kept; when the data file is still the old one the
// old count goes back into MASTER.CFG.
#include <string_view>

#include "common/config.h"
#include "platform/command.h"
#include "platform/dosname.h"
#include "platform/errors.h"
#include "sort/ruxsort.h"

namespace ruxsort {

namespace {

// The interpreter's reasons for a failed COPY and the nearest error.
struct CopyFailure {
  std::string_view messageStart;
  int number;
};
constexpr CopyFailure kCopyFailures[] = {
    {"Insufficient disk space", plat::kDiskFull},
    {"Access denied", plat::kPermissionDenied},
    {"Path not found", plat::kPathNotFound},
    {"File not found", plat::kFileNotFound},
};

int CopyErrorNumber(const plat::CommandResult& result) {
  for (const CopyFailure& f : kCopyFailures) {
    if (std::string_view(result.message).starts_with(f.messageStart)) return f.number;
  }
  return plat::kPathFileAccessError;
}

void Copy(const std::string& from, const std::string& to) {
  const plat::CommandResult result = plat::commandRunner().run("COPY " + from + " " + to);
  if (!result.ran || result.status != 0)
    throw plat::RuntimeError(CopyErrorNumber(result), "COPY " + from + " " + to);
}

void CheckSize(const std::string& file, long long expected) {
  if (FileSize(file) != expected)
    throw plat::RuntimeError(plat::kDeviceIOError, file + ": not the size copied");
}

void StoreNewCount(SortRun& run) {
  const int entry = run.key->family->capacityEntry;
  run.countEntryBefore = run.cfg[entry];
  run.cfg[entry] = std::to_string(run.newCount);
  common::WriteMasterConfigAll(run.cfg);
}

// The first error is the one reported; a configuration that cannot be
// written back keeps the new count, which only hides records.
void RestoreOldCount(SortRun& run) {
  run.cfg[run.key->family->capacityEntry] = run.countEntryBefore;
  try {
    common::WriteMasterConfigAll(run.cfg);
  } catch (const plat::RuntimeError&) {
  }
}

// Everything up to the point where the data file may have changed.
void CopyBeforeReplacing(SortRun& run) {
  if (run.cfg[common::kBackups] == "1") {
    const long long oldSize = FileSize(run.files.data);
    Copy(run.files.data, run.files.backup);
    CheckSize(run.files.backup, oldSize);
  }
  Copy(run.files.rebuilt, run.files.data);
}

void RemoveWorkFiles(const SortRun& run) {
  plat::RemoveFile(run.files.sortLines);
  plat::RemoveFile(run.files.sortedLines);
  plat::RemoveFile(run.files.rebuilt);
}

}  // namespace

void FinishSort(SortRun& run) {
  const bool storesCount = run.key->family->storesCount;
  if (storesCount) StoreNewCount(run);
  run.data.close();
  try {
    CopyBeforeReplacing(run);
  } catch (const plat::RuntimeError&) {
    if (storesCount) RestoreOldCount(run);
    throw;
  }
  CheckSize(run.files.data, static_cast<long long>(run.newCount) * run.key->family->layout->length);
  RemoveWorkFiles(run);
}

}  // namespace ruxsort
