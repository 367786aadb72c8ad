// Editing one field of the current record with Enter: the field modes,
// the unique-number check, the company look-ups and the date rule.
#include <string>

#include "common/company_lookup.h"
#include "common/numbers.h"
#include "common/screens.h"
#include "platform/speaker.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"
#include "valve/valve.h"

namespace valve {

namespace {

constexpr int kEnterKey = 13;
constexpr int kMessageRow = 21;
// MessageBox does not centre its text, so each message brings its own column: 21 characters from
// 29 and 27 from 26 both centre on column 39.
constexpr int kDuplicateColumn = 29;
constexpr int kNoMatchColumn = 26;
constexpr char kNoMatchText[] = "NO NUMBER MATCH IN DATABASE";

// Stores a new value and marks the record changed when it differs.
void Store(ValveState& s, int field, const std::string& work) {
  common::KeyClick();
  // An unchanged value leaves s.changed alone, so changes pending from other fields are not lost.
  if (work == s.record.get(field)) return;
  s.changed = true;
  s.record.set(field, work);
}

// The record keeps the old number until Store at the end, so each pass can still compare against
// it. A duplicate blanks the entry and asks again.
void EditNumber(ValveState& s) {
  std::string work = s.record.get(kValveNumber);
  s.oldNumber = work;
  s.numberChanged = false;
  for (;;) {
    int exitKey = 0;
    ui::EditField(work, FieldRow(kValveNumber), kValueColumn, s.attrs.edit,
                  FieldMode(kValveNumber, false), exitKey);
    if (work == s.record.get(kValveNumber)) break;
    s.numberChanged = true;
    if (!NumberExists(s, work, s.current)) break;
    ShowDuplicateNumber(s);
    work = BlankField(kValveNumber);
  }
  Store(s, kValveNumber, work);
}

}  // namespace

int FieldMode(int field, bool adding) {
  switch (field) {
    case kValveNumber:
    case kValveModel:
    case kValveSerial:
    case kValveSize:
      return 2;
    case kValveLocation:
      // The one mode that depends on adding: Add passes true, while Copy and the form's own edit
      // pass false.
      return adding ? 0 : 2;
    case kValvePurchaseDate:
    case kValveInService:
      return 7;
    default:
      return 0;
  }
}

bool IsDateField(int field) {
  return field == kValvePurchaseDate || field == kValveInService;
}

void ApplyDateRule(std::string& text, int exitKey) {
  // Runs after the editor has returned, so key 13 overwrites whatever the text then holds; after
  // another key it stays as edited.
  if (exitKey == kEnterKey) text = common::ShortDate();
}

// A miss only warns: work keeps the typed text, and the callers go on to store it.
void LookUpCompanyField(ValveState& s, int field, std::string& work) {
  const bool manufacturer = field == kValveManufacturer;
  std::string found;
  if (common::LookUpCompany(manufacturer ? s.manufacturers : s.vendors,
                            manufacturer ? s.manufacturerCapacity : s.vendorCapacity, work, found))
    work = found;
  else
    MessageBox(s, kNoMatchText, kNoMatchColumn);
}

// Add and Copy pass slot 0, so only stored records count. With slot 7 stored as "A1" but "B2" on
// the form, "B2" is taken and "A1" is free as far as slot 7 goes.
bool NumberExists(ValveState& s, const std::string& typed, long bufferSlot) {
  // A valve another user has added past the capacity read at start counts.
  CatchUpCapacity(s);
  const std::string wanted = common::TrimRight(typed);
  const auto matches = [&](const common::Record& r) {
    return IsLive(r) && common::Upper(common::TrimRight(r.get(kValveNumber))) == wanted;
  };
  // The slot being edited counts with what the form holds for it.
  if (bufferSlot >= 1 && bufferSlot <= s.valveCapacity && matches(s.record)) return true;
  // A buffer of its own, because reading into s.record would wipe the edits on the form.
  common::Record r(common::kValveLayout);
  for (long n = 1; n <= s.valveCapacity; ++n) {
    if (n == bufferSlot) continue;
    r.read(s.valves, n);
    // The capacity may lie beyond the last record in the file.
    if (s.valves.eof()) break;
    if (matches(r)) return true;
  }
  return false;
}

// Uses the kBoxImage slot, so a caller with its own image there must restore it first, as
// DeleteValve does. Waits for a key before returning.
void MessageBox(ValveState& s, const std::string& text, int col) {
  plat::speaker().beep();
  ui::SaveScreen(s.screens[kBoxImage]);
  ui::DrawWindow(20, 17, 3, 42, 78, 2, 2, "", 3);
  ui::PrintAt(text, kMessageRow, col, 79);
  ui::WaitKey();
  ui::RestoreScreen(s.screens[kBoxImage]);
}

void ShowDuplicateNumber(ValveState& s) {
  MessageBox(s, "NUMBER ALREADY EXISTS", kDuplicateColumn);
}

std::string BlankField(int field) {
  // Fields count from 1 and widths from 0: kValveNumber, field 2, takes widths[1].
  return std::string(common::kValveLayout.widths[field - 1], ' ');
}

void EditValveField(ValveState& s) {
  // Checked before the editor opens, so nothing is typed into a record that may only be viewed.
  if (TellIfOthersHave(s)) return;
  const int field = s.field;
  if (field == kValveNumber) {
    EditNumber(s);
    return;
  }
  std::string work = s.record.get(field);
  int exitKey = 0;
  ui::EditField(work, FieldRow(field), kValueColumn, s.attrs.edit, FieldMode(field, false),
                exitKey);
  if (field == kValveManufacturer || field == kValveVendor) LookUpCompanyField(s, field, work);
  if (IsDateField(field)) ApplyDateRule(work, exitKey);
  // Comes last, so the comparison with the old value sees the looked-up company text or the date
  // filled in.
  Store(s, field, work);
}

}  // namespace valve
