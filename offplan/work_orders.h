// Work orders of the task program: the number and WORK.CFG, printing a
// work order from the current task, the work-order screen, saving (and
// posting) a completed work order, and the reset of completed ones.
#pragma once

#include <string>

#include "common/layouts.h"
#include "common/record_lock.h"
#include "common/task_fields.h"
#include "offplan/offplan.h"

namespace offplan {

// Work-order fields (WorkOrderRecord).
using common::WorkOrderField;
using enum common::WorkOrderField;
inline const char* kDatePlaceholder = "mm-dd-yy";

// The work order shown on the work-order screen.
struct WorkOrderCursor {
  long current = 1;
  long step = 1;
  bool changed = false;
  common::Record record{common::kWorkOrderLayout};
  common::HeldRecord held;  // the work order shown, against other users
};

// Reads WORK.CFG and forms the next work-order number into
// s.workOrderNumber: mmddyy of today, "-" and the counter of the day.
void PrepareWorkOrderNumber(OffplanState& s);
// Creates a work order from the current task record, prints it when the
// hard-copy option is on, and advances the counter (WORK ORDERS 3).
void PrintWorkOrder(OffplanState& s);
// The printed form of a work order (the printer's lines).
void PrintWorkOrderForm(OffplanState& s, const std::string& number);
// WORK ORDERS 4: "N" becomes "Y" and "Y" becomes "N", then WORK.CFG.
void ToggleHardCopy(OffplanState& s);

// WORK ORDERS 1: browse and complete work orders.
void WorkOrderScreen(OffplanState& s);
// The command line at the foot of the screen as shown, each key in its
// brackets ("[N]umber Search..."), and the screen's keys with their levels.
std::string WorkOrderCommandLine();
common::KeyLevels WorkOrderKeyLevels();
// Reads work order n into the cursor (the cursor's number unchanged).
void ReadWorkOrder(OffplanState& s, WorkOrderCursor& c, long n);
// Work order n becomes the one shown: read, and when it is a work order in
// use its edit lock taken unless another user has it (then it may only be
// viewed).
void ShowWorkOrder(OffplanState& s, WorkOrderCursor& c, long n);
// The same for the record the cursor has just read.
void HoldWorkOrderShown(OffplanState& s, WorkOrderCursor& c);
// Before a change of the work order shown: whether another user still has
// it (told, the change not made).  One let go since is read afresh.
bool WorkOrderHeldElsewhere(OffplanState& s, WorkOrderCursor& c);
// The work order shown is let go when the screen is left.
void LetGoOfWorkOrder(OffplanState& s, WorkOrderCursor& c);
// The box that tells why a work order was not written, until a key.
void TellWorkOrderRefused(OffplanState& s, const std::string& why);
bool WorkOrderInUse(const WorkOrderCursor& c);
void ForwardWorkOrders(OffplanState& s, WorkOrderCursor& c, long step);
void BackWorkOrders(OffplanState& s, WorkOrderCursor& c, long step);
// The date completed to store: a blank one or the placeholder of an open
// work order (both shown as "mm-dd-yy") is today's date.
std::string DateCompletedOrToday(const std::string& entered);
// The save question of a changed work order; `byS` when the key that led
// here was "S" (no question).  A posted work order is never saved again.
void SaveWorkOrder(OffplanState& s, WorkOrderCursor& c, bool byS = false);
// Applies the saved work order to the inventories (its record included).
void PostWorkOrder(OffplanState& s, WorkOrderCursor& c);

// WORK ORDERS 2 and key R: removes the completed work orders.
void ResetWorkOrders(OffplanState& s);

}  // namespace offplan
