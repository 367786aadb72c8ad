// Issue and receipt of one part.  Quantities and costs are kept in single
// precision, as the posting keeps them, so the texts written match.
#include "common/part_issue.h"

#include <algorithm>

#include "common/numbers.h"
#include "common/transactions.h"

namespace common {

namespace {

// Works out what a stock movement does to one part record, purely in memory. Each movement copies
// the caller's record, reads its figures as single-precision numbers, changes the copy and returns
// it with the cost, the transaction line and the reorder flag. New figures go back into their
// fields through StoreFigure, which clears the movement's `fits` when one is too wide. Storing the
// record and the line is left to the caller.
float ValueOf(const Record& r, int field) {
  return static_cast<float>(LeadingNumber(r.get(field)));
}

// A figure in its field.  The blank kept for the sign gives way when the
// digits need its column; `fits` goes false when even then the field
// would cut digits off (the stored figure would read as another number).
void StoreFigure(Record& r, int field, float value, bool& fits) {
  std::string text = NumberTextSingle(value);
  const size_t width = static_cast<size_t>(r.layout().widths.at(field - 1));
  // In a field 7 wide, " 1234.56" has 8 characters and goes in as "1234.56"; a negative figure has
  // no blank to give up.
  if (text.size() > width && text[0] == ' ') text.erase(0, 1);
  // Only ever cleared here, so one figure that is too wide still shows after later ones that fit.
  if (text.size() > width) fits = false;
  r.set(field, text);
}

void Raise(Record& r, int field, float by, bool& fits) {
  StoreFigure(r, field, ValueOf(r, field) + by, fits);
}

}  // namespace

bool IsPartInUse(const Record& part) {
  return part.status() == 'F' || part.status() == 'R';
}

long FindPart(plat::RecordFile& parts, long capacity, const std::string& number) {
  const std::string wanted = Upper(Trim(number));
  // Without this a blank number would match a record in use whose number field is blank.
  if (wanted.empty()) return 0;
  Record r(kPartLayout);
  for (long n = 1; n <= capacity; ++n) {
    r.read(parts, n);
    if (parts.eof()) break;
    if (IsPartInUse(r) && Upper(Trim(r.get(kPartNumber))) == wanted) return n;
  }
  return 0;
}

PartMovement IssuePart(const Record& part, const std::string& quantityText, const std::string& date,
                       const std::string& itemNumber) {
  PartMovement m;
  m.part = part;
  const float q = static_cast<float>(LeadingNumber(quantityText));
  const float cost = q * ValueOf(part, kPartUnitCost);
  m.cost = cost;
  // With 3 on hand, an issue of 5 leaves 0, yet the issued quantity and cost below still rise by
  // the full 5.
  const float onHand = std::max(0.0f, ValueOf(part, kPartOnHand) - q);
  m.part.set(kPartLastIssueDate, date);
  StoreFigure(m.part, kPartOnHand, onHand, m.fits);
  Raise(m.part, kPartIssuedQuantity, q, m.fits);
  Raise(m.part, kPartIssuedCost, cost, m.fits);
  m.part.set(kPartLastIssueQuantity, quantityText);
  // A quantity of 0 leaves no line, though the date and quantity of the last issue are already
  // set.
  if (q > 0)
    m.transactionLine =
        TransactionLineText(date, part.get(kPartNumber), 'U', quantityText, cost, itemNumber);
  m.belowReorderPoint = onHand < ValueOf(part, kPartReorderPoint);
  return m;
}

PartMovement ReceivePart(const Record& part, const std::string& quantityText,
                         const std::string& unitCostText, const std::string& date) {
  PartMovement m;
  m.part = part;
  const float q = static_cast<float>(LeadingNumber(quantityText));
  const float unitCost = static_cast<float>(LeadingNumber(unitCostText));
  m.cost = q * unitCost;
  Raise(m.part, kPartOnHand, q, m.fits);
  m.part.set(kPartLastReceiptDate, date);
  // The new price replaces the old one with no averaging: stock bought at 2 counts at 3 after a
  // receipt at 3.
  StoreFigure(m.part, kPartUnitCost, unitCost, m.fits);
  m.transactionLine =
      TransactionLineText(date, part.get(kPartNumber), 'R', quantityText, m.cost, "");
  m.belowReorderPoint = ValueOf(m.part, kPartOnHand) < ValueOf(part, kPartReorderPoint);
  return m;
}

PartMovement CountPart(const Record& part, const std::string& countedText,
                       const std::string& date) {
  PartMovement m;
  m.part = part;
  const float counted = static_cast<float>(LeadingNumber(countedText));
  // With 12 on hand at unit cost 2, a count of 9 gives a difference of -3 and a cost of -6.
  const float difference = counted - ValueOf(part, kPartOnHand);
  m.cost = difference * ValueOf(part, kPartUnitCost);
  StoreFigure(m.part, kPartOnHand, counted, m.fits);
  m.part.set(kPartLastCountDate, date);
  if (difference != 0)
    m.transactionLine = TransactionLineText(date, part.get(kPartNumber), 'A',
                                            Trim(NumberTextSingle(difference)), m.cost, "");
  m.belowReorderPoint = counted < ValueOf(part, kPartReorderPoint);
  return m;
}

}  // namespace common
