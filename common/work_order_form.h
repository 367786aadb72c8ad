// The printed work-order form, shared by the task program (unscheduled
// work orders) and the scheduled work-order program.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/config.h"
#include "common/layouts.h"
#include "platform/recordfile.h"

namespace common {

constexpr int kWorkOrderPartLines = 9;

// What the form shows of the task a work order was made from.
struct WorkOrderFormTask {
  std::string kind;       // "Unscheduled" or "Scheduled"
  std::string labelWord;  // "Equipment" or "Valve"
  bool valve = false;
  std::string item, description;
  std::string task1, task2, task3;
  std::string timesPerYear, priority, priorityName, manHours, dateLastDone, lastDoneBy;
  std::array<std::string, kWorkOrderPartLines> partLines, quantities;
  std::optional<Record> notes;  // the task's notes record, when it has one
};

// The notes record of a task: status, number and Task 1 equal to the
// task's without trailing blanks, letter case counting.
std::optional<Record> FindPrintedNotes(plat::RecordFile& notes, char status,
                                       const std::string& number, const std::string& task1);

// Prints the form of work order `number` on the suite's printer.
void PrintWorkOrderForm(const MasterConfig& cfg, const WorkOrderFormTask& task,
                        const std::string& number);

}  // namespace common
