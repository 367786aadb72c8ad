// The scheduled work-order program on a small installation: parts,
// equipment, scheduled tasks, workers and WORK.CFG built from field values.
#pragma once

#include "common/task_schedule.h"
#include "companions/work/work.h"
#include "tests/support/form_fixture.h"

namespace work_test {

using namespace form_test;
using namespace work;
using common::kSchedFrequency;
using common::kSchedLastDone;
using common::kSchedNumber;
using common::kSchedTask1;

class WorkScenario : public FormScenario {
 public:
  WorkScenario() { clock.set(2026, 12, 23, 9 * 3600.0); }

  // Equipment side, no security, WORK.CFG at counter `counter` of `date`.
  void Setup(const std::string& counter = "1", const std::string& date = "12-23-2026",
             const std::string& hardCopy = "N") {
    Install();
    WriteFile("WORK.CFG", CrLf({counter, "0", "0", hardCopy, date}));
  }
  void WriteTasks(const std::vector<Row>& rows) {
    WriteRecords("TASKS.LST", common::kScheduledTaskLayout, rows);
  }
  void WriteParts(const std::vector<Row>& rows) {
    WriteRecords("PARTS.LST", common::kPartLayout, rows);
  }
  void WriteEquipment(const std::vector<Row>& rows) {
    WriteRecords("EQUIP.LST", common::kEquipmentLayout, rows);
  }
  void WriteWorkOrders(const std::vector<Row>& rows) {
    WriteRecords("SCWORK.LST", common::kWorkOrderLayout, rows);
  }
  // LABOR.LST lives in the current directory.
  void WriteLabour(const std::vector<std::pair<std::string, std::string>>& workers) {
    plat::RemoveFileIfExists("LABOR.LST");
    plat::RecordFile f;
    f.open("LABOR.LST", common::kLabourLayout.length);
    long n = 0;
    for (const auto& [name, rate] : workers)
      Make(common::kLabourLayout, 'F', {{2, name}, {4, rate}}).write(f, ++n);
  }
  std::vector<common::Record> Labour() {
    std::vector<common::Record> out;
    for (const std::string& bytes :
         testing_support::RecordsOf("LABOR.LST", common::kLabourLayout.length)) {
      common::Record r(common::kLabourLayout);
      r.bytes() = bytes;
      out.push_back(r);
    }
    return out;
  }
  std::vector<common::Record> WorkOrders() {
    return RecordsOf("SCWORK.LST", common::kWorkOrderLayout);
  }
  std::vector<common::Record> Tasks() {
    return RecordsOf("TASKS.LST", common::kScheduledTaskLayout);
  }
  std::vector<std::string> WorkCounter() { return plat::ReadTextLines("WORK.CFG"); }

  // WORK ORDERS / Create Work Orders Due, the date typed, the count
  // message (checked against `message` when given) answered.
  void CreateKeys(const std::string& date, const std::string& message = "") {
    Choose(1, 1);
    Type(date);
    Key(kEnter);
    if (!message.empty())
      Then([this, message] { EXPECT_TRUE(console.contains(message)) << message; });
    Key(" ");
  }
  int Run() { return RunWork(*WorkModeFor("1")); }
};

// A scheduled task of `number` by its field values.
inline Row Task(const std::string& number, const std::string& task1, const std::string& frequency,
                const std::string& lastDone, Fields more = {}) {
  more[kSchedNumber] = number;
  more[kSchedTask1] = task1;
  more[kSchedFrequency] = frequency;
  more[kSchedLastDone] = lastDone;
  return {'F', more};
}

}  // namespace work_test
