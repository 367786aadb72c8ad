// Posting a completed scheduled work order with the task program's
// posting: parts, transactions, labour cost, the scheduled task (date last
// done, meter since service reset), history with status "S", equipment.
#include "common/numbers.h"
#include "common/task_schedule.h"
#include "companions/work/work.h"

namespace work {

namespace {

using namespace common;

bool Completed(const Record& w) {
  return ParseDate(w.get(kWoCompleted)).has_value();
}

}  // namespace

bool PostCurrentWorkOrder(WorkState& s, PostingNotices& notices) {
  RecordForm& f = s.form;
  if (FormSaveCheck(f) == FormSaveOutcome::Failed) return false;
  if (f.record.status() != 'F') return false;
  if (IsPosted(f.record)) {
    FormMessage(f, "This Work Order Is Already Posted");
    return false;
  }
  if (!Completed(f.record)) {
    FormMessage(f, "Enter The Date Completed First");
    return false;
  }
  if (!FormQuestion(f, "Should Work Order Be Posted. [YES / No]", true)) return false;
  PostingFiles files;
  files.workOrders = &f.file;
  files.parts = &s.parts;
  files.equipment = &s.equipment;
  files.scheduledTasks = &s.scheduledTasks;
  files.tasks = &s.scheduledTasks;
  files.labour = &s.labour;
  PostWorkOrder(f.cfg, s.mode->side, files, f.current, f.record, notices, PostingOrigin::Scheduled);
  ReadFormRecord(f, f.current);
  f.changed = false;
  return true;
}

void PostWorkOrderScreen(WorkState& s) {
  ScreenPostingNotices notices(s.form.cfg.attrs.warning);
  PostCurrentWorkOrder(s, notices);
}

}  // namespace work
