// Copying the current valve into a free slot under a new number and a new
// serial number; the history and the notes stay with the source.
#include <string>

#include "common/numbers.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "valve/valve.h"

namespace valve {

namespace {

// The copy's number; false when it was left blank.
bool EnterCopyNumber(ValveState& s, std::string& work) {
  for (;;) {
    int exitKey = 0;
    ui::EditField(work, FieldRow(kValveNumber), kValueColumn, s.attrs.edit,
                  FieldMode(kValveNumber, false), exitKey);
    if (common::TrimRight(work).empty()) return false;
    if (!NumberExists(s, work, 0)) return true;
    ShowDuplicateNumber(s);
  }
}

}  // namespace

void CopyValve(ValveState& s) {
  s.changed = false;
  s.numberChanged = false;
  const long slot = FindFreeValveSlot(s);
  DrawEntryWindow(s, "Copy Record to Database");
  const long source = s.current;
  ReadValve(s, source);
  // The free slot is held while the copy is typed, so another user's add
  // or copy at the same moment takes another one.
  const common::Record copied = s.record;
  ReadValve(s, slot);
  s.current = source;
  s.record = copied;
  s.record.set(kValveNumber, "");
  s.record.set(kValveSerial, "");
  ShowValveFields(s);

  std::string number = BlankField(kValveNumber);
  if (!EnterCopyNumber(s, number)) {
    ui::RestoreScreen(s.screens[kFormImage]);
    ReadValve(s, source);
    return;
  }
  s.record = copied;
  s.record.set(kValveNumber, number);
  AppendNumberList(s, number);
  ShowValveField(s, kValveNumber, s.attrs.windowText);

  std::string serial = BlankField(kValveSerial);
  int exitKey = 0;
  ui::EditField(serial, FieldRow(kValveSerial), kValueColumn, s.attrs.edit,
                FieldMode(kValveSerial, false), exitKey);
  s.record.set(kValveSerial, serial);
  ShowValveField(s, kValveSerial, s.attrs.windowText);

  ui::SaveScreen(s.screens[kFormImage]);
  s.changed = true;
  s.current = slot;
  const SaveOutcome outcome = RunSaveCheck(s);
  if (outcome == SaveOutcome::Declined || outcome == SaveOutcome::Failed) {
    s.changed = false;
    s.numberChanged = false;
    ReadValve(s, source);
  }
}

}  // namespace valve
