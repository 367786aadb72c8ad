// TRANS 3: a part used outside a work order, issued as a posting issues
// each part line: on hand falls (not below 0), the issue figures rise, a
// "U" line goes to the year's file, and falling below the reorder point
// shows the reorder warning with its tones.
#include "common/companion_screen.h"
#include "common/numbers.h"
#include "companions/trans/trans.h"
#include "platform/speaker.h"
#include "ui/screen.h"

namespace trans {

namespace {

constexpr int kReorderRow = 13, kReorderCol = 54;

void ReorderWarning(const TransState& s) {
  ui::PrintAt("** REORDER **", kReorderRow, kReorderCol, s.c.cfg.attrs.warning);
  for (int i = 0; i < 2; ++i) {
    plat::speaker().tone(500, 1);
    plat::speaker().tone(1000, 1);
  }
}

}  // namespace

void BookUse(TransState& s) {
  if (!EnterPart(s) || !EnterQuantity(s) || !EnterItem(s) || !EnterDate(s)) return;
  const MovementForm& f = s.form;
  if (!common::CompanionQuestion(s.c, "Book " + f.quantity + " of " + f.number + " as used?", true))
    return;
  common::PartMovement m;
  const auto issue = [&](const common::Record& part) {
    return common::IssuePart(part, f.quantity, f.date, f.item);
  };
  if (!BookMovement(s, f.part, issue, m)) return;
  s.lastMessage =
      "Used " + f.quantity + " of " + f.number + ": on hand now" + m.part.get(common::kPartOnHand);
  if (m.belowReorderPoint) {
    ReorderWarning(s);
    common::CompanionMessage(s.c, "On hand is below the reorder point of " + f.number);
  }
}

}  // namespace trans
