// Notes screen shared by the task and valve editors.
#include "common/notes_screen.h"

#include <cstring>

#include "common/layouts.h"
#include "common/numbers.h"
#include "common/record_lock.h"
#include "common/screens.h"
#include "platform/keys.h"
#include "platform/speaker.h"
#include "platform/updatelock.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace common {

namespace {

constexpr int kFirstNoteField = 4;
constexpr int kFirstNoteRow = 10;
constexpr int kNoteColumn = 3;
constexpr int kViewOnlyRow = 22;
constexpr char kNotesTitle[] = "Hit <ENTER> to Edit Field - Hit ESC to Save & Quit";

bool SameText(const std::string& a, const std::string& b) {
  return Upper(TrimRight(a)) == Upper(TrimRight(b));
}

bool LiveStatus(const NotesOwner& owner, char status) {
  return status != '\0' && std::strchr(owner.liveStatuses, status) != nullptr;
}

// The notes record on the screen: where it is, its lines as shown or
// typed, and its edit lock.  A record that is not yet the owner's (a free
// one, or past the end) is not held: another owner's user may have found
// the same one, and the write looks for a free record afresh.
struct Shown {
  long n = 0;
  Record notes{kTaskNotesLayout};
  HeldRecord held;
  bool fresh = false;  // not yet the owner's record
};

// Record s.n read afresh: held when it is the owner's, else whatever was
// held before is given back.
void ReadShown(plat::RecordFile& file, const NotesOwner& owner, Shown& s) {
  s.notes.read(file, s.n);
  if (file.eof()) s.notes = Record(kTaskNotesLayout);
  s.fresh = !NotesBelongTo(s.notes, owner);
  if (!s.fresh) {
    ShowRecord(file, s.held, s.n, s.notes.bytes());
    return;
  }
  if (s.held.number != 0) file.unlockRecord(s.held.number);
  s.held = {};
}

void Find(plat::RecordFile& file, const NotesOwner& owner, Shown& s) {
  s.n = FindNotesRecord(file, owner);
  ReadShown(file, owner, s);
}

void PrintNoteLine(const Record& notes, int line, int attr) {
  ui::PrintAt(notes.get(kFirstNoteField + line - 1), kFirstNoteRow + line - 1, kNoteColumn, attr);
}

void PrintNoteLines(const Shown& s, int cursor, const NotesColours& colours) {
  for (int line = 1; line <= kNoteLines; ++line)
    PrintNoteLine(s.notes, line, line == cursor ? colours.highlight : colours.windowText);
  const std::string viewOnly = s.held.othersHave ? kRecordInUseText : "";
  std::string row = std::string((77 - viewOnly.size()) / 2, ' ') + viewOnly;
  row.resize(77, ' ');
  ui::PrintAt(row, kViewOnlyRow, 2, colours.windowText);
}

void Tell(const std::string& text) {
  constexpr int kRow = 20, kCol = 17, kWidth = 42;
  plat::speaker().beep();
  plat::ScreenImage under{};
  ui::SaveScreen(under);
  ui::DrawWindow(kRow, kCol, 3, kWidth, 78, 2, 2, "", 3);
  ui::PrintAt(text, kRow + 1, kCol + (kWidth - static_cast<int>(text.size())) / 2, 79);
  ui::WaitKey();
  ui::RestoreScreen(under);
}

// Before an edit: false while another user holds the notes.  When they
// have let go since, the notes are read again, as they left them.
bool MayEdit(plat::RecordFile& file, const NotesOwner& owner, Shown& s, int cursor,
             const NotesColours& colours) {
  if (s.fresh) return true;
  const RecordHold hold = RetakeRecord(file, s.held);
  if (hold == RecordHold::TakenNow) {
    ReadShown(file, owner, s);
    PrintNoteLines(s, cursor, colours);
  }
  if (hold != RecordHold::OthersHave) return true;
  Tell(kRecordInUseText);
  return false;
}

// Writes the notes with the owner's status, number and first line: the
// text that tells why not, or "".  A new notes record goes to the free
// record found now; when another user has begun this owner's notes
// meanwhile, theirs stand.
std::string Store(plat::RecordFile& file, const NotesOwner& owner, Shown& s) {
  const plat::UpdateLock update;
  if (!update.held()) return kUpdateBusyText;
  if (s.fresh) {
    const long n = FindNotesRecord(file, owner);
    Record there(kTaskNotesLayout);
    there.read(file, n);
    if (!file.eof() && NotesBelongTo(there, owner)) return kRecordChangedText;
    s.n = n;
    ShowRecord(file, s.held, n, file.eof() ? std::string() : there.bytes());
  }
  if (std::string refusal = SaveRefusal(file, s.held, s.n, update); !refusal.empty())
    return refusal;
  s.notes.bytes()[0] = owner.status;
  s.notes.set(2, owner.number);
  s.notes.set(3, owner.firstLine);
  s.notes.write(file, s.n);
  RecordSaved(s.held, s.n, s.notes.bytes());
  s.fresh = false;
  return "";
}

// A refused write is told; the notes as stored now are shown, except when
// the files were only busy: then what was typed stays, to be saved again.
bool Saved(plat::RecordFile& file, const NotesOwner& owner, Shown& s, int cursor,
           const NotesColours& colours) {
  const std::string refusal = Store(file, owner, s);
  if (refusal.empty()) return true;
  Tell(refusal);
  if (refusal != kUpdateBusyText) {
    Find(file, owner, s);
    PrintNoteLines(s, cursor, colours);
  }
  return false;
}

}  // namespace

