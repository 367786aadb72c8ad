// The sort program's error handler: the common error window and log line
// with the key word as prefix, then one key.
#include "common/session.h"
#include "platform/keys.h"
#include "sort/ruxsort.h"

namespace ruxsort {

void SortErrorHandler(const SortRun& run, int number) {
  plat::EnableF10Trap(false);
  common::RunErrorHandler(common::SortErrorPrefix(run.keyWord), number);
  plat::WaitKey();
}

}  // namespace ruxsort
