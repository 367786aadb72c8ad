// Notes screen shared by the task and valve editors.
#include "common/notes_screen.h"

#include "common/layouts.h"
#include "common/numbers.h"
#include "common/screens.h"
#include "platform/keys.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace common {

namespace {

constexpr int kFirstNoteField = 4;
constexpr int kFirstNoteRow = 10;
constexpr int kNoteColumn = 3;
constexpr char kNotesTitle[] = "Hit <ENTER> to Edit Field - Hit ESC to Save & Quit";

bool SameText(const std::string& a, const std::string& b) {
  return Upper(TrimRight(a)) == Upper(TrimRight(b));
}

void Store(plat::RecordFile& file, long n, Record& notes, const NotesOwner& owner) {
  notes.bytes()[0] = owner.status;
  notes.set(2, owner.number);
  notes.set(3, owner.firstLine);
  notes.write(file, n);
}

void PrintNoteLine(const Record& notes, int line, int attr) {
  ui::PrintAt(notes.get(kFirstNoteField + line - 1), kFirstNoteRow + line - 1, kNoteColumn, attr);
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
    if (firstFree == 0 && record.status() != 'F') firstFree = n;
  }
  return firstFree != 0 ? firstFree : count + 1;
}

void EditNotes(plat::RecordFile& file, const NotesOwner& owner, const NotesColours& colours) {
  const long n = FindNotesRecord(file, owner);
  Record notes(kTaskNotesLayout);
  notes.read(file, n);
  if (file.eof()) notes = Record(kTaskNotesLayout);

  ui::DrawWindow(7, 1, 17, 79, colours.windowText, 2, 0, kNotesTitle, 3);
  ui::PrintAt(TrimRight(owner.number) + ", " + owner.firstLine, 8, 29, colours.windowText);
  for (int line = 1; line <= kNoteLines; ++line) PrintNoteLine(notes, line, colours.windowText);

  int line = 1;
  for (;;) {
    PrintNoteLine(notes, line, colours.highlight);
    const plat::KeyString key = WaitKeyWithClock(2, 72, colours.windowText);
    if (key == "S" || key == "s") {
      KeyClick();
      Store(file, n, notes, owner);
    } else if (key == plat::Extended(plat::kUp) || key == plat::Extended(plat::kDown)) {
      KeyClick();
      PrintNoteLine(notes, line, colours.windowText);
      const bool up = key == plat::Extended(plat::kUp);
      line = up ? (line == 1 ? kNoteLines : line - 1) : (line == kNoteLines ? 1 : line + 1);
    } else if (key == "\r") {
      KeyClick();
      std::string text = notes.get(kFirstNoteField + line - 1);
      int exitKey = 0;
      ui::EditField(text, kFirstNoteRow + line - 1, kNoteColumn, colours.edit, 0, exitKey);
      notes.set(kFirstNoteField + line - 1, text);
    } else if (key == "\x1B") {
      KeyClick();
      Store(file, n, notes, owner);
      return;
    }
  }
}

}  // namespace common
