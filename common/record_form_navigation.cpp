// Paging over the live records: forward and back by the step, skipping
// free records, turning round at the capacity and at record 1.
#include "common/record_form.h"

namespace common {

void FormMoveForward(RecordForm& f) {
  FormSaveCheck(f);
  long n = f.current + f.step;
  // Records another user added past the capacity are paged to as well.
  if (n >= f.capacity) CatchUpFormCapacity(f);
  if (n >= f.capacity) n = f.capacity;
  for (;; ++n) {
    ReadFormRecord(f, n);
    if (IsLiveRecord(f, f.record)) return;
    if (n >= f.capacity) break;
  }
  // Nothing live above: the last live record below, found going back.
  f.current = f.capacity;
  f.step = 1;
  FormMoveBack(f);
}

void FormMoveBack(RecordForm& f) {
  FormSaveCheck(f);
  // From past the end (End): past the records another user added past
  // the capacity too.
  if (f.current > f.capacity) {
    CatchUpFormCapacity(f);
    f.current = f.capacity + 1;
  }
  long n = f.current - f.step;
  if (n <= 1) n = 1;
  for (;; --n) {
    ReadFormRecord(f, n);
    if (IsLiveRecord(f, f.record)) return;
    if (n <= 1) break;
  }
  const long first = FirstLiveRecord(f);
  // With no live record at all the form stays on record 1, blank.
  ReadFormRecord(f, first == 0 ? 1 : first);
}

}  // namespace common
