// Field numbers of the unscheduled-task and work-order records, as the
// task program, the posting and the reports address them.
#pragma once

namespace common {

// UnscheduledTaskRecord: OFFPLAN.LST / OFFPLAN.VLV.
enum TaskField : int {
  kTaskStatus = 1,
  kTaskNumber = 2,
  kTask1 = 3,
  kTask2 = 4,
  kTask3 = 5,
  kDateLastDone = 6,
  kMeterReading = 7,
  kTimesPerYear = 8,
  kPriority = 9,
  kManHours = 10,
  kFirstPartLine = 11,  // part line k is field k + 10
  kFirstQuantity = 20,  // its estimated quantity field k + 19
  kTaskUnused = 29,
  kLastDoneBy = 30,
  kDescription = 31,
};
// Part lines of a task record and of a work order.
constexpr int kPartLines = 9;

// WorkOrderRecord: USWORK.LST.
enum WorkOrderField : int {
  kWoStatus = 1,
  kWoNumber = 2,
  kWoItem = 3,  // equipment or valve number
  kWoTask1 = 4,
  kWoTask2 = 5,
  kWoUnused = 6,
  kWoCompleted = 7,
  kWoMeter = 8,
  kWoManHours = 9,
  kWoCompletedBy = 10,
  kWoFirstPartLine = 11,  // part line k is field k + 10
  kWoFirstQuantity = 20,  // its used quantity field k + 19
  kWoPosted = 29,
};

}  // namespace common
