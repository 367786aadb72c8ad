// The work-order number and the hard-copy option of WORK.CFG.
#include <string>

#include "common/work_counter.h"
#include "offplan/work_orders.h"

namespace offplan {

namespace {

constexpr int kHardCopyLine = 4;

}  // namespace

void PrepareWorkOrderNumber(OffplanState& s) {
  s.workOrderNumber = common::PrepareWorkOrderNumber(s.workCounter);
}

void ToggleHardCopy(OffplanState& s) {
  std::string& option = s.workCounter[kHardCopyLine];
  if (!option.empty() && option[0] == 'N')
    option[0] = 'Y';
  else if (!option.empty() && option[0] == 'Y')
    option[0] = 'N';
  WriteWorkCounter(s);
}

}  // namespace offplan
