// The equipment register: the record form over EQUIP.LST with the items'
// components, and the meter readings screen.
#pragma once

#include <string>
#include <vector>

#include "common/record_form.h"

namespace equip {

// Field numbers of an EQUIP.LST record.
enum EquipField : int {
  kStatus = 1,
  kNumber,
  kDescription,
  kDescription2,
  kManufacturer,
  kVendor,
  kModel,
  kSerial,
  kType,
  kSize,
  kLocation,  // a component's begins with the number of its item
  kRating,
  kVoltage,
  kSpeed,
  kMaterial,
  kPurchaseDate,
  kInService,
  kMeter,
  kServiced,
};

constexpr char kItem = 'F';
constexpr char kComponent = 'C';
inline const char* kNotesFileName = "EQUIP.NTS";
inline const char* kScheduledTaskFile = "TASKS.LST";

const common::FormSpec& EquipForm();

struct EquipState {
  common::RecordForm form{EquipForm()};
  plat::RecordFile scheduledTasks;  // open for the whole run
  plat::RecordFile history;         // of the last history operation
};

int RunEquip();
void StartEquip(EquipState& s);
common::FormRedraw EquipMenu(EquipState& s);
// The form's menu bar (the help index explains each item).
const ui::MenuTable& EquipMenuTable();

// Components: the live components of an item (status "C", field 11
// beginning with its number, as a posting matches them), by record number.
std::vector<long> ComponentsOf(common::RecordForm& f, const std::string& itemNumber);
// The item number a component's field 11 begins with: its first word.
std::string OwnerOf(const common::Record& component);
// The list of the current item's components; Enter shows the chosen one.
void ListComponents(EquipState& s);
// Add a component to the current item: status "C", field 11 its number.
void AddComponent(EquipState& s);
// The status line under the form: an item, or a component and its item.
void ShowItemKind(EquipState& s);
// The veto of the form's edits: a component's field 11 keeps the number
// of a live item at its start.
bool AcceptEquipEdit(EquipState& s, int field, std::string& work);

// The history log of the current item in mode 1 to 7 (add, edit, delete
// by date, view, print, search, sort).
void EquipHistory(EquipState& s, int mode);

// The meter readings screen.
void MeterReadings(EquipState& s);

// Printouts.
void PrintEquipmentListing(common::RecordForm& f);
void PrintThisItem(common::RecordForm& f);

}  // namespace equip
