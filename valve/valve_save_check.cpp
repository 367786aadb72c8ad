// The save check: asks before a changed record is left, writes it, and
// carries a changed valve number over into the task files and the
// history file's name.  The carry-over is all or nothing: when one of its
// steps fails, every step already taken is put back and the user is told.
#include <string>
#include <utility>
#include <vector>

#include "common/numbers.h"
#include "common/screens.h"
#include "common/session.h"
#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/textfile.h"
#include "ui/screen.h"
#include "ui/window.h"
#include "valve/valve.h"

namespace valve {

namespace {

constexpr char kSaveQuestion[] = "Should Record Be Saved.   [YES / No]";
constexpr int kTaskNumberField = 2;

bool AskSave(ValveState& s) {
  ui::SaveScreen(s.screens[kBoxImage]);
  ui::DrawWindow(20, 21, 3, 40, 78, 2, 2, "", 3);
  ui::PrintAt(kSaveQuestion, 21, 23, 79);
  const plat::KeyString key = ui::WaitKey();
  common::KeyClick();
  ui::RestoreScreen(s.screens[kBoxImage]);
  return !(key == "N" || key == "n");
}

// A record written over, with what it held before.
struct Undo {
  plat::RecordFile* file;
  long number;
  std::string before;
};

// Everything the carry-over has changed so far, put back in reverse.
struct Changes {
  std::vector<Undo> records;
  std::string renamedFrom, renamedTo;

  void putBack() {
    if (!renamedTo.empty()) plat::RenameFile(renamedTo, renamedFrom);
    for (auto it = records.rbegin(); it != records.rend(); ++it)
      it->file->write(it->number, it->before);
  }
};

void Rewrite(Changes& changes, plat::RecordFile& file, long n, const std::string& before,
             const std::string& after) {
  changes.records.push_back({&file, n, before});
  file.write(n, after);
}

// Every task record naming the old number (case as stored, status not
// looked at) gets the new one.
void CarryIntoTasks(Changes& changes, plat::RecordFile& file, const common::Layout& layout,
                    long capacity, const std::string& oldNumber, const std::string& newNumber) {
  common::Record r(layout);
  for (long n = 1; n <= capacity; ++n) {
    r.read(file, n);
    if (file.eof()) break;
    if (common::TrimRight(r.get(kTaskNumberField)) != oldNumber) continue;
    const std::string before = r.bytes();
    r.set(kTaskNumberField, newNumber);
    Rewrite(changes, file, n, before, r.bytes());
  }
}

// The history file takes the new number's name.  A valve that never had
// a history has no file, and nothing is to be renamed.
void CarryIntoHistory(ValveState& s, Changes& changes, const std::string& oldNumber,
                      const std::string& newNumber) {
  const std::string from = HistoryFileName(s, oldNumber);
  const std::string to = HistoryFileName(s, newNumber);
  if (!plat::FileExists(from)) return;
  if (plat::HostPath(from) == plat::HostPath(to)) return;
  s.history.close();
  plat::RenameFile(from, to);
  changes.renamedFrom = from;
  changes.renamedTo = to;
}

// The number the slot held is carried over when it named a live valve and
// the saved record names another.  A blank number names no valve, and free
// task records hold blanks, so it is never carried.
bool NumberToCarry(const common::Record& before, const common::Record& after,
                   std::string& oldNumber) {
  if (!IsLive(before)) return false;
  oldNumber = common::TrimRight(before.get(kValveNumber));
  return !oldNumber.empty() && oldNumber != common::TrimRight(after.get(kValveNumber));
}

// The history file is checked first: a name already taken by another
// history would leave two files for one valve.
void CheckHistoryName(ValveState& s, const std::string& oldNumber, const std::string& newNumber) {
  const std::string from = HistoryFileName(s, oldNumber);
  const std::string to = HistoryFileName(s, newNumber);
  if (plat::FileExists(from) && plat::FileExists(to) && plat::HostPath(from) != plat::HostPath(to))
    throw plat::RuntimeError(plat::kFileAlreadyExists, to);
}

void SaveRecord(ValveState& s) {
  common::Record before(common::kValveLayout);
  before.read(s.valves, s.current);
  s.record.bytes()[0] = 'F';
  std::string oldNumber;
  const bool carry = NumberToCarry(before, s.record, oldNumber);
  const std::string newNumber = s.record.get(kValveNumber);
  if (carry) CheckHistoryName(s, oldNumber, newNumber);
  Changes changes;
  Rewrite(changes, s.valves, s.current, before.bytes(), s.record.bytes());
  if (!carry) return;
  try {
    CarryIntoTasks(changes, s.scheduledTasks, common::kScheduledTaskLayout, s.scheduledTaskCapacity,
                   oldNumber, newNumber);
    CarryIntoTasks(changes, s.unscheduledTasks, common::kUnscheduledTaskLayout,
                   s.unscheduledTaskCapacity, oldNumber, newNumber);
    CarryIntoHistory(s, changes, oldNumber, newNumber);
  } catch (const plat::RuntimeError&) {
    try {
      changes.putBack();
    } catch (const plat::RuntimeError&) {
      // The first failure is the one reported.
    }
    throw;
  }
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
