// The record files of the program, opened at start in a fixed order and
// kept open while it runs; reads and writes of the task file.
#include <string>

#include "common/config.h"
#include "common/layouts.h"
#include "offplan/offplan.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace offplan {

namespace {

std::string WithExtension(const char* base, const OffplanState& s) {
  return std::string(base) + "." + s.mode->extension;
}

// What another user's hold or change refuses, in the place of the
// look-up's message box but wide enough for the longer texts; the screen
// under it comes back after the key.
void TellRefusal(OffplanState& s, const std::string& text) {
  const int width = static_cast<int>(text.size()) + 10;
  const int column = 40 - width / 2;
  plat::ScreenImage under;
  ui::SaveScreen(under);
  ui::DrawWindow(18, column, 3, width, 79, 2, 2, "", 2);
  ui::PrintAt(text, 19, column + 5, s.attrs.prompt);
  ui::WaitKey();
  ui::RestoreScreen(under);
}

}  // namespace

std::string TaskFileName(const OffplanState& s) {
  return s.cfg.path(common::kDirOffplan, WithExtension("OFFPLAN", s));
}

std::string NotesFileName(const OffplanState& s) {
  return s.cfg.path(common::kDirEquip, WithExtension("NOTES", s));
}

void OpenTaskFiles(OffplanState& s) {
  TaskFiles& f = s.files;
  const common::MasterConfig& c = s.cfg;
  f.manufact.open(c.path(common::kDirManufact, "MANUFACT.LST"), common::kCompanyLayout.length);
  f.vendor.open(c.path(common::kDirVendor, "VENDOR.LST"), common::kCompanyLayout.length);
  f.parts.open(c.path(common::kDirParts, "PARTS.LST"), common::kPartLayout.length);
  f.equipment.open(c.path(common::kDirEquip, "EQUIP.LST"), common::kEquipmentLayout.length);
  f.scheduled.open(c.path(common::kDirTasks, WithExtension("TASKS", s)),
                   common::kScheduledTaskLayout.length);
  f.tasks.open(TaskFileName(s), common::kUnscheduledTaskLayout.length);
  f.work.open(c.path(common::kDirWork, "USWORK.LST"), common::kWorkOrderLayout.length);
  f.valves.open(c.path(common::kDirValve, "VALVE.LST"), common::kValveLayout.length);
  f.labour.open("LABOR.LST", common::kLabourLayout.length);
  f.notes.open(NotesFileName(s), common::kTaskNotesLayout.length);
}

void ReopenTaskFile(OffplanState& s) {
  s.files.tasks.close();
  s.held = {};  // a closed file holds no locks
  s.files.tasks.open(TaskFileName(s), common::kUnscheduledTaskLayout.length);
}

void CloseTaskFiles(OffplanState& s) {
  TaskFiles& f = s.files;
  for (plat::RecordFile* file : {&f.manufact, &f.vendor, &f.parts, &f.equipment, &f.scheduled,
                                 &f.tasks, &f.work, &f.valves, &f.labour, &f.notes})
    file->close();
}

long TaskCapacity(const OffplanState& s) {
  return s.cfg.capacity(common::kCapOffplan);
}

void CatchUpTaskCapacity(OffplanState& s) {
  common::CatchUpCapacityEntry(s.cfg, common::kCapOffplan, TaskCapacity(s));
}

// A record past the end of the file is shown, and if saved written, as
// blanks rather than zero bytes; it is still not in use.
void ReadTaskRecord(OffplanState& s, long n) {
  s.record.read(s.files.tasks, n);
  s.lastReadPastEnd = s.files.tasks.eof();
  if (s.lastReadPastEnd) s.record = common::Record(common::kUnscheduledTaskLayout);
  common::ShowRecord(s.files.tasks, s.held, n, s.record.bytes());
}

void WriteTaskRecord(OffplanState& s, long n) {
  s.record.write(s.files.tasks, n);
  common::RecordSaved(s.held, n, s.record.bytes());
}

bool TaskRecordInUse(OffplanState& s) {
  const bool wasInUse = TaskInUse(s);
  const common::RecordHold hold = common::RetakeRecord(s.files.tasks, s.held);
  if (hold == common::RecordHold::TakenNow) {
    // The other user may have changed it before letting go.
    ReadTaskRecord(s, s.current);
    FormRedraw(s);
    // Deleted meanwhile: what is typed now must not land in a free record.
    if (wasInUse && !TaskInUse(s)) {
      TellRefusal(s, common::kRecordChangedText);
      return true;
    }
  }
  if (hold != common::RecordHold::OthersHave) return false;
  TellRefusal(s, common::kRecordInUseText);
  return true;
}

bool MayWriteTask(OffplanState& s, long n, common::SaveLock& update) {
  if (common::FilesBusy(update)) {
    // Busy only for the moment: the form is left as it is, edits and all.
    TellRefusal(s, common::kUpdateBusyText);
    return false;
  }
  const std::string why = common::SaveRefusal(s.files.tasks, s.held, n, *update);
  if (why.empty()) return true;
  update.reset();
  TellRefusal(s, why);
  s.changed = false;
  ReadTaskRecord(s, s.current);
  return false;
}

bool TaskInUse(const OffplanState& s) {
  return s.record.status() == 'F';
}

}  // namespace offplan
