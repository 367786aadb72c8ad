// The sort program's error handler: the common error window and log line
// with the key word as prefix, then one key.
#include "common/session.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "sort/ruxsort.h"

namespace ruxsort {

void SortErrorHandler(const SortRun& run, int number) {
  plat::EnableF10Trap(false);
  common::RunErrorHandler(common::SortErrorPrefix(run.keyWord), number);
  try {
    plat::WaitKey();
  } catch (const plat::RuntimeError&) {
    // A keyboard that cannot be read ends the wait.
  }
}

}  // namespace ruxsort
