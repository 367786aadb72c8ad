// Add, Copy, Delete and Notes of the form.  Add and Copy take a free
// record before anything is typed; Add writes its record in any case,
// Copy only when its save question is not answered No.
#include <algorithm>
#include <string>

#include "common/free_record.h"
#include "common/notes_screen.h"
#include "common/numbers.h"
#include "common/record_form.h"
#include "common/screens.h"
#include "platform/errors.h"
#include "ui/editfield.h"
#include "ui/screen.h"

namespace common {

namespace {

constexpr char kDeleteQuestion[] = "Should Record Be Deleted. [Yes / NO]";

const FormField* FieldOf(const RecordForm& f, int field) {
  for (const FormField& ff : f.spec->fields)
    if (ff.field == field) return &ff;
  return nullptr;
}

bool Contains(const std::vector<int>& list, int field) {
  return std::find(list.begin(), list.end(), field) != list.end();
}

std::string Blank(const RecordForm& f, int field) {
  return std::string(f.spec->layout->widths[field - 1], ' ');
}

// Types one field of a new record in the entry window.
void EnterField(RecordForm& f, const FormField& field) {
  KeyClick();
  std::string work = f.record.get(field.field);
  EditFieldText(f, field, work, 0);
  if (f.acceptEdit && !f.acceptEdit(field.field, work)) work = f.record.get(field.field);
  f.record.set(field.field, work);
  ShowFormField(f, field, f.attrs.windowText);
}

// A record the search may hand out: free, or past the end of the file,
// and not the free record of another user's add.
bool Writable(RecordForm& f, long n) {
  if (n < 1 || f.file.recordLockedByOther(n)) return false;
  if (n > f.file.recordCount()) return true;
  Record r(*f.spec->layout);
  ReadStoredRecord(f, n, r);
  return r.status() == 'T';
}

// The capacity entry raised to cover record n, never lowered: another
// program may have raised it further since this one read it.
void CoverInCapacity(RecordForm& f, long n) {
  const int entry = f.spec->capacityEntry;
  long covered = std::max(n, f.cfg.capacity(entry));
  UpdateMasterConfig(f.cfg, kLastEntry, [&](ConfigEntries& onDisk) {
    covered = std::max(covered, RoundHalfEven(LeadingNumber(onDisk[entry])));
    onDisk[entry] = std::to_string(covered);
    for (int e = 1; e <= kLastEntry; ++e)
      if (e != entry && f.cfg.entry[e] != f.cfg.stored[e]) onDisk[e] = f.cfg.entry[e];
  });
  f.cfg[entry] = std::to_string(covered);
  f.cfg.stored = f.cfg.entry;
}

}  // namespace

long FindFreeFormRecord(RecordForm& f) {
  long slot = FindFreeRecordOrEnd(f.file, f.cfg, f.spec->capacityEntry, CapacityForm::Digits);
  // A capacity entry behind the records of the file (edited by hand, not
  // a number, an older MASTER.CFG) must not hand out a record in use: go
  // on to the next free one or the end and raise the entry to it.
  // The same for a record another user's add holds.
  if (!Writable(f, slot)) {
    slot = std::max(slot, 1L);
    while (!Writable(f, slot)) ++slot;
    if (slot > f.cfg.capacity(f.spec->capacityEntry)) CoverInCapacity(f, slot);
  }
  f.capacity = std::max(f.capacity, f.cfg.capacity(f.spec->capacityEntry));
  return slot;
}

void AddFormRecord(RecordForm& f, const char* title, const Record* preset,
                   const std::vector<int>& presetFields) {
  FormSaveCheck(f);
  const long slot = FindFreeFormRecord(f);
  HoldFreeFormRecord(f, slot);
  f.record = preset ? *preset : Record(*f.spec->layout);
  if (!preset) f.record.bytes()[0] = f.spec->newStatus;
  DrawForm(f, title);
  ShowFormValues(f);
  for (const FormField& field : f.spec->fields)
    if (!Contains(presetFields, field.field) && field.rule != FieldRule::Status)
      EnterField(f, field);
  f.current = slot;
  f.cursor = 0;
  f.changed = false;
  // Another user's add may have filled the free record meanwhile.
  SaveLock update;
  if (!TakeSaveLock(f, update)) {
    f.changed = true;
    return;
  }
  if (!FormMayWrite(f, slot, update)) {
    // The files were busy: what was typed stays on the form, still to be
    // saved into the free record it holds.
    if (FilesBusy(update)) f.changed = true;
    return;
  }
  try {
    WriteFormRecord(f, slot, f.record);
  } catch (const plat::RuntimeError& error) {
    // A full disk must not lose what was typed: it stays on the form,
    // still to be saved.
    f.changed = true;
    update.reset();  // not held while the message waits for its key
    ReportSaveFailure(f, error.number);
  }
}

void CopyFormRecord(RecordForm& f) {
  // The copy starts from the record as stored.
  f.changed = false;
  const long source = f.current;
  const long slot = FindFreeFormRecord(f);
  DrawForm(f, "Copy Record to Database");
  ReadStoredRecord(f, source, f.record);
  HoldFreeFormRecord(f, slot);
  f.record.set(f.spec->numberField, "");
  for (int field : f.spec->copyEdits) f.record.set(field, "");
  for (int field : f.spec->copyBlanks) f.record.set(field, "");
  ShowFormValues(f);
  const FormField* number = FieldOf(f, f.spec->numberField);
  std::string work = Blank(f, f.spec->numberField);
  if (number) EditFieldText(f, *number, work, 0);
  // The new number passes the program's checks as a typed one does.
  if (number && f.acceptEdit && !TrimRight(work).empty() && !f.acceptEdit(number->field, work))
    work = Blank(f, f.spec->numberField);
  if (TrimRight(work).empty()) {
    ReadFormRecord(f, source);
    return;
  }
  f.record.set(f.spec->numberField, work);
  if (number) ShowFormField(f, *number, f.attrs.windowText);
  for (int field : f.spec->copyEdits)
    if (const FormField* ff = FieldOf(f, field)) EnterField(f, *ff);
  ui::SaveScreen(f.screens[kFormImage]);
  f.changed = true;
  f.current = slot;
  const FormSaveOutcome outcome = FormSaveCheck(f);
  if (outcome == FormSaveOutcome::Declined || outcome == FormSaveOutcome::Failed) {
    f.changed = false;
    ReadFormRecord(f, source);
  }
}

void DeleteFormRecord(RecordForm& f) {
  if (!IsLiveRecord(f, f.record)) return;
  ui::RestoreScreen(f.screens[kFormImage]);
  if (FormRecordInUse(f) || !FormQuestion(f, kDeleteQuestion, false)) return;
  SaveLock update;
  if (!TakeSaveLock(f, update) || !FormMayWrite(f, f.current, update)) return;
  f.record.makeFree();
  WriteFormRecord(f, f.current, f.record);
  f.changed = false;
}

void FormNotes(RecordForm& f) {
  if (!f.notes.isOpen() || !IsLiveRecord(f, f.record)) return;
  ScreenHeader(f.spec->title, f.cfg);
  // The owner is named by its number and its description line 1 (field
  // 3 of the parts and equipment files).  Notes of records of every live
  // status are in use: a component's notes are no free record for an item.
  constexpr int kDescriptionField = 3;
  const NotesOwner owner{f.record.status(), f.record.get(f.spec->numberField),
                         f.record.get(kDescriptionField), f.spec->liveStatuses};
  EditNotes(f.notes, owner, {f.attrs.windowText, f.attrs.highlight, f.attrs.edit});
}

}  // namespace common
