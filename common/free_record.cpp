// Free-record search shared by the task and valve editors.
#include "common/free_record.h"

#include <algorithm>
#include <string>

#include "common/numbers.h"

namespace common {

namespace {

std::string CapacityText(long capacity, CapacityForm form) {
  return form == CapacityForm::Digits ? std::to_string(capacity) : SignedText(capacity);
}

}  // namespace

long FindFreeRecord(plat::RecordFile& file, MasterConfig& cfg, int capacityEntry,
                    CapacityForm form) {
  const long capacity = cfg.capacity(capacityEntry);
  const long inFile = file.recordCount();
  std::string record;
  for (long n = 1; n <= capacity && n <= inFile; ++n) {
    file.read(n, record);
    // A free record another user's add holds is theirs.
    if (!record.empty() && record[0] == 'T' && !file.recordLockedByOther(n)) return n;
  }
  // Another program may have raised the same capacity since this one read
  // it: the new record then lies past both, so each raise gets a record
  // of its own.
  long raised = capacity + 1;
  UpdateMasterConfig(cfg, kLastEntry, [&](ConfigEntries& onDisk) {
    if (onDisk[capacityEntry] != cfg.stored[capacityEntry])
      raised = std::max(capacity, RoundHalfEven(LeadingNumber(onDisk[capacityEntry]))) + 1;
    onDisk[capacityEntry] = CapacityText(raised, form);
    // What else this program has changed goes with it, as a whole rewrite
    // always took it.
    for (int e = 1; e <= kLastEntry; ++e)
      if (e != capacityEntry && cfg.entry[e] != cfg.stored[e]) onDisk[e] = cfg.entry[e];
  });
  cfg[capacityEntry] = CapacityText(raised, form);
  cfg.stored = cfg.entry;
  return raised;
}

}  // namespace common
