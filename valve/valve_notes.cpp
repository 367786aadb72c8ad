// The notes of the current valve in NOTES.VLV.
#include "common/notes_screen.h"
#include "common/screens.h"
#include "valve/valve.h"

namespace valve {

void ValveNotes(ValveState& s) {
  common::ScreenHeader(kFormTitle, s.cfg);
  const common::NotesOwner owner{s.record.status(), s.record.get(kValveNumber),
                                 s.record.get(kValveDesc1)};
  common::EditNotes(s.notes, owner, {s.attrs.windowText, s.attrs.highlight, s.attrs.edit});
}

}  // namespace valve
