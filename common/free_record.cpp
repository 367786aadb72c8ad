// Free-record search shared by the task and valve editors.
#include "common/free_record.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "common/numbers.h"

namespace common {

namespace {

std::string CapacityText(long capacity, CapacityForm form) {
  return form == CapacityForm::Digits ? std::to_string(capacity) : SignedText(capacity);
}

// The first "T" record up to the capacity and the end of the file; 0 when
// there is none.
long FirstFreeRecord(plat::RecordFile& file, long capacity) {
  const long inFile = file.recordCount();
  std::string record;
  for (long n = 1; n <= capacity && n <= inFile; ++n) {
    file.read(n, record);
    // A free record another user's add holds is theirs.
    if (!record.empty() && record[0] == 'T' && !file.recordLockedByOther(n)) return n;
  }
  return 0;
}

// A capacity below the records in use (lowered on the data paths screen,
// or a damaged entry) must not hand out a record that holds one: the new
// record goes past them.  A short last record counts: it is shown and kept
// as a record.
long PastRecordsInUse(plat::RecordFile& file, long raised) {
  std::string record;
  for (;; ++raised) {
    file.read(raised, record);
    if (file.eof() || std::toupper(static_cast<unsigned char>(record[0])) != 'F') return raised;
  }
}

// Another program may have raised the same capacity since this one read
// it: the new record then lies past both, so each raise gets a record of
// its own.  MASTER.CFG is changed under its lock, and what else this
// program has changed goes with it, as a whole rewrite always took it.
long RaiseCapacity(plat::RecordFile& file, MasterConfig& cfg, int capacityEntry, CapacityForm form,
                   long capacity) {
  long raised = PastRecordsInUse(file, std::max(capacity, 0L) + 1);
  UpdateMasterConfig(cfg, kLastEntry, [&](ConfigEntries& onDisk) {
    if (onDisk[capacityEntry] != cfg.stored[capacityEntry])
      raised = PastRecordsInUse(
          file, std::max(raised - 1, RoundHalfEven(LeadingNumber(onDisk[capacityEntry]))) + 1);
    onDisk[capacityEntry] = CapacityText(raised, form);
    for (int e = 1; e <= kLastEntry; ++e)
      if (e != capacityEntry && cfg.entry[e] != cfg.stored[e]) onDisk[e] = cfg.entry[e];
  });
  cfg[capacityEntry] = CapacityText(raised, form);
  cfg.stored = cfg.entry;
  return raised;
}

}  // namespace

long FindFreeRecord(plat::RecordFile& file, MasterConfig& cfg, int capacityEntry,
                    CapacityForm form) {
  const long capacity = cfg.capacity(capacityEntry);
  if (const long n = FirstFreeRecord(file, capacity)) return n;
  return RaiseCapacity(file, cfg, capacityEntry, form, capacity);
}

long FindFreeRecordOrEnd(plat::RecordFile& file, MasterConfig& cfg, int capacityEntry,
                         CapacityForm form) {
  const long capacity = cfg.capacity(capacityEntry);
  if (const long n = FirstFreeRecord(file, capacity)) return n;
  if (file.recordCount() < capacity) return file.recordCount() + 1;
  return RaiseCapacity(file, cfg, capacityEntry, form, capacity);
}

}  // namespace common
