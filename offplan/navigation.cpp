// Moving between the task records in use, within the capacity of the task
// file.  Records past the end of the file are never in use, so no scan
// goes beyond it.
#include <algorithm>

#include "offplan/offplan.h"

namespace offplan {

namespace {

// The first record in use from `from` up to `to`; 0 when none is (or the
// end of the file comes first).  The record found is left in s.record.
long UsedUpFrom(OffplanState& s, long from, long to) {
  for (long n = std::max(1L, from); n <= to; ++n) {
    ReadTaskRecord(s, n);
    if (s.lastReadPastEnd) return 0;
    if (TaskInUse(s)) return n;
  }
  return 0;
}

// The last record in use from `from` down to record 1; 0 when none is.
// A short last record lies one past the whole records.
long UsedDownFrom(OffplanState& s, long from) {
  for (long n = std::min(from, s.files.tasks.recordCount() + 1); n >= 1; --n) {
    ReadTaskRecord(s, n);
    if (!s.lastReadPastEnd && TaskInUse(s)) return n;
  }
  return 0;
}

// Either the record found becomes current, or (none in use within the
// capacity) record 1 is shown.
void Settle(OffplanState& s, long found) {
  s.current = found > 0 ? found : 1;
  if (found == 0) ReadTaskRecord(s, 1);
}

// Forward and back without the save question.  Forward past the last
// record in use falls back to it; back past the first goes to it.
void MoveForward(OffplanState& s, long step) {
  // Tasks another user added past the capacity are reached as well.
  if (s.current + step >= TaskCapacity(s)) CatchUpTaskCapacity(s);
  const long capacity = TaskCapacity(s);
  const long target = std::max(1L, std::min(s.current + step, capacity));
  ReadTaskRecord(s, target);
  if (TaskInUse(s)) {
    s.current = target;
    return;
  }
  long found = UsedUpFrom(s, target + 1, capacity);
  // The records from the target up are known to be free.
  if (found == 0) found = UsedDownFrom(s, target - 1);
  Settle(s, found);
}

void MoveBack(OffplanState& s, long step) {
  const long target = std::max(1L, s.current - step);
  ReadTaskRecord(s, target);
  if (TaskInUse(s)) {
    s.current = target;
    return;
  }
  long found = UsedDownFrom(s, target - 1);
  // The records up to the target are known to be free.
  if (found == 0) found = UsedUpFrom(s, target + 1, TaskCapacity(s));
  Settle(s, found);
}

}  // namespace

// A record whose save found the files busy keeps its edits on the form:
// the move waits for a save that goes through.
void ForwardRecords(OffplanState& s, long step) {
  SavePrompt(s);
  if (s.changed) return;
  MoveForward(s, step);
}

void BackRecords(OffplanState& s, long step) {
  SavePrompt(s);
  if (s.changed) return;
  MoveBack(s, step);
}

void FirstRecord(OffplanState& s) {
  SavePrompt(s);
  if (s.changed) return;
  s.current = 0;
  MoveForward(s, 1);
}

void LastRecord(OffplanState& s) {
  SavePrompt(s);
  if (s.changed) return;
  CatchUpTaskCapacity(s);
  s.current = TaskCapacity(s) + 1;
  MoveBack(s, 1);
}

void ShowFirstRecordInUse(OffplanState& s) {
  Settle(s, UsedUpFrom(s, 1, TaskCapacity(s)));
}

}  // namespace offplan
