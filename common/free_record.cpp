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
    if (!record.empty() && record[0] == 'T') return n;
  }
  return 0;
}

// A capacity below the records in use (lowered on the data paths screen,
// or a damaged entry) must not hand out a record that holds one: the new
// record goes past them.  A short last record counts: it is shown and kept
// as a record.
long RaiseCapacity(plat::RecordFile& file, MasterConfig& cfg, int capacityEntry, CapacityForm form,
                   long capacity) {
  std::string record;
  long raised = std::max(capacity, 0L) + 1;
  for (;; ++raised) {
    file.read(raised, record);
    if (file.eof() || std::toupper(static_cast<unsigned char>(record[0])) != 'F') break;
  }
  cfg[capacityEntry] = CapacityText(raised, form);
  WriteMasterConfigAll(cfg);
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
