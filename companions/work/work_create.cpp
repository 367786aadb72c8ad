// Create Work Orders: one work order for every scheduled task due by a
// date that has no open one yet, numbered from WORK.CFG as the task
// program numbers its own.
#include <set>
#include <string>

#include "common/date_box.h"
#include "common/numbers.h"
#include "common/record_lock.h"
#include "common/task_schedule.h"
#include "companions/work/work.h"
#include "platform/updatelock.h"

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

// Under the update lock: the free record checked once more (a work order
// another user made meanwhile is never written over), then the number,
// then the record.  The counter moves on before the work order is stored:
// a run cut off in between loses a number, never gives one number to two
// orders.  Returns why it was not made, or "".
std::string StoreWorkOrder(WorkState& s, const Record& task, Record& w) {
  RecordForm& f = s.form;
  const plat::UpdateLock update;
  // Before the search, which may raise the capacity in MASTER.CFG.
  if (!update.held()) return kUpdateBusyText;
  const long slot = FindFreeFormRecord(f);
  // The free record the form shows is already this program's own.
  const bool shown = slot == f.held.number;
  HeldRecord held;
  if (std::string why = SaveRefusal(f.file, shown ? f.held : held, slot, update); !why.empty())
    return why;
  struct LetGo {
    plat::RecordFile& file;
    long n;
    bool ours;
    ~LetGo() {
      if (!ours) file.unlockRecord(n);
    }
  } letGo{f.file, slot, shown};
  w.read(f.file, slot);
  if (f.file.eof()) w = Record(kWorkOrderLayout);
  FillWorkOrder(task, TakeWorkOrderNumber(s.counter), w);
  // Written beside the form's own record keeping: the form moves off a
  // free record once work orders are made.
  w.write(f.file, slot);
  return "";
}

}  // namespace

long CreateDueWorkOrders(WorkState& s, const CalendarDate& by, std::string* refused) {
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
    Record w(kWorkOrderLayout);
    if (std::string why = StoreWorkOrder(s, task, w); !why.empty()) {
      // The rest are made by the next run, which finds them still due.
      if (refused) *refused = std::move(why);
      break;
    }
    if (HardCopyOn(s.counter)) PrintScheduledWorkOrder(s, w);
    ++made;
  }
  return made;
}

void CreateDueWorkOrdersScreen(WorkState& s) {
  RecordForm& f = s.form;
  FormSaveCheck(f);
  const std::optional<CalendarDate> by = AskDate(f, "Create Work Orders Due By");
  if (!by) return;
  std::string refused;
  const long made = CreateDueWorkOrders(s, *by, &refused);
  FormMessage(f, std::to_string(made) + " Work Orders Created");
  if (!refused.empty()) FormMessage(f, refused);
  // From a free record the form moves to the first work order.
  if (made > 0 && !IsLiveRecord(f, f.record)) ReadFormRecord(f, FirstLiveRecord(f));
}

}  // namespace work
