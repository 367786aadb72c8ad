// WORK.CFG: the work-order counter, the hard-copy option and the date of
// the counter, shared with the scheduled work-order program.
#include "common/work_counter.h"

#include "offplan/offplan.h"

namespace offplan {

void ReadWorkCounter(OffplanState& s) {
  common::ReadWorkCounter(s.workCounter);
}

void WriteWorkCounter(const OffplanState& s) {
  common::WriteWorkCounter(s.workCounter);
}

}  // namespace offplan
