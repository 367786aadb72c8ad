// The scheduled work orders: SCWORK.LST ("WORK 1", equipment) or
// SCWORK.VLV ("WORK 2", valves) in the work-order directory, in the layout
// of the task program's work orders and numbered from the same WORK.CFG.
// Work orders are made from the scheduled tasks due by a date, printed on
// the task program's form, completed on the form and posted with the task
// program's posting; LABOR.LST holds the workers and their rates.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/part_line_edit.h"
#include "common/posting.h"
#include "common/record_form.h"
#include "common/task_fields.h"
#include "common/task_schedule.h"
#include "common/work_counter.h"

namespace work {

// Work-order fields (the layout of USWORK.LST).
using enum common::WorkOrderField;
inline const char* kDatePlaceholder = "mm-dd-yy";
inline const char* kUnusedPartLine = common::kUnusedPartLineText;

struct WorkMode {
  const char* argument;
  const common::FormSpec* form;
  const char* scheduledTaskFile;  // TASKS.LST or TASKS.VLV
  const char* notesFile;          // the task program's notes of the side
  common::PostingSide side;
  const char* labelWord;
};
const WorkMode* WorkModeFor(const std::string& argument);

struct WorkState {
  explicit WorkState(const WorkMode& m) : mode(&m), form(*m.form) {}
  const WorkMode* mode;
  common::RecordForm form;  // over SCWORK.LST / SCWORK.VLV
  plat::RecordFile parts, equipment, scheduledTasks, labour, taskNotes;
  common::WorkCounterLines counter{};
  // The part lines the last posting left below their reorder point: marked
  // on the form until the next key.
  std::vector<int> reorderLines;
};

int RunWork(const WorkMode& mode);
void StartWork(WorkState& s);
common::FormRedraw WorkMenu(WorkState& s);
// The form's menu bar, its hard-copy item as the counter lines hold it.
ui::MenuTable WorkMenuTable(const common::WorkCounterLines& counter);
// The keys of the form that mean something else for work orders.
std::optional<common::FormRedraw> WorkKey(WorkState& s, const plat::KeyString& key);

bool IsOpen(const common::Record& workOrder);  // in use and not posted
// A work order belongs to the task of its number and Task 1, both without
// trailing blanks and in upper case, as a posting matches them.
std::string TaskKey(const std::string& number, const std::string& task1);
bool IsPosted(const common::Record& workOrder);

// Makes one work order for every scheduled task due by the date asked for
// that has no open work order yet; returns how many were made.  Stops at
// the first that may not be written now (the files busy with another
// user), with the reason in `refused`.
long CreateDueWorkOrders(WorkState& s, const common::CalendarDate& by,
                         std::string* refused = nullptr);
void CreateDueWorkOrdersScreen(WorkState& s);

// The scheduled task a work order was made from (number and Task 1); 0
// when there is none any more.
long TaskOfWorkOrder(WorkState& s, const common::Record& workOrder, common::Record& task);
void PrintScheduledWorkOrder(WorkState& s, const common::Record& workOrder);
void PrintOpenWorkOrders(common::RecordForm& f);
void PrintAllWorkOrders(common::RecordForm& f);

// The checks of a completed work order and its posting; refused with a
// message when it is posted already or has no completion date.
bool PostCurrentWorkOrder(WorkState& s, common::PostingNotices& notices);
void PostWorkOrderScreen(WorkState& s);

// The form's veto: a posted work order is not changed.
bool AcceptWorkEdit(WorkState& s, int field, std::string& work);
void ShowWorkOrderHead(WorkState& s);
// The row of part line k (1..9) on the form.
int PartLineRow(int k);

// The workers and rates list (LABOR.LST in the current directory).
void LabourList(WorkState& s);

}  // namespace work
