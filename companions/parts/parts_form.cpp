// The parts form: where every field of PARTS.LST stands and how it is
// edited.
#include "companions/parts/parts.h"

namespace parts {

namespace {

using common::FieldIn;
using common::FieldRule;
using common::kAsTyped, common::kUpper, common::kNumbers;
// Describes the parts record to the shared form code as data: file, statuses, screen places,
// editing rules and searches, all gathered in one FormSpec. The description is built on first use
// and then shared by reference, so the form and its printouts work from the same field numbers. A
// field's place on the screen is independent of its number in the record, and the two can be
// changed separately.
constexpr common::FormColumn kLeft{4, 22}, kRight{50, 68};

common::FormSpec MakeSpec() {
  common::FormSpec s{};
  s.title = "Parts Inventory";
  s.shellName = "Parts Inventory";
  s.layout = &common::kPartLayout;
  s.directoryEntry = common::kDirParts;
  s.fileName = "PARTS.LST";
  s.capacityEntry = common::kCapParts;
  s.liveStatuses = "FR";  // stocked, and kept on record only
  // Has to be one of the live statuses above. 'F' is also the only status the reorder list takes,
  // so a part changed to 'R' drops off that list.
  s.newStatus = 'F';
  s.numberField = kNumber;
  // Listed by screen row, left side before right, and not in record order: kStatus is field 1 but
  // stands second. Each field number of PartField appears once, on rows 8 to 22. Labels are padded
  // with dots to 17 characters, one less than the distance between the two numbers of a column (4
  // to 22, 50 to 68).
  s.fields = {
      FieldIn(kLeft, kNumber, 8, "Part Number.....:", kUpper, FieldRule::UniqueNumber),
      FieldIn(kRight, kStatus, 8, "Stocked F/R.....:", kUpper, FieldRule::Status),
      FieldIn(kLeft, kDescription, 9, "Description.....:", kAsTyped),
      FieldIn(kLeft, kDescription2, 10, "Description 2...:", kAsTyped),
      FieldIn(kLeft, kDescription3, 11, "Description 3...:", kAsTyped),
      FieldIn(kLeft, kManufacturer, 12, "Manufacturer No.:", kUpper, FieldRule::Manufacturer),
      FieldIn(kRight, kUnit, 12, "Unit of Issue...:", kUpper),
      FieldIn(kLeft, kManufacturerPart, 13, "Mfr Part Number.:", kUpper),
      FieldIn(kLeft, kVendor, 14, "Vendor Number...:", kUpper, FieldRule::Vendor),
      FieldIn(kRight, kIssuedQuantity, 14, "Issued to Date..:", kNumbers),
      FieldIn(kLeft, kVendorPart, 15, "Vendor Part No..:", kUpper),
      FieldIn(kRight, kIssuedCost, 15, "Cost Issued.....:", kNumbers),
      FieldIn(kLeft, kWhereUsed, 16, "Where Used......:", kUpper),
      FieldIn(kLeft, kLocation, 17, "Location / Bin..:", kUpper),
      FieldIn(kLeft, kReorderPoint, 18, "Reorder Point...:", kNumbers),
      FieldIn(kRight, kLastReceipt, 18, "Last Received...:", kNumbers, FieldRule::Date),
      FieldIn(kLeft, kReorderQuantity, 19, "Reorder Quantity:", kNumbers),
      FieldIn(kRight, kLastOrder, 19, "Last Ordered....:", kNumbers, FieldRule::Date),
      FieldIn(kLeft, kOnHand, 20, "Quantity on Hand:", kNumbers),
      FieldIn(kRight, kLastCount, 20, "Last Counted....:", kNumbers, FieldRule::Date),
      FieldIn(kLeft, kUnitCost, 21, "Unit Cost.......:", kNumbers),
      FieldIn(kRight, kLastIssueDate, 21, "Last Issued.....:", kNumbers, FieldRule::Date),
      FieldIn(kLeft, kOnOrder, 22, "Quantity Ordered:", kNumbers),
      FieldIn(kRight, kLastIssueQuantity, 22, "Last Issue Qty..:", kNumbers),
  };
  // These are the stock, order and issue figures and dates of one particular part. Reorder point,
  // reorder quantity and unit cost are not among them.
  s.copyBlanks = {kOnHand,  kLastReceipt, kLastIssueQuantity, kLastIssueDate, kLastOrder,
                  kOnOrder, kLastCount,   kIssuedQuantity,    kIssuedCost};
  // Keep the order of the first three items under SEARCH in the menu table: number, description,
  // location.
  s.searches = {{kNumber, "Part Number Search"},
                {kDescription, "Part Description Search"},
                {kLocation, "Part Location Search"}};
  return s;
}

}  // namespace

const common::FormSpec& PartsForm() {
  // Built once, at the first call; the reference stays valid until the program ends.
  static const common::FormSpec spec = MakeSpec();
  return spec;
}

}  // namespace parts
