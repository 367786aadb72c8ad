// The notes screen of the task and valve editors: twelve free-text lines
// kept in a notes file (NOTES.LST / NOTES.VLV) beside the record they
// belong to.
#pragma once

#include <string>

#include "common/layouts.h"
#include "platform/recordfile.h"

namespace common {

// The record a notes record belongs to: its status, its number and its
// first text line (Task 1 of a task, description line 1 of a valve).
// `liveStatuses` are the statuses of the owners that keep notes in the
// file: a notes record of one of them is in use, never a free record for
// another owner (the parts and equipment files know "R" and "C" besides
// "F").
struct NotesOwner {
  char status = 'F';
  std::string number;
  std::string firstLine;
  const char* liveStatuses = "F";
};

struct NotesColours {
  int windowText = 0;
  int highlight = 0;
  int edit = 0;
};

constexpr int kNoteLines = 12;
constexpr int kNoteWidth = 75;

// The owner's notes record: the first whose status equals the owner's and
// whose number and first line, without trailing blanks and in upper case,
// equal the owner's; else the first record whose status is not one of the
// live statuses ("F"); else the record after the last.
long FindNotesRecord(plat::RecordFile& notes, const NotesOwner& owner);
// The notes record belongs to the owner (status, number and first line).
bool NotesBelongTo(const Record& notes, const NotesOwner& owner);

// The notes screen, drawn over the caller's header: the window, the
// owner's line, the twelve note lines and the line cursor.  "S" writes the
// record, Enter edits the cursor line, Up and Down move (wrapping), Esc
// writes and returns.  The clock shows at row 2, column 72.
//
// Other users of the installation: the owner's notes record is held while
// it is shown; while another program holds it the notes are shown view
// only ("IN USE BY ANOTHER USER - VIEW ONLY"), and Esc leaves without
// writing.  A write is checked under the update lock: it is refused when
// another user has changed the record since it was shown (their notes are
// shown then), and a new notes record goes to a free record found afresh.
void EditNotes(plat::RecordFile& notes, const NotesOwner& owner, const NotesColours& colours);

}  // namespace common
