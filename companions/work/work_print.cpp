// The printouts of the work-order program: a work order on the task
// program's form, and the list of open work orders.
#include <string>

#include "common/numbers.h"
#include "common/priority.h"
#include "common/record_listing.h"
#include "common/task_schedule.h"
#include "common/work_order_form.h"
#include "companions/work/work.h"

namespace work {

namespace {

using namespace common;

// A task without a yearly count is run by its meter, and the form says so in place of a number.
std::string TimesText(const Record& task) {
  const int times = TimesPerYear(FrequencyOf(task));
  return times > 0 ? SignedText(times) : " BY METER";
}

// The form's task part: the scheduled task, or what the work order holds
// when its task is gone.
WorkOrderFormTask FormTask(WorkState& s, const Record& w) {
  WorkOrderFormTask t;
  t.kind = "Scheduled";
  t.labelWord = s.mode->labelWord;
  t.valve = s.mode->side == PostingSide::Valve;
  Record task(kScheduledTaskLayout);
  const bool found = TaskOfWorkOrder(s, w, task) != 0;
  // These come from the work order even when the task is found, so a reprint shows the wording and
  // parts the order was made with, though Task 2 or the parts of the task have changed since.
  t.item = w.get(kWoItem);
  t.task1 = w.get(kWoTask1);
  t.task2 = w.get(kWoTask2);
  for (int k = 0; k < kSchedPartLines; ++k) t.partLines[k] = w.get(kWoFirstPartLine + k);
  // Without the task, its description, priority, planned hours and quantities, last service and
  // notes stay as the new form part has them.
  if (!found) return t;
  t.description = task.get(kSchedDescription);
  t.task3 = task.get(kSchedTask3);
  t.timesPerYear = TimesText(task);
  t.priority = task.get(kSchedPriority);
  // The name may be null for a priority without one, and a string cannot be made from null.
  const char* name = PriorityName(task.get(kSchedPriority));
  t.priorityName = name ? name : "";
  t.manHours = task.get(kSchedManHours);
  t.dateLastDone = task.get(kSchedLastDone);
  t.lastDoneBy = task.get(kSchedLastDoneBy);
  // The planned quantities of the task: those on the work order are the used ones, blank until the
  // work is done.
  for (int k = 0; k < kSchedPartLines; ++k) t.quantities[k] = task.get(kSchedFirstQuantity + k);
  t.notes =
      FindPrintedNotes(s.taskNotes, task.status(), task.get(kSchedNumber), task.get(kSchedTask1));
  return t;
}

// The field number is captured by value, since the column is used after this call has returned.
ListingColumn Text(int column, int width, const char* heading, int field) {
  return {column, width, heading, [field](const Record& r) { return r.get(field); }};
}

// Each column starts one blank after the end of the one before: 1 + 10 leaves 11 free, so the next
// begins at 12. The last ends at 76.
std::vector<ListingColumn> Columns() {
  return {
      Text(1, 10, "W. O. #", kWoNumber),
      Text(12, 8, "Number", kWoItem),
      Text(21, 40, "Task 1", kWoTask1),
      Text(62, 8, "Done", kWoCompleted),
      {71, 6, "Posted", [](const Record& r) { return std::string(IsPosted(r) ? "YES" : "NO"); }}};
}

}  // namespace

// The first match wins. After a 0, `task` holds whatever was read last, so callers test the result
// before they use it.
long TaskOfWorkOrder(WorkState& s, const Record& w, Record& task) {
  const long capacity = s.form.cfg.capacity(kCapTasks);
  for (long n = 1; n <= capacity; ++n) {
    task.read(s.scheduledTasks, n);
    if (s.scheduledTasks.eof()) break;
    if (task.status() == 'F' && TaskKey(task.get(kSchedNumber), task.get(kSchedTask1)) ==
                                    TaskKey(w.get(kWoItem), w.get(kWoTask1)))
      return n;
  }
  return 0;
}

void PrintScheduledWorkOrder(WorkState& s, const Record& w) {
  PrintWorkOrderForm(s.form.cfg, FormTask(s, w), TrimRight(w.get(kWoNumber)));
}

void PrintOpenWorkOrders(RecordForm& f) {
  PrintRecordTable(f, "* * * * OPEN SCHEDULED WORK ORDERS * * * *", Columns(),
                   [](const Record& r) { return IsOpen(r); });
}

void PrintAllWorkOrders(RecordForm& f) {
  PrintRecordTable(f, "* * * * 100% SCHEDULED WORK ORDERS * * * *", Columns(),
                   [](const Record&) { return true; });
}

}  // namespace work
