// Moving between work orders: every movement offers to save first.  The
// work-order file has no capacity; it is searched to its end.  The work
// order shown is held against other users' edits.
#include "offplan/work_orders.h"

namespace offplan {

namespace {

// Reads n; true when it is a work order in use within the file.
bool ReadInUse(OffplanState& s, WorkOrderCursor& c, long n) {
  ReadWorkOrder(s, c, n);
  return !s.files.work.eof() && WorkOrderInUse(c);
}

// The last work order in use at or before n, else record 1.
void LastInUseFrom(OffplanState& s, WorkOrderCursor& c, long n) {
  for (; n >= 1; --n)
    if (ReadInUse(s, c, n)) return ShowWorkOrder(s, c, n);
  ShowWorkOrder(s, c, 1);
}

}  // namespace

void ReadWorkOrder(OffplanState& s, WorkOrderCursor& c, long n) {
  c.record.read(s.files.work, n);
}

void ShowWorkOrder(OffplanState& s, WorkOrderCursor& c, long n) {
  c.current = n;
  ReadWorkOrder(s, c, n);
  HoldWorkOrderShown(s, c);
}

// A free record shown is not held: nothing on this screen changes it but
// a delete, which its bytes as shown guard, and holding it would send
// another user's new work order past it, or past the end of the file.
void HoldWorkOrderShown(OffplanState& s, WorkOrderCursor& c) {
  common::ShowRecord(s.files.work, c.held, c.current, c.record.bytes());
  if (!WorkOrderInUse(c) && !c.held.othersHave) s.files.work.unlockRecord(c.current);
}

bool WorkOrderHeldElsewhere(OffplanState& s, WorkOrderCursor& c) {
  const common::RecordHold hold = common::RetakeRecord(s.files.work, c.held);
  // The other user may have changed it before letting go.
  if (hold == common::RecordHold::TakenNow) ShowWorkOrder(s, c, c.current);
  if (hold != common::RecordHold::OthersHave) return false;
  TellWorkOrderRefused(s, common::kRecordInUseText);
  return true;
}

void LetGoOfWorkOrder(OffplanState& s, WorkOrderCursor& c) {
  if (c.held.number != 0 && !c.held.othersHave) s.files.work.unlockRecord(c.held.number);
  c.held = {};
}

bool WorkOrderInUse(const WorkOrderCursor& c) {
  return c.record.status() == 'F';
}

void ForwardWorkOrders(OffplanState& s, WorkOrderCursor& c, long step) {
  SaveWorkOrder(s, c);
  for (long n = c.current + step;; n += step) {
    if (ReadInUse(s, c, n)) return ShowWorkOrder(s, c, n);
    if (s.files.work.eof()) return LastInUseFrom(s, c, n - 1);
  }
}

void BackWorkOrders(OffplanState& s, WorkOrderCursor& c, long step) {
  SaveWorkOrder(s, c);
  const long n = c.current - step < 1 ? 1 : c.current - step;
  for (long k = n; k >= 1; --k)
    if (ReadInUse(s, c, k)) return ShowWorkOrder(s, c, k);
  c.current = 1;
  c.step = 1;
  for (long k = 2;; ++k) {  // forward 1 from record 1
    if (ReadInUse(s, c, k)) return ShowWorkOrder(s, c, k);
    if (s.files.work.eof()) return LastInUseFrom(s, c, k - 1);
  }
}

}  // namespace offplan
