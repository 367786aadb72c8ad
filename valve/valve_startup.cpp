// Start-up: configuration, the six open files, the level, the log line,
// the valve number list and the first live record.
#include <filesystem>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "common/session.h"
#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/replacefile.h"
#include "platform/textfile.h"
#include "valve/valve.h"

namespace valve {

namespace {

constexpr char kShellLine[] = "  SHELL to Valve Database At ";

struct OpenFile {
  plat::RecordFile ValveState::*file;
  int directoryEntry;
  const char* name;
  const common::Layout* layout;
};

const OpenFile kOpenFiles[] = {
    {&ValveState::manufacturers, common::kDirManufact, "MANUFACT.LST", &common::kCompanyLayout},
    {&ValveState::vendors, common::kDirVendor, "VENDOR.LST", &common::kCompanyLayout},
    {&ValveState::scheduledTasks, common::kDirTasks, "TASKS.VLV", &common::kScheduledTaskLayout},
    {&ValveState::unscheduledTasks, common::kDirOffplan, "OFFPLAN.VLV",
     &common::kUnscheduledTaskLayout},
    {&ValveState::notes, common::kDirEquip, "NOTES.VLV", &common::kTaskNotesLayout},
};

// A capacity read as a record number: never below 1, so the form always
// has a record to show.
long CapacityOf(const ValveState& s, int entry) {
  const long capacity = s.cfg.capacity(entry);
  return capacity < 1 ? 1 : capacity;
}

void TakeCapacities(ValveState& s) {
  s.manufacturerCapacity = CapacityOf(s, common::kCapManufact);
  s.vendorCapacity = CapacityOf(s, common::kCapVendor);
  s.scheduledTaskCapacity = CapacityOf(s, common::kCapTasks);
  s.unscheduledTaskCapacity = CapacityOf(s, common::kCapOffplan);
  s.valveCapacity = CapacityOf(s, common::kCapValve);
}

// A valve file with a torn last record is refused before anything is
// written to it, so the record can still be mended by hand.
void CheckValveFileSize(const ValveState& s) {
  std::error_code ec;
  const auto size =
      std::filesystem::file_size(plat::HostPath(s.cfg.path(common::kDirValve, kValveFileName)), ec);
  if (!ec && size % common::kValveLayout.length != 0)
    throw plat::RuntimeError(plat::kBadRecordLength, kValveFileName);
}

std::string NumberListName(const ValveState& s) {
  return s.cfg.path(common::kDirValve, kNumberListName);
}

}  // namespace

void OpenValveFile(ValveState& s) {
  s.valves.open(s.cfg.path(common::kDirValve, kValveFileName), common::kValveLayout.length);
}

void ReloadValveCapacity(ValveState& s) {
  common::MasterConfig fresh;
  common::LoadMasterConfig(fresh);
  s.cfg[common::kCapValve] = fresh[common::kCapValve];
  s.valveCapacity = CapacityOf(s, common::kCapValve);
}

void RewriteNumberList(ValveState& s) {
  const std::string name = NumberListName(s);
  // The list is rewritten under its own lock, the one every append takes:
  // a number appended by another valve program meanwhile waits and then
  // goes into the new list, rather than into the replaced one.  The
  // records are read under the lock too, so a valve saved before the
  // append is in the list either way.  A missing list is made first, so
  // there is a file to lock.
  plat::AppendTextLines(name, {});
  plat::UpdateTextFile(name, [&s](const plat::TextContent&) {
    std::vector<std::string> lines;
    common::Record r(common::kValveLayout);
    for (long n = 1; n <= s.valveCapacity; ++n) {
      r.read(s.valves, n);
      if (s.valves.eof()) break;
      if (IsLive(r)) lines.push_back(common::Upper(r.get(kValveNumber)));
    }
    return lines;
  });
}

void AppendNumberList(ValveState& s, const std::string& number) {
  plat::AppendTextLine(NumberListName(s), common::Fit(common::Upper(number), 8));
}

void StartUp(ValveState& s) {
  common::LoadMasterConfig(s.cfg);
  s.attrs = common::ComputeValveAttributes(s.cfg.colours);
  for (const OpenFile& f : kOpenFiles)
    (s.*f.file).open(s.cfg.path(f.directoryEntry, f.name), f.layout->length);
  CheckValveFileSize(s);
  OpenValveFile(s);
  s.level = common::ReadSessionLevel(s.cfg);
  common::AppendUserLog(s.cfg, common::TimedLine(kShellLine));
  TakeCapacities(s);
  FinishNumberChange(s);
  s.field = kFirstFormField;
  RewriteNumberList(s);
  s.menu = ValveMenuTable();
  const long first = FirstLiveRecord(s);
  // An empty valve file shows record 1 blank, so a valve can be added.
  if (first == 0) {
    s.current = 1;
    ReadValve(s, 1);
  } else {
    ReadValve(s, first);
  }
}

}  // namespace valve
