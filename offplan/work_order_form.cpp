// The printed form of an unscheduled work order: the current task record
// on the suite's work-order form.
#include "common/work_order_form.h"

#include <string>

#include "offplan/work_orders.h"

namespace offplan {

namespace {

// Prints the current task on the form shared through common::PrintWorkOrderForm.
// PrintWorkOrderForm copies the fields from s.record in memory, without reading the task file
// again, adds the words of the mode and the notes, and passes on the number its caller gives.
std::string Priority(const OffplanState& s) {
  const char* name = PriorityName(s.record.get(kPriority));
  return name ? name : s.priorityName;
}

}  // namespace

void PrintWorkOrderForm(OffplanState& s, const std::string& number) {
  const common::Record& t = s.record;
  common::WorkOrderFormTask task;
  task.kind = "Unscheduled";
  task.labelWord = s.mode->labelWord;
  task.valve = s.mode->valve;
  task.item = t.get(kTaskNumber);
  task.description = t.get(kDescription);
  task.task1 = t.get(kTask1);
  task.task2 = t.get(kTask2);
  task.task3 = t.get(kTask3);
  task.timesPerYear = t.get(kTimesPerYear);
  task.priority = t.get(kPriority);
  task.priorityName = Priority(s);
  task.manHours = t.get(kManHours);
  task.dateLastDone = t.get(kDateLastDone);
  task.lastDoneBy = t.get(kLastDoneBy);
  // A part line and its quantity share the index k on the form, as they share the offset from
  // their first fields in the record.
  for (int k = 0; k < kPartLines; ++k) {
    task.partLines[k] = t.get(kFirstPartLine + k);
    task.quantities[k] = t.get(kFirstQuantity + k);
  }
  // Looked up by the same status, number and Task 1 that EditTaskNotes uses as the owner.
  task.notes =
      common::FindPrintedNotes(s.files.notes, t.status(), t.get(kTaskNumber), t.get(kTask1));
  common::PrintWorkOrderForm(s.cfg, task, number);
}

}  // namespace offplan
