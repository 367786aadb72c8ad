// The form's file: opening, the one read path and the one write path, the
// live test, the first live record and the unique-number scan.
#include <cstring>
#include <filesystem>

#include "common/numbers.h"
#include "common/record_form.h"
#include "common/session.h"
#include "platform/dosname.h"
#include "platform/errors.h"

namespace common {

namespace {

// A capacity read as a record number: never below 1, so the form always
// has a record to show.
long CapacityOf(const MasterConfig& cfg, int entry) {
  const long capacity = cfg.capacity(entry);
  return capacity < 1 ? 1 : capacity;
}

std::string FormFileName(const RecordForm& f) {
  return f.cfg.path(f.spec->directoryEntry, f.spec->fileName);
}

// A file with a torn last record is refused before anything is written
// to it, so the record can still be mended by hand.
void CheckFileSize(const RecordForm& f) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(plat::HostPath(FormFileName(f)), ec);
  if (!ec && size % f.spec->layout->length != 0)
    throw plat::RuntimeError(plat::kBadRecordLength, f.spec->fileName);
}

}  // namespace

void OpenRecordForm(RecordForm& f) {
  LoadMasterConfig(f.cfg);
  const ValveAttributes a = ComputeValveAttributes(f.cfg.colours);
  f.attrs = {a.windowText, a.highlight, a.edit, a.prompt};
  f.manufacturers.open(f.cfg.path(kDirManufact, "MANUFACT.LST"), kCompanyLayout.length);
  f.vendors.open(f.cfg.path(kDirVendor, "VENDOR.LST"), kCompanyLayout.length);
  CheckFileSize(f);
  f.file.open(FormFileName(f), f.spec->layout->length);
  f.level = ReadSessionLevel(f.cfg);
  AppendUserLog(f.cfg, TimedLine(std::string("  SHELL to ") + f.spec->shellName + " At "));
  f.shellLogged = true;
  f.manufacturerCapacity = f.cfg.capacity(kCapManufact);
  f.vendorCapacity = f.cfg.capacity(kCapVendor);
  f.capacity = CapacityOf(f.cfg, f.spec->capacityEntry);
  f.cursor = 0;
  const long first = FirstLiveRecord(f);
  // An empty file shows record 1 blank, so a record can be added.
  ReadFormRecord(f, first == 0 ? 1 : first);
}

void ReloadFormCapacity(RecordForm& f) {
  MasterConfig fresh;
  LoadMasterConfig(fresh);
  f.cfg[f.spec->capacityEntry] = fresh[f.spec->capacityEntry];
  f.capacity = CapacityOf(f.cfg, f.spec->capacityEntry);
}

void CatchUpFormCapacity(RecordForm& f) {
  const int entry = f.spec->capacityEntry;
  if (CatchUpCapacityEntry(f.cfg, entry, f.capacity)) f.capacity = CapacityOf(f.cfg, entry);
}

void ReopenFormFile(RecordForm& f) {
  // A closed file holds no locks: the record shown is taken anew.
  f.held = {};
  f.file.open(FormFileName(f), f.spec->layout->length);
}

void ReadFormRecord(RecordForm& f, long n) {
  f.current = n;
  f.record.read(f.file, n);
  // A record past the end of the file shows as blanks, not zero bytes.
  if (f.file.eof()) f.record = Record(*f.spec->layout);
  ShowRecord(f.file, f.held, n, f.record.bytes());
}

void HoldFreeFormRecord(RecordForm& f, long n) {
  Record free(*f.spec->layout);
  free.read(f.file, n);
  // Past the end of the file it reads as zero bytes, so a record that
  // another program writes there meanwhile still refuses the save.
  ShowRecord(f.file, f.held, n, free.bytes());
}

bool FormRecordInUse(RecordForm& f) {
  const bool wasLive = IsLiveRecord(f, f.record);
  const RecordHold hold = RetakeRecord(f.file, f.held);
  if (hold == RecordHold::TakenNow) {
    // The other user may have changed it before letting go.
    ReadFormRecord(f, f.current);
    ShowFormValues(f);
    // Deleted meanwhile: what is typed now must not bring it back as a
    // record of blank fields.
    if (wasLive && !IsLiveRecord(f, f.record)) {
      FormMessage(f, kRecordChangedText);
      return true;
    }
  }
  if (hold != RecordHold::OthersHave) return false;
  FormMessage(f, kRecordInUseText);
  return true;
}

bool TakeSaveLock(RecordForm& f, SaveLock& update) {
  try {
    update.emplace();
    return true;
  } catch (const plat::RuntimeError& error) {
    ReportSaveFailure(f, error.number);
    return false;
  }
}

bool FormMayWrite(RecordForm& f, long n, SaveLock& update) {
  if (FilesBusy(update)) {
    // Busy only for the moment: the form is left as it is, edits and all.
    FormMessage(f, kUpdateBusyText);
    return false;
  }
  const std::string why = SaveRefusal(f.file, f.held, n, *update);
  if (why.empty()) return true;
  update.reset();
  FormMessage(f, why);
  f.changed = false;
  ReadFormRecord(f, f.current);
  return false;
}

void ReadStoredRecord(RecordForm& f, long n, Record& r) {
  r.read(f.file, n);
  if (f.file.eof()) r = Record(*f.spec->layout);
}

void WriteFormRecord(RecordForm& f, long n, const Record& r) {
  r.write(f.file, n);
  RecordSaved(f.held, n, r.bytes());
}

bool IsLiveRecord(const RecordForm& f, const Record& r) {
  return r.status() != '\0' && std::strchr(f.spec->liveStatuses, r.status()) != nullptr;
}

long FirstLiveRecord(RecordForm& f) {
  Record r(*f.spec->layout);
  for (long n = 1; n <= f.capacity; ++n) {
    r.read(f.file, n);
    if (f.file.eof()) break;
    if (IsLiveRecord(f, r)) return n;
  }
  return 0;
}

bool NumberTaken(RecordForm& f, const std::string& typed, long except) {
  // A record another user added past the capacity this form started with
  // counts too.
  CatchUpFormCapacity(f);
  const std::string wanted = Upper(TrimRight(typed));
  const int field = f.spec->numberField;
  Record r(*f.spec->layout);
  for (long n = 1; n <= f.capacity; ++n) {
    if (n == except) continue;
    r.read(f.file, n);
    if (f.file.eof()) break;
    if (IsLiveRecord(f, r) && Upper(TrimRight(r.get(field))) == wanted) return true;
  }
  return false;
}

}  // namespace common
