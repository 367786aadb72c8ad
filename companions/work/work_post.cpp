// Posting a completed scheduled work order with the task program's
// posting: parts, transactions, labour cost, the scheduled task (date last
// done, meter since service reset), history with status "S", equipment.
#include "common/numbers.h"
#include "common/task_schedule.h"
#include "companions/work/work.h"
#include "platform/speaker.h"

namespace work {

namespace {

using namespace common;

bool Completed(const Record& w) {
  return ParseDate(w.get(kWoCompleted)).has_value();
}

// The task program's notices, with the reorder mark on this form's own row
// of the part line, kept there after the posting's redraw.
class WorkFormNotices : public PostingNotices {
 public:
  explicit WorkFormNotices(WorkState& s) : s_(s), screen_(s.form.cfg.attrs.warning) {}
  void reorder(int partLine) override {
    s_.reorderLines.push_back(partLine);
    ShowWorkOrderHead(s_);
    for (int i = 0; i < 2; ++i) {
      plat::speaker().tone(500, 1);
      plat::speaker().tone(1000, 1);
    }
  }
  void maintenanceDue(const std::string& equipmentNumber) override {
    screen_.maintenanceDue(equipmentNumber);
  }

 private:
  WorkState& s_;
  ScreenPostingNotices screen_;
};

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
  const PostingResult result = PostWorkOrder(f.cfg, s.mode->side, files, f.current, f.record,
                                             notices, PostingOrigin::Scheduled);
  if (result.outcome == PostingOutcome::Busy) {
    // Nothing was written: the saved work order is still open to post.
    FormMessage(f, kPostingBusyText);
    return false;
  }
  ReadFormRecord(f, f.current);
  f.changed = false;
  if (result.outcome == PostingOutcome::AlreadyPosted) {
    // Another user posted it since it was shown.
    FormMessage(f, "This Work Order Is Already Posted");
    return false;
  }
  return true;
}

void PostWorkOrderScreen(WorkState& s) {
  WorkFormNotices notices(s);
  PostCurrentWorkOrder(s, notices);
}

}  // namespace work
