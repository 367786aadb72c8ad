// Edit and view: one entry at a time on the entry form, paged with PgUp
// and PgDn; in edit mode the fields are edited in place and the status
// set with S and U.
#include <string>

#include "common/history_log.h"
#include "common/levels.h"
#include "common/numbers.h"
#include "common/screens.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "platform/updatelock.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace common {

namespace {

using plat::Extended;

constexpr int kAnyText = 0;
constexpr int kNumeric = 7;
constexpr char kScheduled[] = "[S/U] (S)cheduled Maintenance  ";
constexpr char kUnscheduled[] = "[S/U] (U)nscheduled Maintenance";

struct Browse {
  HistoryLog& h;
  bool edit;
  HistoryCursor c;
  int field = kFirstHistoryFormField;
  double idleStart = 0;
};

int EditMode(const HistoryLog& h, int field) {
  return h.form->editModes[field - kFirstHistoryFormField];
}

void ReadEntry(HistoryLog& h, HistoryCursor& c) {
  c.entry.read(*h.file, c.current);
}

// The entry shown, as stored now, and in edit mode its edit lock.
void ShowStoredEntry(Browse& b) {
  ReadEntry(b.h, b.c);
  if (b.edit) ShowRecord(*b.h.file, b.c.held, b.c.current, b.c.entry.bytes());
  ShowHistoryFields(b.c.entry);
}

// Another user editing the entry shown: this one may only view it.  When
// they have let go since, the entry is read again (they may have changed
// it) and is this user's to edit.
bool OthersHaveEntry(Browse& b) {
  const RecordHold hold = RetakeRecord(*b.h.file, b.c.held);
  if (hold == RecordHold::TakenNow) ShowStoredEntry(b);
  if (hold != RecordHold::OthersHave) return false;
  HistoryMessage(kRecordInUseText);
  return true;
}

// Writes the entry unless another user has it or has changed it since it
// was shown; then their entry is shown instead.  True when written.
bool Write(Browse& b) {
  std::string refusal;
  {
    const plat::UpdateLock update;
    refusal = SaveRefusal(*b.h.file, b.c.held, b.c.current, update);
    if (refusal.empty()) {
      b.c.entry.write(*b.h.file, b.c.current);
      RecordSaved(b.c.held, b.c.current, b.c.entry.bytes());
      return true;
    }
  }
  HistoryMessage(refusal);
  ShowStoredEntry(b);
  return false;
}

void ShowField(const Browse& b, int attr) {
  ui::PrintAt(b.c.entry.get(b.field), HistoryFieldRow(b.field), kHistoryValueColumn, attr);
}

bool FirstLiveEntry(Browse& b) {
  for (long n = 1;; ++n) {
    b.c.current = n;
    ReadEntry(b.h, b.c);
    if (b.h.file->eof()) return false;
    if (IsLiveEntry(b.c.entry)) return true;
  }
}

void Display(Browse& b) {
  if (b.edit) ShowRecord(*b.h.file, b.c.held, b.c.current, b.c.entry.bytes());
  ShowHistoryFields(b.c.entry);
  if (b.edit) ui::DrawWindow(20, 20, 3, 42, kHistoryLabelAttr, 2, 2, "Hit <ENTER> to Edit", 2);
  b.idleStart = plat::clock().seconds();
}

void ShowStatusLine(const Browse& b) {
  const char status = b.c.entry.status();
  if (status == 'F' || status == 'S') ui::PrintAt(kScheduled, 21, 25, b.h.prompt);
  if (status == 'U') ui::PrintAt(kUnscheduled, 21, 25, b.h.prompt);
}

void SetStatus(Browse& b, char status) {
  KeyClick();
  if (OthersHaveEntry(b)) return;
  b.c.entry.bytes()[0] = status;
  Write(b);
}

void MoveField(Browse& b, int by) {
  KeyClick();
  ShowField(b, kHistoryFormAttr);
  b.field += by;
  if (b.field > kLastHistoryFormField) b.field = kFirstHistoryFormField;
  if (b.field < kFirstHistoryFormField) b.field = kLastHistoryFormField;
}

void EditCurrentField(Browse& b) {
  KeyClick();
  if (OthersHaveEntry(b)) return;
  std::string text = b.c.entry.get(b.field);
  int exitKey = 0;
  ui::EditField(text, HistoryFieldRow(b.field), kHistoryValueColumn, kHistoryEditAttr,
                EditMode(b.h, b.field), exitKey);
  b.c.entry.set(b.field, text);
  Write(b);
}

void DeleteEntry(Browse& b) {
  KeyClick();
  if (OthersHaveEntry(b)) return;
  b.c.entry.bytes()[0] = 'T';
  for (int f = kHistoryOwner; f <= kLastHistoryFormField; ++f) b.c.entry.set(f, "");
  if (!Write(b)) return;
  HistoryPrevious(b.h, b.c);
  Display(b);
}

// The keys of edit mode; true when the key was one of them.
bool EditKey(Browse& b, const plat::KeyString& key) {
  if (key == "S" || key == "s") {
    SetStatus(b, 'S');
  } else if (key == "U" || key == "u") {
    SetStatus(b, 'U');
  } else if (key == Extended(plat::kDel)) {
    if (b.h.level >= kDeleteLevel) DeleteEntry(b);
  } else if (key == Extended(plat::kDown)) {
    MoveField(b, +1);
  } else if (key == Extended(plat::kUp)) {
    MoveField(b, -1);
  } else if (key == "\r") {
    EditCurrentField(b);
  } else {
    return false;
  }
  return true;
}

enum class After { Stay, Leave };

After MovementKey(Browse& b, const plat::KeyString& key) {
  struct Move {
    int scan;
    long step;
    void (*move)(HistoryLog&, HistoryCursor&);
  };
  static const Move kMoves[] = {
      {plat::kPgDn, 1, HistoryNext},
      {plat::kCtrlPgDn, 10, HistoryNext},
      {plat::kPgUp, 1, HistoryPrevious},
      {plat::kCtrlPgUp, 10, HistoryPrevious},
  };
  if (key == "\x1B") {
    KeyClick();
    ui::RestoreScreen(*b.h.formImage);
    return After::Leave;
  }
  for (const Move& m : kMoves) {
    if (key != Extended(m.scan)) continue;
    *b.h.step = m.step;
    m.move(b.h, b.c);
    Display(b);
  }
  return After::Stay;
}

}  // namespace

