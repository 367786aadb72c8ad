// Adding an entry: the first free slot, fields 3 to 8 typed in turn, the
// scheduled / unscheduled question.
#include <string>

#include "common/history_log.h"
#include "common/numbers.h"
#include "platform/updatelock.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace common {

namespace {

constexpr char kQuestion[] = "(S)cheduled or (U)nscheduled Maintenance";

int AddMode(const HistoryLog& h, int field) {
  return h.form->addModes[field - kFirstHistoryFormField];
}

// The first slot not in use from entry `from`, or the one after the last.
long FreeSlot(HistoryLog& h, Record& slot, long from = 1) {
  for (long n = from;; ++n) {
    slot.read(*h.file, n);
    if (h.file->eof()) {
      slot = Record(kValveHistoryLayout);
      return n;
    }
    if (!IsLiveEntry(slot)) return n;
  }
}

// An answer other than S or U still keeps what was typed: the entry is
// one "without that distinction".
char StatusFor(const plat::KeyString& key) {
  if (key == "S" || key == "s") return 'S';
  if (key == "U" || key == "u") return 'U';
  return 'F';
}

std::string FullText() {
  return "HISTORY IS FULL: " + std::to_string(kMaxHistoryEntries) + " ENTRIES";
}

// Writes the typed entry into the slot chosen before the typing, or, when
// a posting or another user's add has filled that one since, into the
// next free slot: checked and written under the update lock, which every
// writer of new entries holds.  Field 9 and the bytes after the fields
// stay as the slot written held them.  The text that tells why nothing
// was written, or "".
std::string WriteNewEntry(HistoryLog& h, HeldRecord& held, long slot, const Record& typed) {
  const plat::UpdateLock update;
  Record stored(kValveHistoryLayout);
  for (;;) {
    if (slot > kMaxHistoryEntries) return FullText();
    const std::string refusal = SaveRefusal(*h.file, held, slot, update);
    if (refusal.empty()) break;
    if (refusal == kUpdateBusyText) return refusal;
    slot = FreeSlot(h, stored, slot + 1);
  }
  stored.read(*h.file, slot);
  if (h.file->eof()) stored = Record(kValveHistoryLayout);
  for (int f = kHistoryStatus; f <= kLastCopiedHistoryField; ++f) stored.set(f, typed.get(f));
  stored.write(*h.file, slot);
  return "";
}

}  // namespace

void AddHistoryEntry(HistoryLog& h) {
  if (!OpenHistory(h)) return;
  Record entry(kValveHistoryLayout);
  const long slot = FreeSlot(h, entry);
  if (slot > kMaxHistoryEntries) {
    HistoryMessage(FullText());
    return;
  }
  // Held while the entry is typed, so another user's add goes elsewhere.
  HeldRecord held;
  ShowRecord(*h.file, held, slot, entry.bytes());
  ui::RestoreScreen(*h.formImage);
  DrawHistoryForm(TrimRight(h.number), *h.form);
  for (int f = kFirstHistoryFormField; f <= kLastHistoryFormField; ++f) {
    std::string text = entry.get(f);
    int exitKey = 0;
    ui::EditField(text, HistoryFieldRow(f), kHistoryValueColumn, kHistoryEditAttr, AddMode(h, f),
                  exitKey);
    entry.set(f, text);
    ui::PrintAt(entry.get(f), HistoryFieldRow(f), kHistoryValueColumn, kHistoryFormAttr);
  }
  ui::DrawWindow(20, 20, 3, 42, kHistoryLabelAttr, 2, 2, "", 3);
  ui::PrintAt(kQuestion, 21, 21, h.prompt);
  entry.bytes()[0] = StatusFor(ui::WaitKey());
  entry.set(kHistoryOwner,
            h.form->ownerWithDescription ? HistoryFormTitle(h) : Upper(TrimRight(h.number)));
  const std::string refusal = WriteNewEntry(h, held, slot, entry);
  h.file->close();
  if (!refusal.empty()) HistoryMessage(refusal);
  ui::RestoreScreen(*h.formImage);
}

}  // namespace common
