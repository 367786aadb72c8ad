// The printouts of the equipment program: the full listing of items and
// components, and the current record.
#include "common/record_listing.h"
#include "companions/equip/equip.h"

namespace equip {

namespace {

common::ListingColumn Text(int column, int width, const char* heading, int field) {
  return {column, width, heading, [field](const common::Record& r) { return r.get(field); }};
}

}  // namespace

void PrintEquipmentListing(common::RecordForm& f) {
  common::PrintRecordTable(
      f, "* * * * 100% EQUIPMENT LISTING * * * *",
      {Text(1, 8, "Number", kNumber),
       {10, 1, "", [](const common::Record& r) { return std::string(1, r.status()); }},
       Text(12, 30, "Description", kDescription),
       Text(43, 14, "Type", kType),
       Text(58, 12, "Location", kLocation),
       {71, 10, "Meter",
        [](const common::Record& r) { return common::FigureText(r.get(kMeter)); }}},
      [](const common::Record&) { return true; });
}

void PrintThisItem(common::RecordForm& f) {
  common::PrintFormRecord(f, "* * * * EQUIPMENT LISTINGS * * * *");
}

}  // namespace equip
