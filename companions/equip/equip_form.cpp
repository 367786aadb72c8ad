// The equipment form: where every field of EQUIP.LST stands and how it is
// edited.  Fields 2 to 11 stand as on the valve form and mean the same.
#include "companions/equip/equip.h"

namespace equip {

namespace {

using common::FieldRule;
constexpr int kLeftLabel = 4, kLeftValue = 22, kRightLabel = 44, kRightValue = 62;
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
  s.title = "Equipment Listings";
  s.shellName = "Equipment Listings";
  s.layout = &common::kEquipmentLayout;
  s.directoryEntry = common::kDirEquip;
  s.fileName = "EQUIP.LST";
  s.capacityEntry = common::kCapEquip;
  s.liveStatuses = "FC";  // items and their components
  s.newStatus = kItem;
  s.numberField = kNumber;
  s.fields = {
      Left(kNumber, 8, "Equipment No....:", kUpper, FieldRule::UniqueNumber),
      Right(kMeter, 8, "Meter Reading...:", kNumbers),
      Left(kDescription, 9, "Description 1...:", kAsTyped),
      Left(kDescription2, 10, "Description 2...:", kAsTyped),
      Left(kManufacturer, 11, "Manufacturer No.:", kAsTyped, FieldRule::Manufacturer),
      Left(kVendor, 12, "Vendor Number...:", kAsTyped, FieldRule::Vendor),
      Left(kModel, 13, "Model Number....:", kUpper),
      Right(kSerial, 13, "Serial Number...:", kUpper),
      Left(kType, 14, "Equipment Type..:", kAsTyped),
      Right(kRating, 14, "Rating..........:", kAsTyped),
      Left(kSize, 15, "Size............:", kUpper),
      Right(kVoltage, 15, "Voltage.........:", kAsTyped),
      Left(kLocation, 16, "Location........:", kUpper),
      Left(kMaterial, 17, "Material Handled:", kAsTyped),
      Left(kSpeed, 18, "Speed...........:", kAsTyped),
      Right(kServiced, 18, "Last Serviced...:", kNumbers, FieldRule::Date),
      Left(kPurchaseDate, 19, "Purchase Date...:", kNumbers, FieldRule::Date),
      Right(kInService, 19, "Date in Service.:", kNumbers, FieldRule::Date),
  };
  s.copyEdits = {kSerial};
  s.copyBlanks = {kMeter, kServiced};
  s.searches = {{kNumber, "Equipment Number Search"},
                {kDescription, "Equipment Name Search"},
                {kLocation, "Equipment Location Search"}};
  return s;
}

}  // namespace

const common::FormSpec& EquipForm() {
  static const common::FormSpec spec = MakeSpec();
  return spec;
}

}  // namespace equip
