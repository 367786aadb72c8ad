// The equipment program on a small installation.
#pragma once

#include "companions/equip/equip.h"
#include "tests/support/form_fixture.h"

namespace equip_test {

using namespace form_test;
using namespace equip;

// Lets a test write equipment and task files as rows, run the equipment program on them and read
// the records back. Files are written before Run; the readers fetch the records anew at each call,
// so they also work in the middle of a script.
class EquipScenario : public FormScenario {
 public:
  void WriteEquipment(const std::vector<Row>& rows) {
    WriteRecords("EQUIP.LST", common::kEquipmentLayout, rows);
  }
  std::vector<common::Record> Equipment() {
    return RecordsOf("EQUIP.LST", common::kEquipmentLayout);
  }
  // Records count from 1; a number outside the file throws instead of reading past the end.
  common::Record At(long n) { return Equipment().at(n - 1); }
  void WriteTasks(const std::vector<Row>& rows) {
    WriteRecords("TASKS.LST", common::kScheduledTaskLayout, rows);
  }
  std::vector<common::Record> Tasks() {
    return RecordsOf("TASKS.LST", common::kScheduledTaskLayout);
  }
  const common::FormSpec& Spec() { return EquipForm(); }
  std::string Shown(int field) { return FormScenario::Shown(Spec(), field); }
  // Gives the Down presses needed from the form's first field, following the form's own order; -1
  // means the field is not on it.
  int StepsTo(int field) {
    int steps = 0;
    for (const auto& f : Spec().fields) {
      if (f.field == field) return steps;
      ++steps;
    }
    return -1;
  }
  int Run() { return RunEquip(); }
};

// The number given always wins over one in the extra fields, while a description there is kept.
inline Row Item(const std::string& number, Fields more = {}) {
  more[kNumber] = number;
  if (!more.count(kDescription)) more[kDescription] = "ITEM " + number;
  return {kItem, more};
}
inline Row Component(const std::string& number, const std::string& location, Fields more = {}) {
  more[kNumber] = number;
  more[kLocation] = location;
  if (!more.count(kDescription)) more[kDescription] = "PART OF " + location;
  return {kComponent, more};
}
inline Row FreeItem() {
  return {'T', {}};
}
inline Row Scheduled(const std::string& number, const std::string& meter,
                     const std::string& interval, const std::string& since) {
  return {'F', {{2, number}, {3, "PM OF " + number}, {7, meter}, {8, interval}, {32, since}}};
}

}  // namespace equip_test
