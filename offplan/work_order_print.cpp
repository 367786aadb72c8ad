// Print Work Order: a numbered work order made from the current task
// record, the printed form when the hard-copy option is on, and the next
// value of the counter.
#include <string>

#include "common/numbers.h"
#include "offplan/work_orders.h"

namespace offplan {

namespace {

// The first work order not in use, or the record after the last.
long FreeWorkOrder(OffplanState& s) {
  common::Record w(common::kWorkOrderLayout);
  long n = 1;
  for (;; ++n) {
    w.read(s.files.work, n);
    if (s.files.work.eof() || w.status() != 'F') return n;
  }
}

common::Record NewWorkOrder(const OffplanState& s) {
  const common::Record& t = s.record;
  common::Record w(common::kWorkOrderLayout);
  w.set(kWoStatus, "F");
  w.set(kWoNumber, s.workOrderNumber);
  w.set(kWoItem, common::Upper(t.get(kTaskNumber)));
  w.set(kWoTask1, t.get(kTask1));
  w.set(kWoTask2, t.get(kTask2));
  w.set(kWoCompleted, kDatePlaceholder);
  for (int k = 0; k < kPartLines; ++k) w.set(kWoFirstPartLine + k, t.get(kFirstPartLine + k));
  return w;
}

}  // namespace

void PrintWorkOrder(OffplanState& s) {
  PrepareWorkOrderNumber(s);
  NewWorkOrder(s).write(s.files.work, FreeWorkOrder(s));
  if (!s.workCounter[4].empty() && s.workCounter[4][0] == 'Y')
    PrintWorkOrderForm(s, s.workOrderNumber);
  s.workCounter[1] = common::NumberText(common::LeadingNumber(s.workCounter[1]) + 1, 16);
  WriteWorkCounter(s);
}

}  // namespace offplan
