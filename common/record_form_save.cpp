// The save question of the form and the save itself.  A save that fails
// is told to the user and logged; the record stays as edited, still to be
// saved.
#include <string>

#include "common/numbers.h"
#include "common/record_form.h"
#include "common/screens.h"
#include "common/session.h"
#include "platform/errors.h"
#include "platform/textfile.h"

namespace common {

namespace {

constexpr char kSaveQuestion[] = "Should Record Be Saved.   [YES / No]";

}  // namespace

void ReportSaveFailure(RecordForm& f, int number) {
  try {
    plat::AppendTextLine("RUXERR.LOG", ErrorLogLine(f.errorPrefix, number));
  } catch (const plat::RuntimeError&) {
    // The message box still tells the user.
  }
  FormMessage(f, "RECORD NOT SAVED  ERROR =" + SignedText(number));
}

FormSaveOutcome FormSaveCheck(RecordForm& f) {
  KeyClick();
  if (!f.changed) return FormSaveOutcome::NothingToSave;
  f.changed = false;
  if (!FormQuestion(f, kSaveQuestion, true)) {
    // The form shows again what the file holds.
    ReadFormRecord(f, f.current);
    return FormSaveOutcome::Declined;
  }
  // Another user's hold or change since it was shown: the edits give way
  // and the stored record is shown again.
  SaveLock update;
  if (!TakeSaveLock(f, update)) {
    f.changed = true;
    return FormSaveOutcome::Failed;
  }
  if (!FormMayWrite(f, f.current, update)) {
    if (!FilesBusy(update)) return FormSaveOutcome::Declined;
    // The files were busy: the edits stay, still to be saved.
    f.changed = true;
    return FormSaveOutcome::Failed;
  }
  const char status = f.record.status();
  if (!IsLiveRecord(f, f.record)) f.record.bytes()[0] = f.spec->newStatus;
  try {
    Record before(*f.spec->layout);
    if (f.afterSave) ReadStoredRecord(f, f.current, before);
    WriteFormRecord(f, f.current, f.record);
    if (f.afterSave) f.afterSave(before);
  } catch (const plat::RuntimeError& error) {
    f.record.bytes()[0] = status;
    f.changed = true;
    update.reset();  // not held while the message waits for its key
    ReportSaveFailure(f, error.number);
    return FormSaveOutcome::Failed;
  }
  return FormSaveOutcome::Saved;
}

}  // namespace common
