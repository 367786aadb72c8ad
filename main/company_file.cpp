// MANUFACT.LST and VENDOR.LST: 200-byte records, "F" in use, "T" free.
#include <algorithm>

#include "common/config.h"
#include "common/numbers.h"
#include "main/company.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/speaker.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace rux {

namespace {

constexpr int kRuxConfigLines = 35;

const CompanyList kManufacturers{"1",        "MANUFACTURER LISTINGS", "MANUFACTURER",
                                 "MANUFACT", common::kDirManufact,    common::kCapManufact};
const CompanyList kVendors{"2",      "VENDOR LISTINGS",  "VENDOR",
                           "VENDOR", common::kDirVendor, common::kCapVendor};

// The capacity entry follows the record numbers the editor writes, so a
// record added or saved past it stays within the list.
// Another user's editor may have raised it further since this program
// read it: then the larger stays.
void RaiseCapacityTo(CompanyEditorState& e, long n) {
  common::MasterConfig& cfg = e.rux.cfg;
  const int entry = e.list->capacityEntry;
  long raised = n;
  common::UpdateMasterConfig(cfg, kRuxConfigLines, [&](common::ConfigEntries& onDisk) {
    if (onDisk[entry] != cfg.stored[entry])
      raised = std::max(n, common::RoundHalfEven(common::LeadingNumber(onDisk[entry])));
    onDisk[entry] = common::SignedText(raised);
    for (int other = 1; other <= common::kLastEntry; ++other)
      if (other != entry && cfg.entry[other] != cfg.stored[other]) onDisk[other] = cfg.entry[other];
  });
  cfg[entry] = common::SignedText(raised);
  cfg.stored = cfg.entry;
  e.capacity = raised;
}

// A read past the end gives zero bytes; the form shows such a record as
// blank fields, and a later save must not store the zero bytes.
void BlankFieldsPastEnd(common::Record& r) {
  std::fill(r.bytes().begin() + 1, r.bytes().end(), ' ');
}

// A free record that another user's add holds while its entries are
// typed is theirs.
bool TakenByOther(CompanyEditorState& e, long n) {
  return e.file.recordLockedByOther(n);
}

// The first free record up to capacity plus 1; 0 when there is none
// before the end of the file.
long FirstFreeRecord(CompanyEditorState& e) {
  for (long n = 1; n <= e.capacity + 1; ++n) {
    ReadCompanyRecord(e, n);
    if (e.lastReadPastEnd) return 0;
    if (e.record.status() == 'T' && !TakenByOther(e, n)) return n;
  }
  return 0;
}

long FirstUnusedRecordFrom(CompanyEditorState& e, long from) {
  for (long n = from;; ++n) {
    ReadCompanyRecord(e, n);
    if (!IsUsed(e) && !TakenByOther(e, n)) return n;
  }
}

}  // namespace

// The message box of the save prompt's size and place, one key.
void TellCompanyRefusal(CompanyEditorState& e, const std::string& text) {
  plat::ScreenImage& image = e.rux.screens[2];
  ui::SaveScreen(image);
  plat::speaker().beep();
  ui::DrawWindow(15, 13, 3, 56, 78, 2, 2, "", 3);
  ui::PrintAt(text, 16, 15 + (52 - static_cast<int>(text.size())) / 2, 79);
  ui::WaitKey();
  ui::RestoreScreen(image);
}

const CompanyList& CompanyListFor(const std::string& selector) {
  return selector == kVendors.selector ? kVendors : kManufacturers;
}

const CompanyList& OtherCompanyList(const CompanyList& list) {
  return &list == &kVendors ? kManufacturers : kVendors;
}

std::string CompanyDirectory(const CompanyEditorState& e) {
  return e.directory;
}

std::string CompanyFilePath(const CompanyEditorState& e) {
  return CompanyDirectory(e) + e.list->fileName + ".LST";
}

void OpenCompanyFile(CompanyEditorState& e) {
  e.directory = e.rux.cfg[e.list->directoryEntry];
  // Closing the file gives back its locks.
  e.held = {};
  if (e.file.isOpen()) e.file.close();
  e.file.open(CompanyFilePath(e), kCompanyRecordLength);
}

void ReadCompanyRecord(CompanyEditorState& e, long n) {
  e.record.read(e.file, n);
  e.lastReadPastEnd = e.file.eof();
  if (e.lastReadPastEnd) BlankFieldsPastEnd(e.record);
}

