// The parts form: where every field of PARTS.LST stands and how it is
// edited.
#include "companions/parts/parts.h"

namespace parts {

namespace {

using common::FieldRule;
constexpr int kLeftLabel = 4, kLeftValue = 22, kRightLabel = 50, kRightValue = 68;
constexpr int kAsTyped = 0, kUpper = 2, kNumbers = 7;

common::FormField Left(int field, int row, const char* label, int mode,
                       FieldRule rule = FieldRule::Plain) {
  return {field, row, kLeftLabel, label, kLeftValue, mode, rule};
}
common::FormField Right(int field, int row, const char* label, int mode,
                        FieldRule rule = FieldRule::Plain) {
  return {field, row, kRightLabel, label, kRightValue, mode, rule};
}

common::FormSpec MakeSpec() {
  common::FormSpec s{};
  s.title = "Parts Inventory";
  s.shellName = "Parts Inventory";
  s.layout = &common::kPartLayout;
  s.directoryEntry = common::kDirParts;
  s.fileName = "PARTS.LST";
  s.capacityEntry = common::kCapParts;
  s.liveStatuses = "FR";  // stocked, and kept on record only
  s.newStatus = 'F';
  s.numberField = kNumber;
  s.fields = {
      Left(kNumber, 8, "Part Number.....:", kUpper, FieldRule::UniqueNumber),
      Right(kStatus, 8, "Stocked F/R.....:", kUpper, FieldRule::Status),
      Left(kDescription, 9, "Description.....:", kAsTyped),
      Left(kDescription2, 10, "Description 2...:", kAsTyped),
      Left(kDescription3, 11, "Description 3...:", kAsTyped),
      Left(kManufacturer, 12, "Manufacturer No.:", kUpper, FieldRule::Manufacturer),
      Right(kUnit, 12, "Unit of Issue...:", kUpper),
      Left(kManufacturerPart, 13, "Mfr Part Number.:", kUpper),
      Left(kVendor, 14, "Vendor Number...:", kUpper, FieldRule::Vendor),
      Right(kIssuedQuantity, 14, "Issued to Date..:", kNumbers),
      Left(kVendorPart, 15, "Vendor Part No..:", kUpper),
      Right(kIssuedCost, 15, "Cost Issued.....:", kNumbers),
      Left(kWhereUsed, 16, "Where Used......:", kUpper),
      Left(kLocation, 17, "Location / Bin..:", kUpper),
      Left(kReorderPoint, 18, "Reorder Point...:", kNumbers),
      Right(kLastReceipt, 18, "Last Received...:", kNumbers, FieldRule::Date),
      Left(kReorderQuantity, 19, "Reorder Quantity:", kNumbers),
      Right(kLastOrder, 19, "Last Ordered....:", kNumbers, FieldRule::Date),
      Left(kOnHand, 20, "Quantity on Hand:", kNumbers),
      Right(kLastCount, 20, "Last Counted....:", kNumbers, FieldRule::Date),
      Left(kUnitCost, 21, "Unit Cost.......:", kNumbers),
      Right(kLastIssueDate, 21, "Last Issued.....:", kNumbers, FieldRule::Date),
      Left(kOnOrder, 22, "Quantity Ordered:", kNumbers),
      Right(kLastIssueQuantity, 22, "Last Issue Qty..:", kNumbers),
  };
  s.copyBlanks = {kOnHand,  kLastReceipt, kLastIssueQuantity, kLastIssueDate, kLastOrder,
                  kOnOrder, kLastCount,   kIssuedQuantity,    kIssuedCost};
  s.searches = {{kNumber, "Part Number Search"},
                {kDescription, "Part Description Search"},
                {kLocation, "Part Location Search"}};
  return s;
}

}  // namespace

const common::FormSpec& PartsForm() {
  static const common::FormSpec spec = MakeSpec();
  return spec;
}

}  // namespace parts
