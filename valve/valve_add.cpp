// Adding a valve: a free slot first, then the thirteen fields in turn in
// a window of their own, then the record is written.
#include <string>

#include "common/free_record.h"
#include "common/numbers.h"
#include "common/screens.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"
#include "valve/valve.h"

namespace valve {

namespace {

// The number of the new valve: blank, or one no live valve has.
void EnterNumber(ValveState& s, std::string& work) {
  for (;;) {
    int exitKey = 0;
    ui::EditField(work, FieldRow(kValveNumber), kValueColumn, s.attrs.edit,
                  FieldMode(kValveNumber, true), exitKey);
    if (common::TrimRight(work).empty()) return;
    if (!NumberExists(s, work, 0)) break;
    ShowDuplicateNumber(s);
    work = BlankField(kValveNumber);
  }
  AppendNumberList(s, work);
}

void EnterField(ValveState& s, int field) {
  common::KeyClick();
  std::string work = BlankField(field);
  if (field == kValveNumber) {
    EnterNumber(s, work);
  } else {
    int exitKey = 0;
    ui::EditField(work, FieldRow(field), kValueColumn, s.attrs.edit, FieldMode(field, true),
                  exitKey);
    if (field == kValveManufacturer || field == kValveVendor) LookUpCompanyField(s, field, work);
    if (IsDateField(field)) {
      common::KeyClick();
      ApplyDateRule(work, exitKey);
    }
  }
  s.record.set(field, work);
  ShowValveField(s, field, s.attrs.windowText);
}

}  // namespace

long FindFreeValveSlot(ValveState& s) {
  const long slot =
      common::FindFreeRecord(s.valves, s.cfg, common::kCapValve, common::CapacityForm::NumberText);
  s.valveCapacity = s.cfg.capacity(common::kCapValve);
  return slot;
}

void AddValve(ValveState& s) {
  // A record whose save failed stays on the form with its edits.
  if (RunSaveCheck(s) == SaveOutcome::Failed) return;
  const long slot = FindFreeValveSlot(s);
  // Held while the entries are typed, so another user's add takes another.
  std::string free;
  s.valves.read(slot, free);
  common::ShowRecord(s.valves, s.held, slot, s.valves.eof() ? "" : free);
  s.record = common::Record(common::kValveLayout);
  s.record.bytes()[0] = 'F';
  DrawEntryWindow(s, "Add Record to Database");
  for (int field = kFirstFormField; field <= kLastFormField; ++field) EnterField(s, field);
  // Another user adding at the same moment may have taken the same slot.
  // The update lock is given back before a refusal is told, so that no
  // other program's save waits on it while the user reads why.
  std::string why;
  {
    const plat::UpdateLock update;
    why = common::SaveRefusal(s.valves, s.held, slot, update);
    if (why.empty()) WriteValve(s, slot);
  }
  if (!why.empty()) {
    TellRecordRefused(s, why);
    if (why == common::kUpdateBusyText) {
      // Busy only for the moment: the new valve stays on the form, still
      // to be saved into the slot it holds.
      s.current = slot;
      s.field = kFirstFormField;
      s.changed = true;
      s.numberChanged = false;
      return;
    }
    ReadValve(s, s.current);
    return;
  }
  s.current = slot;
  s.field = kFirstFormField;
  s.changed = false;
  s.numberChanged = false;
}

}  // namespace valve
