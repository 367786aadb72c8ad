// Print Work Order: a numbered work order made from the current task
// record, the printed form when the hard-copy option is on, and the next
// value of the counter.
#include <string>

#include "common/numbers.h"
#include "common/work_counter.h"
#include "offplan/work_orders.h"

namespace offplan {

namespace {

// The first work order not in use, or the record after the last; read
// into `w` (blank past the end).
long FreeWorkOrder(OffplanState& s, common::Record& w) {
  for (long n = 1;; ++n) {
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

}  // namespace

void PrintWorkOrder(OffplanState& s) {
  // The blank record shown when no task is in use sends nothing to the
  // shop floor: a work order of it would be posted to no item at all.
  if (!TaskInUse(s)) return;
  PrepareWorkOrderNumber(s);
  common::Record w(common::kWorkOrderLayout);
  const long n = FreeWorkOrder(s, w);
  FillWorkOrder(s, w);
  w.write(s.files.work, n);
  // The counter moves on before the form is printed: a printer that fails
  // must not leave the number of a stored work order to the next one.
  const std::string number = s.workOrderNumber;
  common::AdvanceWorkCounter(s.workCounter);
  if (common::HardCopyOn(s.workCounter)) PrintWorkOrderForm(s, number);
}

}  // namespace offplan
