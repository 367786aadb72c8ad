// The key words of the command line: which file a word sorts, which
// records it keeps and by which two fields.
#include <cstring>

#include "sort/ruxsort.h"

namespace ruxsort {

namespace {

// A sort with this family writes EQUIP.HST and stores a new count, since numberList is set and
// storesCount is true. The capacity entry has two uses: it limits which records are sorted, and
// FinishSort overwrites it with the rebuilt file's count.
const Family kEquipment{.directoryEntry = common::kDirEquip,
                        .capacityEntry = common::kCapEquip,
                        .layout = &common::kEquipmentLayout,
                        .keptStatuses = "FC",  // items and their components
                        .numberList = "EQUIP.HST",
                        .backupName = "EQUIP.BAK",
                        .storesCount = true};
// Status C is not kept here, so IsKept rejects a valve record that starts with C, while the same
// byte in an equipment record passes.
const Family kValves{.directoryEntry = common::kDirValve,
                     .capacityEntry = common::kCapValve,
                     .layout = &common::kValveLayout,
                     .keptStatuses = "F",
                     .numberList = "VALVE.HST",
                     .backupName = "VALVE.BAK",
                     .storesCount = true};
// TASKS.LST and TASKS.VLV share one backup name, as do OFFPLAN.LST and
// OFFPLAN.VLV.
const Family kScheduledTasks{.directoryEntry = common::kDirTasks,
                             .capacityEntry = common::kCapTasks,
                             .layout = &common::kScheduledTaskLayout,
                             .keptStatuses = "F",
                             .numberList = nullptr,
                             .backupName = "TASKS.BAK",
                             .storesCount = false};
// With storesCount false, FinishSort leaves the capacity entry alone and uses the new count only
// to check the size of the replaced file. The null numberList makes WriteNumberList return at
// once.
const Family kUnscheduledTasks{.directoryEntry = common::kDirOffplan,
                               .capacityEntry = common::kCapOffplan,
                               .layout = &common::kUnscheduledTaskLayout,
                               .keptStatuses = "F",
                               .numberList = nullptr,
                               .backupName = "OFFPLAN.BAK",
                               .storesCount = false};

// The parts inventory keeps stocked parts ("F") and parts kept on record
// only ("R"); its count is stored like the equipment count, so the free
// records a sort drops are not left as a gap below the capacity.
const Family kParts{.directoryEntry = common::kDirParts,
                    .capacityEntry = common::kCapParts,
                    .layout = &common::kPartLayout,
                    .keptStatuses = "FR",
                    .numberList = nullptr,
                    .backupName = "PARTS.BAK",
                    .storesCount = true};

}  // namespace

// Field numbers count from 1, field 1 being the status. The second field orders records whose
// first is equal: EQUIP3 sorts by field 9, then by field 2.
const std::vector<SortKey>& SortKeys() {
  // Built on the first call and never changed afterwards, so the pointers FindSortKey hands out
  // stay valid for the whole run, which keeps one in SortRun::key.
  static const std::vector<SortKey> keys = {
      {"EQUIP1", &kEquipment, "EQUIP.LST", 2, 3},
      {"EQUIP2", &kEquipment, "EQUIP.LST", 3, 2},
      {"EQUIP3", &kEquipment, "EQUIP.LST", 9, 2},
      {"EQUIP4", &kEquipment, "EQUIP.LST", 5, 2},
      {"EQUIP5", &kEquipment, "EQUIP.LST", 6, 2},
      {"EQUIP6", &kEquipment, "EQUIP.LST", 11, 2},
      {"VALVE1", &kValves, "VALVE.LST", 2, 3},
      {"VALVE2", &kValves, "VALVE.LST", 3, 2},
      {"VALVE3", &kValves, "VALVE.LST", 9, 2},
      {"VALVE4", &kValves, "VALVE.LST", 5, 2},
      {"VALVE5", &kValves, "VALVE.LST", 6, 2},
      {"VALVE6", &kValves, "VALVE.LST", 11, 2},
      {"TASKS1", &kScheduledTasks, "TASKS.LST", 2, 10},
      {"TASKS2", &kScheduledTasks, "TASKS.LST", 10, 2},
      {"TASKS3", &kScheduledTasks, "TASKS.LST", 9, 2},
      {"TASKS4", &kScheduledTasks, "TASKS.VLV", 2, 10},
      {"TASKS5", &kScheduledTasks, "TASKS.VLV", 10, 2},
      {"TASKS6", &kScheduledTasks, "TASKS.VLV", 9, 2},
      {"OFFPLAN1", &kUnscheduledTasks, "OFFPLAN.LST", 2, 9},
      {"OFFPLAN2", &kUnscheduledTasks, "OFFPLAN.LST", 9, 2},
      {"OFFPLAN3", &kUnscheduledTasks, "OFFPLAN.LST", 8, 2},
      {"OFFPLAN4", &kUnscheduledTasks, "OFFPLAN.VLV", 2, 9},
      {"OFFPLAN5", &kUnscheduledTasks, "OFFPLAN.VLV", 9, 2},
      {"OFFPLAN6", &kUnscheduledTasks, "OFFPLAN.VLV", 8, 2},
      {"PARTS1", &kParts, "PARTS.LST", 2, 3},   // part number, description
      {"PARTS2", &kParts, "PARTS.LST", 3, 2},   // description, part number
      {"PARTS3", &kParts, "PARTS.LST", 21, 2},  // location, part number
  };
  return keys;
}

// The word is the whole command line joined by blanks, so an extra argument or lower case matches
// no row. On null, SortSteps returns before it takes the sort lock or opens the data file, and the
// run ends with status 0.
const SortKey* FindSortKey(const std::string& keyWord) {
  for (const SortKey& key : SortKeys()) {
    if (keyWord == key.keyWord) return &key;
  }
  return nullptr;
}

SortFiles FilesFor(const SortKey& key, const common::MasterConfig& cfg) {
  const Family& f = *key.family;
  const auto in = [&](const char* name) { return cfg.path(f.directoryEntry, name); };
  SortFiles files;
  files.data = in(key.fileName);
  files.backup = in(f.backupName);
  // Without a number list the name stays empty; WriteNumberList tests the family's pointer, not
  // this string.
  if (f.numberList != nullptr) files.numberList = in(f.numberList);
  files.sortLines = in("SORT.000");
  files.sortedLines = in("SORT.001");
  files.rebuilt = in("SORT.002");
  return files;
}

bool IsKept(const Family& family, std::string_view record) {
  // The order of the tests matters: an empty record has no first byte to read, and strchr also
  // finds the terminating zero of keptStatuses, so a record starting with a zero byte would
  // otherwise count as kept.
  return !record.empty() && record[0] != '\0' && std::strchr(family.keptStatuses, record[0]);
}

// The limit is inclusive and records count from 1. With a capacity of 100, record 100 is sorted
// and 101 is carried. WriteCarriedRecords starts at capacity + 1, so the two must change together,
// or a record at the boundary is lost or written twice.
bool WithinCapacity(const SortRun& run, long recordNumber) {
  return recordNumber <= run.capacity;
}

}  // namespace ruxsort
