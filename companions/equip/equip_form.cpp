// The equipment form: where every field of EQUIP.LST stands and how it is
// edited.  Fields 2 to 11 stand as on the valve form and mean the same.
#include "companions/equip/equip.h"

namespace equip {

namespace {

using common::FieldIn;
using common::FieldRule;
using common::kAsTyped, common::kUpper, common::kNumbers;
// Describes the equipment form as data for the shared record form, which gets it when EquipState
// is built. MakeSpec names the file, its record layout and statuses, then places each field by
// column, row, label and rule. EquipForm hands out the one finished description.
constexpr common::FormColumn kLeft{4, 22}, kRight{44, 62};

common::FormSpec MakeSpec() {
  common::FormSpec s{};
  s.title = "Equipment Listings";
  s.shellName = "Equipment Listings";
  s.layout = &common::kEquipmentLayout;
  s.directoryEntry = common::kDirEquip;
  s.fileName = "EQUIP.LST";
  s.capacityEntry = common::kCapEquip;
  // These letters are kItem and kComponent from the header and must change with them.
  s.liveStatuses = "FC";  // items and their components
  s.newStatus = kItem;
  s.numberField = kNumber;
  // Listed by place on the screen, not by field number: the meter is field 18 but stands beside
  // the number in row 8. The status has no entry, so it cannot be typed on the form.
  s.fields = {
      FieldIn(kLeft, kNumber, 8, "Equipment No....:", kUpper, FieldRule::UniqueNumber),
      FieldIn(kRight, kMeter, 8, "Meter Reading...:", kNumbers),
      FieldIn(kLeft, kDescription, 9, "Description 1...:", kAsTyped),
      FieldIn(kLeft, kDescription2, 10, "Description 2...:", kAsTyped),
      FieldIn(kLeft, kManufacturer, 11, "Manufacturer No.:", kAsTyped, FieldRule::Manufacturer),
      FieldIn(kLeft, kVendor, 12, "Vendor Number...:", kAsTyped, FieldRule::Vendor),
      FieldIn(kLeft, kModel, 13, "Model Number....:", kUpper),
      FieldIn(kRight, kSerial, 13, "Serial Number...:", kUpper),
      FieldIn(kLeft, kType, 14, "Equipment Type..:", kAsTyped),
      FieldIn(kRight, kRating, 14, "Rating..........:", kAsTyped),
      FieldIn(kLeft, kSize, 15, "Size............:", kUpper),
      FieldIn(kRight, kVoltage, 15, "Voltage.........:", kAsTyped),
      FieldIn(kLeft, kLocation, 16, "Location........:", kUpper),
      FieldIn(kLeft, kMaterial, 17, "Material Handled:", kAsTyped),
      FieldIn(kLeft, kSpeed, 18, "Speed...........:", kAsTyped),
      FieldIn(kRight, kServiced, 18, "Last Serviced...:", kNumbers, FieldRule::Date),
      FieldIn(kLeft, kPurchaseDate, 19, "Purchase Date...:", kNumbers, FieldRule::Date),
      FieldIn(kRight, kInService, 19, "Date in Service.:", kNumbers, FieldRule::Date),
  };
  s.copyEdits = {kSerial};
  // The meter reading and last service date belong to one machine and would be wrong on a copy of
  // its record.
  s.copyBlanks = {kMeter, kServiced};
  s.searches = {{kNumber, "Equipment Number Search"},
                {kDescription, "Equipment Name Search"},
                {kLocation, "Equipment Location Search"}};
  return s;
}

}  // namespace

const common::FormSpec& EquipForm() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for forms that hold it.
  static const common::FormSpec spec = MakeSpec();
  return spec;
}

}  // namespace equip
