// Print Work Order: a numbered work order made from the current task
// record, the printed form when the hard-copy option is on, and the next
// value of the counter.
#include <string>

#include "common/numbers.h"
#include "common/record_lock.h"
#include "common/work_counter.h"
#include "offplan/work_orders.h"
#include "platform/updatelock.h"

namespace offplan {

namespace {

// The first work order from `n` on that is not in use, or the record
// after the last; read into `w` (blank past the end).
long FreeWorkOrder(OffplanState& s, common::Record& w, long n) {
  for (;; ++n) {
    w.read(s.files.work, n);
    if (s.files.work.eof()) {
      w = common::Record(common::kWorkOrderLayout);
      return n;
    }
    if (w.status() != 'F') return n;
  }
}

// Fields 1 to 28 from the task; the last field keeps what the record held,
// and a new work order is never marked posted.
void FillWorkOrder(const OffplanState& s, common::Record& w) {
  const common::Record& t = s.record;
  w.set(kWoStatus, "F");
  w.set(kWoNumber, s.workOrderNumber);
  w.set(kWoItem, common::Upper(t.get(kTaskNumber)));
  w.set(kWoTask1, t.get(kTask1));
  w.set(kWoTask2, t.get(kTask2));
  w.set(kWoUnused, "");
  w.set(kWoCompleted, kDatePlaceholder);
  for (int f = kWoMeter; f <= kWoCompletedBy; ++f) w.set(f, "");
  for (int k = 0; k < kPartLines; ++k) {
    w.set(kWoFirstPartLine + k, t.get(kFirstPartLine + k));
    w.set(kWoFirstQuantity + k, "");
  }
  w.set(kWoPosted, "");
}

// Under the update lock: a free record that is still free (another user's
// work order made meanwhile is passed over, as is a record another user
// has on the screen), then the number, then the record.  The counter moves
// on before the record is written, so a run cut off in between loses a
// number and never gives one number to two work orders; it also moves on
// before the form is printed, so a printer that fails leaves the number of
// a stored work order to no other.  Returns why nothing was made, or "".
std::string StoreNewWorkOrder(OffplanState& s) {
  const plat::UpdateLock update;
  common::HeldRecord held;  // the new record's own edit lock
  common::Record w(common::kWorkOrderLayout);
  long n = FreeWorkOrder(s, w, 1);
  for (std::string why; !(why = common::SaveRefusal(s.files.work, held, n, update)).empty();) {
    if (why == common::kUpdateBusyText) return why;
    n = FreeWorkOrder(s, w, n + 1);
  }
  // Given back however the rest ends (an error stops the program).
  struct LetGo {
    plat::RecordFile& file;
    long n;
    ~LetGo() { file.unlockRecord(n); }
  } letGo{s.files.work, n};
  s.workOrderNumber = common::TakeWorkOrderNumber(s.workCounter);
  FillWorkOrder(s, w);
  w.write(s.files.work, n);
  return "";
}

}  // namespace

void PrintWorkOrder(OffplanState& s) {
  // The blank record shown when no task is in use sends nothing to the
  // shop floor: a work order of it would be posted to no item at all.
  if (!TaskInUse(s)) return;
  if (const std::string why = StoreNewWorkOrder(s); !why.empty()) {
    TellWorkOrderRefused(s, why);
    return;
  }
  if (common::HardCopyOn(s.workCounter)) PrintWorkOrderForm(s, s.workOrderNumber);
}

}  // namespace offplan
