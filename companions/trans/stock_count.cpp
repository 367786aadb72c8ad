// TRANS 2, RECEIPT / Count Adjustment: the quantity counted in the bin
// becomes the quantity on hand; the difference goes to the year's file as
// an "A" line.
#include "common/companion_screen.h"
#include "common/numbers.h"
#include "companions/trans/trans.h"

namespace trans {

void BookCount(TransState& s) {
  if (!EnterPart(s, true) || !EnterCount(s) || !EnterDate(s)) return;
  const MovementForm& f = s.form;
  if (!common::CompanionQuestion(s.c, "Set the stock of " + f.number + " to " + f.quantity + "?",
                                 true))
    return;
  common::PartMovement m;
  const auto count = [&](const common::Record& part) {
    return common::CountPart(part, f.quantity, f.date);
  };
  if (!BookMovement(s, f.part, count, m)) return;
  s.lastMessage = "Counted " + f.quantity + " of " + f.number + ": on hand now" +
                  m.part.get(common::kPartOnHand);
}

}  // namespace trans
