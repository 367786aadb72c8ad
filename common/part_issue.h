// Stock movements of one part: the issue of a part (as a posting issues
// each part line of a work order) and the receipt of a delivery, each a
// new part record plus the transaction line of the year's ".TRS" file.
#pragma once

#include <string>

#include "common/config.h"
#include "common/layouts.h"
#include "platform/recordfile.h"

namespace common {

// PARTS.LST field numbers the other programs rely on.
enum PartField : int {
  kPartStatus = 1,
  kPartNumber = 2,
  kPartDescription = 3,
  kPartWhereUsed = 10,
  kPartReorderPoint = 12,
  kPartOnHand = 14,
  kPartUnitCost = 15,
  kPartLastReceiptDate = 16,
  kPartLastIssueQuantity = 17,
  kPartLastIssueDate = 18,
  kPartLocation = 21,
  kPartLastCountDate = 22,
  kPartIssuedQuantity = 23,
  kPartIssuedCost = 24,
};

// "F" a stocked part, "R" a part kept on record: both count for look-ups.
bool IsPartInUse(const Record& part);

// The first part in use, records 1 up to the capacity of entry 18 (and no
// further than the end of the file), whose number without leading and
// trailing blanks equals `number` without regard to case; 0 when none.
long FindPart(plat::RecordFile& parts, long capacity, const std::string& number);

// A part record after a movement and the line that records it.
struct PartMovement {
  Record part{kPartLayout};
  float cost = 0;               // quantity x unit cost
  std::string transactionLine;  // empty: nothing to record
  bool belowReorderPoint = false;
  // Every new figure fits its field (a figure too long would be cut and
  // read back as another number).
  bool fits = true;
};

// Issue of `quantityText` of a part on `date` (mm-dd-yy) to the equipment
// item or valve `itemNumber`: date and quantity of the last issue; on hand
// less the quantity, not below 0; quantity and cost issued to date raised
// by the quantity and by quantity x unit cost.  A quantity above 0 gives a
// "U" line.
PartMovement IssuePart(const Record& part, const std::string& quantityText, const std::string& date,
                       const std::string& itemNumber);

// Receipt of `quantityText` at `unitCostText` each on `date`: on hand
// raised by the quantity, the date of the last receipt set, the unit cost
// becomes the new one; an "R" line with the cost quantity x unit cost.
PartMovement ReceivePart(const Record& part, const std::string& quantityText,
                         const std::string& unitCostText, const std::string& date);

// A stock count of `countedText` on `date`: on hand becomes the count and
// the date of the last count is set; a count that differs from on hand
// gives an "A" line with the difference (negative for a shortfall) and its
// cost at the unit cost.
PartMovement CountPart(const Record& part, const std::string& countedText, const std::string& date);

}  // namespace common