void HistoryPrevious(HistoryLog& h, HistoryCursor& c) {
  KeyClick();
  for (;;) {
    c.current = std::max(1L, c.current - *h.step);
    ReadEntry(h, c);
    if (c.current == 1 || c.entry.status() != 'T') return;
  }
}

void HistoryNext(HistoryLog& h, HistoryCursor& c) {
  KeyClick();
  Record next(kValveHistoryLayout);
  for (long n = c.current + 1;; ++n) {
    next.read(*h.file, n);
    if (h.file->eof()) break;
    if (IsLiveEntry(next)) {
      c.current = n;
      c.entry = next;
      return;
    }
  }
  ReadEntry(h, c);
}

void BrowseHistory(HistoryLog& h, bool edit) {
  if (!OpenHistory(h)) return;
  ui::RestoreScreen(*h.formImage);
  DrawHistoryForm(HistoryFormTitle(h), *h.form);
  Browse b{h, edit, {}};
  for (;;) {
    b.field = kFirstHistoryFormField;
    if (!FirstLiveEntry(b)) return;
    Display(b);
    for (;;) {
      const plat::KeyString key = ui::InKey();
      if (edit) {
        ShowStatusLine(b);
        ShowField(b, kHistoryEditAttr);
        if (EditKey(b, key)) continue;
      }
      ShowClock(2, 72, h.windowText);
      if (SecondsSince(b.idleStart) > kIdleSeconds) break;
      if (MovementKey(b, key) == After::Leave) return;
    }
    ScreenSaver(*h.cfg);
    DrawHistoryForm(HistoryFormTitle(h), *h.form);
  }
}

}  // namespace common
