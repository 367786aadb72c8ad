// The save check: asks before a changed record is left, writes it, and
// has a changed valve number carried over.  A save that fails is told to
// the user and the record stays as edited, still to be saved.
#include <string>

#include "common/numbers.h"
#include "common/screens.h"
#include "common/session.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/textfile.h"
#include "ui/screen.h"
#include "ui/window.h"
#include "valve/valve.h"

namespace valve {

namespace {

constexpr char kSaveQuestion[] = "Should Record Be Saved.   [YES / No]";

bool AskSave(ValveState& s) {
  ui::SaveScreen(s.screens[kBoxImage]);
  ui::DrawWindow(20, 21, 3, 40, 78, 2, 2, "", 3);
  ui::PrintAt(kSaveQuestion, 21, 23, 79);
  const plat::KeyString key = ui::WaitKey();
  common::KeyClick();
  ui::RestoreScreen(s.screens[kBoxImage]);
  return !(key == "N" || key == "n");
}

// The number the slot held is carried over when it named a live valve and
// the saved record names another.  A blank number names no valve, and free
// task records hold blanks, so it is never carried, neither from nor to:
// a cleared number leaves the tasks and the history under the old one,
// where typing it again finds them.
bool NumberToCarry(const common::Record& before, const common::Record& after,
                   std::string& oldNumber) {
  if (!IsLive(before)) return false;
  oldNumber = common::TrimRight(before.get(kValveNumber));
  const std::string newNumber = common::TrimRight(after.get(kValveNumber));
  return !oldNumber.empty() && !newNumber.empty() && oldNumber != newNumber;
}

// Refused when another user holds the record or has changed it since it
// was shown: their version is then shown, nothing written.
struct SaveRefused {
  std::string why;
};

void SaveRecord(ValveState& s) {
  // Held over the number carried into the task files too.
  const plat::UpdateLock update;
  if (std::string why = common::SaveRefusal(s.valves, s.held, s.current, update); !why.empty())
    throw SaveRefused{std::move(why)};
  common::Record before(common::kValveLayout);
  before.read(s.valves, s.current);
  s.record.bytes()[0] = 'F';
  NumberChange change;
  if (!NumberToCarry(before, s.record, change.oldNumber)) {
    WriteValve(s, s.current);
    return;
  }
  change.slot = s.current;
  change.record = s.record.bytes();
  change.newNumber = s.record.get(kValveNumber);
  CarryNumberOver(s, change);
  common::RecordSaved(s.held, s.current, change.record);
}

// The record stays as edited, still to be saved, and the error is told
// on the screen and in RUXERR.LOG.
void ReportFailure(ValveState& s, int number, bool numberChanged) {
  s.changed = true;
  s.numberChanged = numberChanged;
  try {
    plat::AppendTextLine("RUXERR.LOG", common::ErrorLogLine(common::kValveErrorPrefix, number));
  } catch (const plat::RuntimeError&) {
    // The message box still tells the user.
  }
  const std::string text = "RECORD NOT SAVED  ERROR =" + common::SignedText(number);
  MessageBox(s, text, 17 + (42 - static_cast<int>(text.size())) / 2);
}

}  // namespace

SaveOutcome RunSaveCheck(ValveState& s) {
  common::KeyClick();
  if (!s.changed) return SaveOutcome::NothingToSave;
  s.changed = false;
  if (!AskSave(s)) {
    s.numberChanged = false;
    return SaveOutcome::Declined;
  }
  const bool numberChanged = s.numberChanged;
  const char status = s.record.status();
  s.numberChanged = false;
  try {
    SaveRecord(s);
  } catch (const SaveRefused& refused) {
    TellRecordRefused(s, refused.why);
    if (refused.why == common::kUpdateBusyText) {
      // Busy only for the moment: the edits stay, still to be saved.
      s.changed = true;
      s.numberChanged = numberChanged;
      return SaveOutcome::Failed;
    }
    ReadValve(s, s.current);
    ShowValveFields(s);
    return SaveOutcome::Failed;
  } catch (const plat::RuntimeError& error) {
    s.record.bytes()[0] = status;
    ReportFailure(s, error.number, numberChanged);
    return SaveOutcome::Failed;
  }
  return SaveOutcome::Saved;
}

void ValveSaveCheck(ValveState& s) {
  RunSaveCheck(s);
}

}  // namespace valve
