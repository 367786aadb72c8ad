// The end of a sort: the backup copy, the copy that replaces the data
// file, the new count in MASTER.CFG, the work files removed.
//
// The data file changes only through the replacing copy, which is atomic.
// The count goes into MASTER.CFG only once the new file is in place, so a
// run stopped at any point leaves a count that covers every record the
// count covered before: the old file with its old count, or the new one
// with a count at least as large as its records.  A count that has to
// grow (records carried from beyond the capacity) grows before the copy.
// A copy that fails, or leaves a file of the wrong size, stops the run
// with the work files kept.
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

void StoreCount(SortRun& run, const std::string& count) {
  run.cfg[run.key->family->capacityEntry] = count;
  common::WriteMasterConfigAll(run.cfg);
}

// Before the copy: a count below the new number of records is raised to
// it, so the old file keeps at least its old count and the new one finds
// every record counted.  True when MASTER.CFG was changed.
bool RaiseCountBeforeReplacing(SortRun& run) {
  const int entry = run.key->family->capacityEntry;
  run.countEntryBefore = run.cfg[entry];
  if (run.newCount <= run.cfg.capacity(entry)) return false;
  StoreCount(run, std::to_string(run.newCount));
  return true;
}

// The first error is the one reported; a configuration that cannot be
// written back keeps the raised count, which hides no record.
void RestoreOldCount(SortRun& run) {
  try {
    StoreCount(run, run.countEntryBefore);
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
  // The data file stays open, and with it this run's hold on it, until
  // the new file has replaced it: no other program opens it in between.
  const bool storesCount = run.key->family->storesCount;
  const bool raised = storesCount && RaiseCountBeforeReplacing(run);
  try {
    CopyBeforeReplacing(run);
  } catch (const plat::RuntimeError&) {
    if (raised) RestoreOldCount(run);
    throw;
  }
  CheckSize(run.files.data, static_cast<long long>(run.newCount) * run.key->family->layout->length);
  // A raised count already is the new one.
  if (storesCount && !raised) StoreCount(run, std::to_string(run.newCount));
  RemoveWorkFiles(run);
}

}  // namespace ruxsort
