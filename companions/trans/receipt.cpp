// TRANS 2: a delivery received into stock.  On hand rises by the
// quantity, the date of the last receipt is the receipt's, the unit cost
// becomes the one paid, and an "R" line goes to the year's file.
#include "common/companion_screen.h"
#include "common/numbers.h"
#include "companions/trans/trans.h"

namespace trans {

void BookReceipt(TransState& s) {
  if (!EnterPart(s) || !EnterQuantity(s) || !EnterUnitCost(s) || !EnterDate(s)) return;
  const MovementForm& f = s.form;
  if (!common::CompanionQuestion(s.c, "Book the receipt of " + f.quantity + " " + f.number + "?",
                                 true))
    return;
  common::PartMovement m;
  const auto receive = [&](const common::Record& part) {
    return common::ReceivePart(part, f.quantity, f.unitCost, f.date);
  };
  if (!BookMovement(s, f.part, receive, m)) return;
  s.lastMessage = "Received " + f.quantity + " of " + f.number + ": on hand now" +
                  m.part.get(common::kPartOnHand);
}

}  // namespace trans
