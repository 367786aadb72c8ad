// The parts and tools inventory: the record form over PARTS.LST and the
// operations of its menu.
#pragma once

#include <string>

#include "common/record_form.h"

namespace parts {

// Field numbers of a PARTS.LST record.
enum PartField : int {
  kStatus = 1,
  kNumber,
  kDescription,
  kUnit,
  kDescription2,
  kDescription3,
  kManufacturer,
  kManufacturerPart,
  kVendor,
  kWhereUsed,
  kVendorPart,
  kReorderPoint,
  kReorderQuantity,
  kOnHand,
  kUnitCost,
  kLastReceipt,
  kLastIssueQuantity,
  kLastIssueDate,
  kLastOrder,
  kOnOrder,
  kLocation,
  kLastCount,
  kIssuedQuantity,
  kIssuedCost,
};

inline const char* kNotesFileName = "PARTS.NTS";

const common::FormSpec& PartsForm();

// The whole program; returns the process exit status.
int RunParts();
// Start-up: the form opened, the notes file, the menu wired.
void StartParts(common::RecordForm& f);
common::FormRedraw PartsMenu(common::RecordForm& f);
// The form's menu bar (the help index explains each item).
const ui::MenuTable& PartsMenuTable();

// Printouts.
void PrintFullListing(common::RecordForm& f);
void PrintThisPart(common::RecordForm& f);
void PrintStockValue(common::RecordForm& f);
void PrintReorderList(common::RecordForm& f);
// The quantity the reorder list asks for: the reorder quantity, or what
// brings the part back up to its reorder point when that is more, less
// what is on order (never below 0).
double QuantityToOrder(const common::Record& part);
// On hand below the reorder point, for a stocked part ("F").
bool BelowReorderPoint(const common::Record& part);

}  // namespace parts
