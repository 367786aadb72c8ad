// Free-record search shared by the task and valve editors.
#include "common/free_record.h"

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
    if (!record.empty() && record[0] == 'T') return n;
  }
  return 0;
}

long RaiseCapacity(MasterConfig& cfg, int capacityEntry, CapacityForm form, long capacity) {
  const long raised = capacity + 1;
  cfg[capacityEntry] = CapacityText(raised, form);
  WriteMasterConfigAll(cfg);
  return raised;
}

}  // namespace

long FindFreeRecord(plat::RecordFile& file, MasterConfig& cfg, int capacityEntry,
                    CapacityForm form) {
  const long capacity = cfg.capacity(capacityEntry);
  if (const long n = FirstFreeRecord(file, capacity)) return n;
  return RaiseCapacity(cfg, capacityEntry, form, capacity);
}

long FindFreeRecordOrEnd(plat::RecordFile& file, MasterConfig& cfg, int capacityEntry,
                         CapacityForm form) {
  const long capacity = cfg.capacity(capacityEntry);
  if (const long n = FirstFreeRecord(file, capacity)) return n;
  if (file.recordCount() < capacity) return file.recordCount() + 1;
  return RaiseCapacity(cfg, capacityEntry, form, capacity);
}

}  // namespace common
