// The work-order number and the hard-copy option of WORK.CFG.
#include <string>

#include "common/work_counter.h"
#include "offplan/work_orders.h"

namespace offplan {

void PrepareWorkOrderNumber(OffplanState& s) {
  s.workOrderNumber = common::PrepareWorkOrderNumber(s.workCounter);
}

void ToggleHardCopy(OffplanState& s) {
  common::ToggleHardCopy(s.workCounter);
}

}  // namespace offplan
