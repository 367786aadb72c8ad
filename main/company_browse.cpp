// Moving between the used records of a list, with the save prompt that
// comes before every move.
#include <algorithm>

#include "common/screens.h"
#include "main/company.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace rux {

namespace {

bool IsNo(const plat::KeyString& key) {
  return key == "N" || key == "n";
}

// Forward from record `from` to the first used one within the capacity.
// Returns 0 when the end of the file or the capacity comes first.
long ForwardToUsed(CompanyEditorState& e, long from) {
  for (long n = from;; ++n) {
    ReadCompanyRecord(e, n);
    if (e.lastReadPastEnd || n > e.capacity) return 0;
    if (e.record.status() == 'F') return n;
  }
}

}  // namespace

bool SavePrompt(CompanyEditorState& e) {
  common::KeyClick();
  if (!e.changed) return true;
  e.changed = false;
  plat::ScreenImage& image = e.rux.screens[2];
  ui::SaveScreen(image);
  ui::DrawWindow(15, 13, 3, 56, 78, 2, 2, "", 3);
  ui::PrintAt("Do You Want To Save Changes Made To This File? (Y/n)", 16, 15, 79);
  const plat::KeyString key = ui::WaitKey();
  common::KeyClick();
  ui::RestoreScreen(image);
  if (!IsNo(key)) WriteUsedCompanyRecord(e, e.current);
  return !e.changed;
}

void NextRecord(CompanyEditorState& e, long step) {
  if (!SavePrompt(e)) return;
  // Companies another user added past the capacity are paged to as well.
  if (e.current + step >= e.capacity) CatchUpCompanyCapacity(e);
  e.current = std::max(1L, std::min(e.current + step, e.capacity));
  ReadCompanyRecord(e, e.current);
  if (IsUsed(e)) return;
  e.current = std::max(1L, e.current - step);
  const long found = ForwardToUsed(e, e.current + 1);
  if (found > 0) {
    e.current = found;
    return;
  }
  ReadCompanyRecord(e, e.current);
}

// Back by the step; a record there that is not in use sends the search
// further back to the nearest one that is, as the forward moves pass free
// records.  With none before it, the first record in use after it is
// shown (the one the move started from, when nothing lies between).
void PreviousRecord(CompanyEditorState& e, long step) {
  if (!SavePrompt(e)) return;
  const long target = std::max(1L, e.current - step);
  for (long n = target; n >= 1; --n) {
    ReadCompanyRecord(e, n);
    if (IsUsed(e)) {
      e.current = n;
      return;
    }
  }
  const long found = ForwardToUsed(e, target);
  e.current = found > 0 ? found : target;
  if (found == 0) ReadCompanyRecord(e, e.current);
}

}  // namespace rux
