// Adding an entry: the first free slot, fields 3 to 8 typed in turn, the
// scheduled / unscheduled question.
#include <string>

#include "common/history_log.h"
#include "common/numbers.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace common {

namespace {

constexpr char kQuestion[] = "(S)cheduled or (U)nscheduled Maintenance";

int AddMode(const HistoryLog& h, int field) {
  return h.form->addModes[field - kFirstHistoryFormField];
}

// The first slot not in use from entry 1, or the one after the last.
long FreeSlot(HistoryLog& h, Record& slot) {
  for (long n = 1;; ++n) {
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

}  // namespace

void AddHistoryEntry(HistoryLog& h) {
  if (!OpenHistory(h)) return;
  Record entry(kValveHistoryLayout);
  const long slot = FreeSlot(h, entry);
  if (slot > kMaxHistoryEntries) {
    HistoryMessage("HISTORY IS FULL: " + std::to_string(kMaxHistoryEntries) + " ENTRIES");
    return;
  }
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
  entry.write(*h.file, slot);
  h.file->close();
  ui::RestoreScreen(*h.formImage);
}

}  // namespace common
