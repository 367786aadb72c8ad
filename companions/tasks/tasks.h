// The preventive-maintenance tasks: the record form over TASKS.LST
// ("TASKS 1", equipment) or TASKS.VLV ("TASKS 2", valves) with its part
// lines and notes, the list of tasks due by a date and the yearly plan.
#pragma once

#include <string>

#include "common/record_form.h"
#include "common/task_schedule.h"

namespace tasks {

// What differs between the equipment side ("1") and the valve side ("2").
struct TasksMode {
  const char* argument;
  const common::FormSpec* form;
  const char* notesFile;   // in the equipment directory
  const char* lookupFile;  // EQUIP.LST or VALVE.LST
  int lookupDirectory;
  int lookupCapacity;
  bool valve;
  const char* labelWord;  // "Equipment" or "Valve"
  int firstSortKey;       // TASKS1 or TASKS4
};

// The mode of a command-line argument; nullptr for anything but "1", "2".
const TasksMode* TasksModeFor(const std::string& argument);

struct TasksState {
  explicit TasksState(const TasksMode& m) : mode(&m), form(*m.form) {}
  const TasksMode* mode;
  common::RecordForm form;
  plat::RecordFile parts;  // PARTS.LST, for the part look-up
  plat::RecordFile items;  // EQUIP.LST or VALVE.LST, for the number look-up
};

int RunTasks(const TasksMode& mode);
void StartTasks(TasksState& s);
common::FormRedraw TasksMenu(TasksState& s);
// The form's menu bar (the help index explains each item).
const ui::MenuTable& TasksMenuTable();

// The veto and fill-in of the form's edits: the number looked up in the
// item file (its description and meter copied), part lines looked up in
// PARTS.LST, frequency, priority and plan month checked.
bool AcceptTaskEdit(TasksState& s, int field, std::string& work);

// Why a task is due by a date: the date its interval ended, "BY METER" or
// "NEVER DONE"; blank when it is not due.
std::string DueWhy(const common::Record& task, const common::CalendarDate& by);
// SEARCH: the tasks due by a date asked for, on the screen.
void ShowTasksDue(TasksState& s);

// PRINT: the tasks due by a date asked for, and the yearly plan.
void PrintTasksDue(TasksState& s);
void PrintYearlyPlan(TasksState& s);
void PrintAllTasks(common::RecordForm& f);
void PrintThisTask(common::RecordForm& f);

}  // namespace tasks