// Once written, the record in the buffer is in the file, whatever the
// read that filled the buffer found.
void WriteCompanyRecord(CompanyEditorState& e, long n) {
  e.record.write(e.file, n);
  e.lastReadPastEnd = false;
  common::RecordSaved(e.held, n, e.record.bytes());
}

bool MayWriteCompanyRecord(CompanyEditorState& e, long n, common::SaveLock& update) {
  if (common::FilesBusy(update)) {
    // Busy only for the moment: the form is left as it is, edits and all.
    TellCompanyRefusal(e, common::kUpdateBusyText);
    return false;
  }
  const std::string why = common::SaveRefusal(e.file, e.held, n, *update);
  if (why.empty()) return true;
  // Given back first: no other program's save waits while the user reads.
  update.reset();
  TellCompanyRefusal(e, why);
  e.changed = false;
  ReadCompanyRecord(e, e.current);
  // Shown afresh, its lock taken again; the free record of a refused add
  // is given back.
  if (e.held.number != 0) e.file.unlockRecord(e.held.number);
  e.held = {};
  return false;
}

bool WriteUsedCompanyRecord(CompanyEditorState& e, long n) {
  common::SaveLock update(std::in_place);
  if (!MayWriteCompanyRecord(e, n, update)) {
    // The files were busy: the buffer is still to be saved.
    if (common::FilesBusy(update)) e.changed = true;
    return false;
  }
  e.record.bytes()[0] = 'F';
  WriteCompanyRecord(e, n);
  if (n > e.capacity) RaiseCapacityTo(e, n);
  return true;
}

void HoldShownCompanyRecord(CompanyEditorState& e) {
  if (e.changed || e.held.number == e.current || e.current < 1) return;
  common::ShowRecord(e.file, e.held, e.current, e.record.bytes());
}

bool OthersHaveCompanyRecord(CompanyEditorState& e) {
  if (e.held.number != e.current) return false;
  const bool wasUsed = IsUsed(e);
  const common::RecordHold hold = common::RetakeRecord(e.file, e.held);
  if (hold == common::RecordHold::TakenNow) {
    // The other user may have changed it before letting go.
    ReadCompanyRecord(e, e.current);
    e.held.asRead = e.record.bytes();
    ShowCompanyValues(e);
    // Deleted meanwhile: what is typed now must not bring it back as a
    // company of blank fields.
    if (wasUsed && !IsUsed(e)) {
      TellCompanyRefusal(e, common::kRecordChangedText);
      return true;
    }
  }
  if (hold != common::RecordHold::OthersHave) return false;
  TellCompanyRefusal(e, common::kRecordInUseText);
  return true;
}

long CompanyCapacity(const CompanyEditorState& e) {
  const long capacity = e.rux.cfg.capacity(e.list->capacityEntry);
  if (capacity > kMaxCompanyCapacity)
    throw plat::RuntimeError(plat::kIllegalFunctionCall, "capacity out of range");
  return std::max(0L, capacity);
}

void CatchUpCompanyCapacity(CompanyEditorState& e) {
  if (common::CatchUpCapacityEntry(e.rux.cfg, e.list->capacityEntry, e.capacity))
    e.capacity = CompanyCapacity(e);
}

bool IsUsed(const CompanyEditorState& e) {
  return e.record.status() == 'F' && !e.lastReadPastEnd;
}

// Past the end of the file no record is in use, so the scans stop there.
void GoToFirstUsedRecord(CompanyEditorState& e) {
  for (long n = 1; n <= e.capacity; ++n) {
    ReadCompanyRecord(e, n);
    if (e.lastReadPastEnd) break;
    if (IsUsed(e)) {
      e.current = n;
      return;
    }
  }
  e.current = e.capacity + 1;
}

// The capacity is raised only when the new record is written (an Add
// left blank writes nothing, and must not leave the capacity claiming a
// record that is not there).
long FindFreeRecord(CompanyEditorState& e) {
  const long found = FirstFreeRecord(e);
  // No free record: capacity plus 1, or the first record after it that
  // is not in use, so that no company is written over.
  const long n = found != 0 ? found : FirstUnusedRecordFrom(e, e.capacity + 1);
  // Held while the entries are typed, so another user's add at the same
  // moment takes another record.
  ReadCompanyRecord(e, n);
  // Past the end of the file the bytes are not those of any record
  // written there, so one that another program writes meanwhile still
  // refuses the save.
  common::ShowRecord(e.file, e.held, n, e.record.bytes());
  return n;
}

}  // namespace rux
