// Carrying a changed valve number over: the valve record, the task records
// of TASKS.VLV and OFFPLAN.VLV that name the old number, and the history
// file's name.  The change spans four files, so it is applied completely
// or not at all:
// - a run-time error half way puts back every step already taken;
// - a journal written before the first step names the change, so a run
//   that was killed half way is finished by the next start-up (or the
//   next carry, whichever comes first).
// Every step can be applied again without harm.
#include <string>
#include <vector>

#include "common/numbers.h"
#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/replacefile.h"
#include "platform/textfile.h"
#include "platform/updatelock.h"
#include "valve/valve.h"

namespace valve {

namespace {

constexpr int kTaskNumberField = 2;
constexpr char kHexDigits[] = "0123456789ABCDEF";

// A record written over, with what it held before.
struct Undo {
  plat::RecordFile* file;
  long number;
  std::string before;
};

// Everything changed so far, put back in reverse.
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
                    long capacity, const NumberChange& change) {
  const std::string oldNumber = common::TrimRight(change.oldNumber);
  common::Record r(layout);
  for (long n = 1; n <= capacity; ++n) {
    r.read(file, n);
    if (file.eof()) break;
    if (common::TrimRight(r.get(kTaskNumberField)) != oldNumber) continue;
    const std::string before = r.bytes();
    r.set(kTaskNumberField, change.newNumber);
    Rewrite(changes, file, n, before, r.bytes());
  }
}

bool SameFile(const std::string& a, const std::string& b) {
  return plat::HostPath(a) == plat::HostPath(b);
}

// The history file takes the new number's name.  A valve that never had a
// history has no file, and one already renamed has nothing left to do.
void CarryIntoHistory(ValveState& s, Changes& changes, const NumberChange& change) {
  const std::string from = HistoryFileName(s, change.oldNumber);
  const std::string to = HistoryFileName(s, change.newNumber);
  if (!plat::FileExists(from) || SameFile(from, to)) return;
  s.history.close();
  plat::RenameFile(from, to);
  changes.renamedFrom = from;
  changes.renamedTo = to;
}

void Apply(ValveState& s, Changes& changes, const NumberChange& change) {
  common::Record before(common::kValveLayout);
  before.read(s.valves, change.slot);
  Rewrite(changes, s.valves, change.slot, before.bytes(), change.record);
  CarryIntoTasks(changes, s.scheduledTasks, common::kScheduledTaskLayout, s.scheduledTaskCapacity,
                 change);
  CarryIntoTasks(changes, s.unscheduledTasks, common::kUnscheduledTaskLayout,
                 s.unscheduledTaskCapacity, change);
  CarryIntoHistory(s, changes, change);
}

std::string JournalName(const ValveState& s) {
  return s.cfg.path(common::kDirValve, kNumberChangeJournal);
}

// The record travels as hexadecimal text: it may hold any byte.
std::string Hex(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    out += kHexDigits[c >> 4];
    out += kHexDigits[c & 15];
  }
  return out;
}

int HexValue(char c) {
  const std::string digits = kHexDigits;
  const size_t at = digits.find(c);
  if (at == std::string::npos) throw plat::RuntimeError(plat::kBadFileNameOrNumber, "journal");
  return static_cast<int>(at);
}

std::string Unhex(const std::string& text) {
  std::string out;
  for (size_t i = 0; i + 1 < text.size(); i += 2)
    out += static_cast<char>(HexValue(text[i]) * 16 + HexValue(text[i + 1]));
  return out;
}

void WriteJournal(const ValveState& s, const NumberChange& change) {
  const std::string text = std::to_string(change.slot) + "\r\n" + change.oldNumber + "\r\n" +
                           change.newNumber + "\r\n" + Hex(change.record) + "\r\n";
  const std::string name = JournalName(s);
  const int err =
      plat::ReplaceFile(plat::HostPath(name), [&](int fd) { return plat::WriteAll(fd, text); });
  if (err != 0) plat::ThrowErrno(err, name);
}

// A journal that cannot be read whole names no change the program could
// finish; it is left for the error report.
NumberChange ReadJournal(const ValveState& s) {
  const std::vector<std::string> lines = plat::ReadTextLines(JournalName(s));
  if (lines.size() < 4) throw plat::RuntimeError(plat::kInputPastEnd, kNumberChangeJournal);
  NumberChange change;
  change.slot = static_cast<long>(common::LeadingNumber(lines[0]));
  change.oldNumber = lines[1];
  change.newNumber = lines[2];
  change.record = Unhex(lines[3]);
  if (change.slot < 1 || change.record.size() != static_cast<size_t>(common::kValveLayout.length))
    throw plat::RuntimeError(plat::kBadRecordLength, kNumberChangeJournal);
  return change;
}

// A journal there while this program holds the update lock was left by a
// run that died half way (a carry under way holds the lock): its change is
// finished before anything else is written.
void FinishLeftJournal(ValveState& s) {
  if (!plat::FileExists(JournalName(s))) return;
  const NumberChange change = ReadJournal(s);
  Changes changes;
  Apply(s, changes, change);
  plat::RemoveFile(JournalName(s));
}

}  // namespace

void CheckHistoryName(const ValveState& s, const NumberChange& change) {
  const std::string from = HistoryFileName(s, change.oldNumber);
  const std::string to = HistoryFileName(s, change.newNumber);
  if (plat::FileExists(from) && plat::FileExists(to) && !SameFile(from, to))
    throw plat::RuntimeError(plat::kFileAlreadyExists, to);
}

void CarryNumberOver(ValveState& s, const NumberChange& change) {
  // The journal is one file per valve directory: carries run one at a
  // time (the save already holds the lock; taking it again is free).
  const plat::UpdateLock update;
  if (!update.held())
    throw plat::RuntimeError(plat::kPermissionDenied, "number change: files busy");
  FinishLeftJournal(s);
  CheckHistoryName(s, change);
  WriteJournal(s, change);
  Changes changes;
  try {
    Apply(s, changes, change);
  } catch (const plat::RuntimeError&) {
    try {
      changes.putBack();
      plat::RemoveFile(JournalName(s));
    } catch (const plat::RuntimeError&) {
      // The first failure is the one reported; the journal, if still
      // there, has the change finished at the next start.
    }
    throw;
  }
  plat::RemoveFile(JournalName(s));
}

void FinishNumberChange(ValveState& s) {
  if (!plat::FileExists(JournalName(s))) return;
  // While another program holds the lock the journal may be its carry,
  // still running: only one found under the lock is finished.  One kept
  // busy past the wait is left for a later start.
  const plat::UpdateLock update;
  if (update.held()) FinishLeftJournal(s);
}

}  // namespace valve
