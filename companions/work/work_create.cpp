// Create Work Orders: one work order for every scheduled task due by a
// date that has no open one yet, numbered from WORK.CFG as the task
// program numbers its own.
#include <set>
#include <string>

#include "common/date_box.h"
#include "common/numbers.h"
#include "common/task_schedule.h"
#include "companions/work/work.h"

namespace work {

namespace {

using namespace common;

// The tasks that have an open work order, read once from the file.
std::set<std::string> TasksWithOpenOrders(RecordForm& f) {
  std::set<std::string> open;
  Record w(kWorkOrderLayout);
  for (long n = 1;; ++n) {
    w.read(f.file, n);
    if (f.file.eof()) return open;
    if (IsOpen(w)) open.insert(TaskKey(w.get(kWoItem), w.get(kWoTask1)));
  }
}

// Fields 1 to 29 from the task; the last field keeps what the record held.
void FillWorkOrder(const Record& task, const std::string& number, Record& w) {
  w.set(kWoStatus, "F");
  w.set(kWoNumber, number);
  w.set(kWoItem, Upper(task.get(kSchedNumber)));
  w.set(kWoTask1, task.get(kSchedTask1));
  w.set(kWoTask2, task.get(kSchedTask2));
  w.set(kWoUnused, "");
  w.set(kWoCompleted, kDatePlaceholder);
  for (int f = kWoMeter; f <= kWoCompletedBy; ++f) w.set(f, "");
  for (int k = 0; k < kSchedPartLines; ++k) {
    const std::string line = task.get(kSchedFirstPartLine + k);
    w.set(kWoFirstPartLine + k, Trim(line).empty() ? kUnusedPartLine : line);
    w.set(kWoFirstQuantity + k, "");
  }
  w.set(kWoPosted, "");
}

void CreateWorkOrder(WorkState& s, const Record& task) {
  RecordForm& f = s.form;
  const std::string number = PrepareWorkOrderNumber(s.counter);
  // The counter moves on before the work order is stored: a run cut off
  // in between loses a number, never gives one number to two orders.
  AdvanceWorkCounter(s.counter);
  const long slot = FindFreeFormRecord(f);
  Record w(kWorkOrderLayout);
  w.read(f.file, slot);
  if (f.file.eof()) w = Record(kWorkOrderLayout);
  FillWorkOrder(task, number, w);
  WriteFormRecord(f, slot, w);
  if (HardCopyOn(s.counter)) PrintScheduledWorkOrder(s, w);
}

}  // namespace

long CreateDueWorkOrders(WorkState& s, const CalendarDate& by) {
  const long capacity = s.form.cfg.capacity(kCapTasks);
  std::set<std::string> open = TasksWithOpenOrders(s.form);
  Record task(kScheduledTaskLayout);
  long made = 0;
  for (long n = 1; n <= capacity; ++n) {
    task.read(s.scheduledTasks, n);
    if (s.scheduledTasks.eof()) break;
    if (TaskDueBy(task, by) == DueReason::NotDue) continue;
    // Two task records of one number and Task 1 are one task to a work
    // order: the second gets none.
    if (!open.insert(TaskKey(task.get(kSchedNumber), task.get(kSchedTask1))).second) continue;
    CreateWorkOrder(s, task);
    ++made;
  }
  return made;
}

void CreateDueWorkOrdersScreen(WorkState& s) {
  RecordForm& f = s.form;
  FormSaveCheck(f);
  const std::optional<CalendarDate> by = AskDate(f, "Create Work Orders Due By");
  if (!by) return;
  const long made = CreateDueWorkOrders(s, *by);
  FormMessage(f, std::to_string(made) + " Work Orders Created");
  // From a free record the form moves to the first work order.
  if (made > 0 && !IsLiveRecord(f, f.record)) ReadFormRecord(f, FirstLiveRecord(f));
}

}  // namespace work
