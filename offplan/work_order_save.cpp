// Saving a work order: the question, the "Already Saved" refusal of a
// posted work order, and the posting of a completed one.
#include <string>

#include "common/posting.h"
#include "common/question_box.h"
#include "common/screens.h"
#include "offplan/work_orders.h"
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
  ui::SaveScreen(s.screens[kSecondImage]);
  ui::DrawWindow(20, 5, 3, 75, kBoxFrame, 2, 2, "", 3);
  ui::PrintAt(common::kPostingBusyText, 21, 22, kBoxText);
  ui::WaitKey();
  ui::RestoreScreen(s.screens[kSecondImage]);
}

void SaveAndPost(OffplanState& s, WorkOrderCursor& c) {
  c.record.set(kWoPosted, "1");
  c.record.set(kWoStatus, "F");
  c.record.set(kWoCompleted, DateCompletedOrToday(c.record.get(kWoCompleted)));
  ui::DrawWindow(20, 17, 3, 42, kBoxFrame, 2, 2, "", 3);
  ui::PrintAt("Changing All Attributes In Inventories", 21, 19, kBoxText);
  PostWorkOrder(s, c);
}

}  // namespace

void SaveWorkOrder(OffplanState& s, WorkOrderCursor& c, bool byS) {
  common::KeyClick();
  if (!c.changed) return;
  c.changed = false;
  // Only a record that holds a work order is ever written and posted.
  if (!WorkOrderInUse(c)) return;
  if (byS && !Posted(c)) return SaveAndPost(s, c);
  if (Posted(c)) {
    AlreadySaved(s);
    return;
  }
  const plat::KeyString key =
      common::AskQuestion("Should Record Be Saved.   [YES / No]", s.screens[kSecondImage]);
  common::KeyClick();
  if (key == "N" || key == "n") return;
  SaveAndPost(s, c);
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
