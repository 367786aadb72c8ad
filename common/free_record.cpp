// Free-record search shared by the task and valve editors.
#include "common/free_record.h"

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
    if (!record.empty() && record[0] == 'T') return n;
  }
  // Records in use may lie above a capacity that was lowered: the new
  // record never goes over one of them.
  long raised = capacity + 1;
  for (; raised <= inFile; ++raised) {
    file.read(raised, record);
    if (record.empty() || record[0] != 'F') break;
  }
  cfg[capacityEntry] = CapacityText(raised, form);
  WriteMasterConfigAll(cfg);
  return raised;
}

}  // namespace common
