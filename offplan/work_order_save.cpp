// Saving a work order: the question, the "Already Saved" refusal of a
// posted work order, the refusal of one another user has or has changed,
// and the posting of a completed one.
#include <string>

#include "common/posting.h"
#include "common/question_box.h"
#include "common/record_lock.h"
#include "common/screens.h"
#include "offplan/work_orders.h"
#include "platform/updatelock.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace offplan {

namespace {

constexpr int kBoxFrame = 78;
constexpr int kBoxText = 79;

bool Posted(const WorkOrderCursor& c) {
  return c.record.get(kWoPosted) == "1";
}

// The wide box that refuses a posted work order, until a key.
void AlreadySaved(OffplanState& s) {
  ui::SaveScreen(s.screens[kSecondImage]);
  ui::DrawWindow(20, 5, 3, 75, kBoxFrame, 2, 2, "", 3);
  ui::PrintAt("This Work Order Is Already Saved, Go To Individual Databases To Update.", 21, 7,
              kBoxText);
  ui::WaitKey();
  ui::RestoreScreen(s.screens[kSecondImage]);
}

// Another user's update kept the files: nothing was written, the work
// order stays open with its entries, to be saved again.
void PostingRefused(OffplanState& s, WorkOrderCursor& c) {
  c.record.set(kWoPosted, "");
  c.changed = true;
  TellWorkOrderRefused(s, common::kPostingBusyText);
}

void SaveAndPost(OffplanState& s, WorkOrderCursor& c) {
  c.record.set(kWoPosted, "1");
  c.record.set(kWoStatus, "F");
  c.record.set(kWoCompleted, DateCompletedOrToday(c.record.get(kWoCompleted)));
  ui::DrawWindow(20, 17, 3, 42, kBoxFrame, 2, 2, "", 3);
  ui::PrintAt("Changing All Attributes In Inventories", 21, 19, kBoxText);
  PostWorkOrder(s, c);
}

// Saved and posted unless another user has the work order or has changed
// it since it was shown: then told, and the work order shown as stored.
// Files kept busy by another program's update leave the entries as typed.
// The check is made under the update lock; the posting takes that lock
// itself (its notices wait for their key only once it is given back), and
// the edit lock of the work order, held from the check on, keeps other
// users' saves out of it in between.
void SaveIfStillOurs(OffplanState& s, WorkOrderCursor& c) {
  std::string why;
  {
    const plat::UpdateLock update;
    why = common::SaveRefusal(s.files.work, c.held, c.current, update);
  }
  if (why == common::kUpdateBusyText) {
    // Nothing is wrong with the entries: they stay, to be saved again.
    c.changed = true;
    // Saving a work order here is posting it.
    return TellWorkOrderRefused(s, common::kPostingBusyText);
  }
  if (!why.empty()) {
    ShowWorkOrder(s, c, c.current);
    // Another user has posted it since it was shown: told as for any
    // posted work order.
    if (why == common::kRecordChangedText && Posted(c)) return AlreadySaved(s);
    return TellWorkOrderRefused(s, why);
  }
  SaveAndPost(s, c);
  // What the file holds now is what the next save is checked against,
  // whether the posting wrote the work order or left it as it was.
  std::string stored;
  s.files.work.read(c.current, stored);
  common::RecordSaved(c.held, c.current, stored);
}

}  // namespace

void TellWorkOrderRefused(OffplanState& s, const std::string& why) {
  constexpr int kCol = 17, kWidth = 46;
  ui::SaveScreen(s.screens[kSecondImage]);
  ui::DrawWindow(20, kCol, 3, kWidth, kBoxFrame, 2, 2, "", 3);
  ui::PrintAt(why, 21, kCol + (kWidth - static_cast<int>(why.size())) / 2, kBoxText);
  ui::WaitKey();
  ui::RestoreScreen(s.screens[kSecondImage]);
}

void SaveWorkOrder(OffplanState& s, WorkOrderCursor& c, bool byS) {
  common::KeyClick();
  if (!c.changed) return;
  c.changed = false;
  // Only a record that holds a work order is ever written and posted.
  if (!WorkOrderInUse(c)) return;
  if (byS && !Posted(c)) return SaveIfStillOurs(s, c);
  if (Posted(c)) {
    AlreadySaved(s);
    return;
  }
  const plat::KeyString key =
      common::AskQuestion("Should Record Be Saved.   [YES / No]", s.screens[kSecondImage]);
  common::KeyClick();
  if (key == "N" || key == "n") return;
  SaveIfStillOurs(s, c);
}

void PostWorkOrder(OffplanState& s, WorkOrderCursor& c) {
  common::PostingFiles files{&s.files.work,      &s.files.parts, &s.files.equipment,
                             &s.files.scheduled, &s.files.tasks, &s.files.labour};
  common::ScreenPostingNotices notices(s.attrs.warning);
  const auto side = s.mode->valve ? common::PostingSide::Valve : common::PostingSide::Equipment;
  // The work order's own record is the posting's first write.
  const common::PostingResult posted =
      common::PostWorkOrder(s.cfg, side, files, c.current, c.record, notices);
  if (posted.outcome == common::PostingOutcome::Busy) return PostingRefused(s, c);
  if (posted.outcome == common::PostingOutcome::AlreadyPosted) {
    // Another user posted it since it was shown: as stored, refused.
    ReadWorkOrder(s, c, c.current);
    AlreadySaved(s);
  }
}

}  // namespace offplan