bool NotesBelongTo(const Record& notes, const NotesOwner& owner) {
  return notes.status() == owner.status && SameText(notes.get(2), owner.number) &&
         SameText(notes.get(3), owner.firstLine);
}

long FindNotesRecord(plat::RecordFile& notes, const NotesOwner& owner) {
  Record record(kTaskNotesLayout);
  const long count = notes.recordCount();
  long firstFree = 0;
  for (long n = 1; n <= count; ++n) {
    record.read(notes, n);
    if (NotesBelongTo(record, owner)) return n;
    if (firstFree == 0 && !LiveStatus(owner, record.status())) firstFree = n;
  }
  return firstFree != 0 ? firstFree : count + 1;
}

void EditNotes(plat::RecordFile& file, const NotesOwner& owner, const NotesColours& colours) {
  Shown s;
  // The notes file stays open after the screen: the lock is given back
  // however the screen ends.
  struct LetGo {
    plat::RecordFile& file;
    Shown& s;
    ~LetGo() {
      if (s.held.number != 0) file.unlockRecord(s.held.number);
    }
  } letGo{file, s};
  Find(file, owner, s);

  ui::DrawWindow(7, 1, 17, 79, colours.windowText, 2, 0, kNotesTitle, 3);
  ui::PrintAt(TrimRight(owner.number) + ", " + owner.firstLine, 8, 29, colours.windowText);
  int line = 1;
  PrintNoteLines(s, 0, colours);

  for (;;) {
    PrintNoteLine(s.notes, line, colours.highlight);
    const plat::KeyString key = WaitKeyWithClock(2, 72, colours.windowText);
    if (key == "S" || key == "s") {
      KeyClick();
      if (MayEdit(file, owner, s, line, colours)) Saved(file, owner, s, line, colours);
    } else if (key == plat::Extended(plat::kUp) || key == plat::Extended(plat::kDown)) {
      KeyClick();
      PrintNoteLine(s.notes, line, colours.windowText);
      const bool up = key == plat::Extended(plat::kUp);
      line = up ? (line == 1 ? kNoteLines : line - 1) : (line == kNoteLines ? 1 : line + 1);
    } else if (key == "\r") {
      KeyClick();
      if (!MayEdit(file, owner, s, line, colours)) continue;
      std::string text = s.notes.get(kFirstNoteField + line - 1);
      int exitKey = 0;
      ui::EditField(text, kFirstNoteRow + line - 1, kNoteColumn, colours.edit, 0, exitKey);
      s.notes.set(kFirstNoteField + line - 1, text);
    } else if (key == "\x1B") {
      KeyClick();
      // Viewed only (every edit was refused): nothing of this user's to
      // write, and the stored notes may be newer than the ones shown.
      if (s.held.othersHave) return;
      if (Saved(file, owner, s, line, colours)) return;
    }
  }
}

}  // namespace common
