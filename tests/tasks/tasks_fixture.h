// The scheduled-task program on a small installation.
#pragma once

#include "common/task_schedule.h"
#include "companions/tasks/tasks.h"
#include "tests/support/form_fixture.h"

namespace tasks_test {

using namespace form_test;
using namespace common;
using tasks::TasksModeFor;

// Installs a small data set of one part, two pumps and one valve, then runs the scheduled-task
// program over it. The side given to Setup picks both the task file and the program mode, so Setup
// comes before WriteTasks, Tasks, Spec and Run. A test writes its task rows, queues its keys and
// calls Run last.
class TasksScenario : public FormScenario {
 public:
  TasksScenario() { clock.set(2026, 12, 23, 9 * 3600.0); }

  void Setup(const char* side = "1") {
    side_ = side;
    Install();
    WriteRecords("PARTS.LST", kPartLayout, {{'F', {{2, "BRG-1"}, {3, "BEARING"}}}});
    WriteRecords("EQUIP.LST", kEquipmentLayout,
                 {{'F', {{2, "P-101"}, {3, "PROCESS PUMP"}, {18, " 1200"}}},
                  {'F', {{2, "P-102"}, {3, "SECOND PUMP"}, {18, " 800"}}}});
    WriteRecords("VALVE.LST", kValveLayout, {{'F', {{2, "V-7"}, {3, "FEED ISOLATION"}}}});
  }
  const char* TaskFile() const { return side_ == std::string("1") ? "TASKS.LST" : "TASKS.VLV"; }
  void WriteTasks(const std::vector<Row>& rows) {
    WriteRecords(TaskFile(), kScheduledTaskLayout, rows);
  }
  std::vector<Record> Tasks() { return RecordsOf(TaskFile(), kScheduledTaskLayout); }
  const FormSpec& Spec() { return *TasksModeFor(side_)->form; }
  // Counts the fields that stand before the given one in the form's own order: 0 for the first, -1
  // when the form lacks it.
  int StepsTo(int field) {
    int steps = 0;
    for (const auto& f : Spec().fields) {
      if (f.field == field) return steps;
      ++steps;
    }
    return -1;
  }
  int Run() { return tasks::RunTasks(*TasksModeFor(side_)); }

 private:
  std::string side_ = "1";
};

// The named arguments replace equal keys in more, while part lines already set there are kept and
// the rest are marked unused.
inline Row Task(const std::string& number, const std::string& task1, const std::string& frequency,
                const std::string& lastDone, Fields more = {}) {
  more[kSchedNumber] = number;
  more[kSchedTask1] = task1;
  more[kSchedFrequency] = frequency;
  more[kSchedLastDone] = lastDone;
  for (int k = 0; k < kSchedPartLines; ++k)
    if (!more.count(kSchedFirstPartLine + k)) more[kSchedFirstPartLine + k] = "** Not Used **";
  return {'F', more};
}

}  // namespace tasks_test
