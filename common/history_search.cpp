// Searching a history by its task text: every live entry whose task
// contains the pattern is shown in turn.
#include <string>

#include "common/history_log.h"
#include "common/pattern_search.h"
#include "common/screens.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace common {

void SearchHistory(HistoryLog& h) {
  DrawHistoryForm(HistoryFormTitle(h), *h.form);
  ui::DrawWindow(19, 22, 4, 37, kHistoryFormAttr, 2, 2, "History Task Search", 2);
  ui::PrintAt(">>>Enter Search Pattern<<<", 20, 27, h.prompt);
  *h.pattern = std::string(kSearchPatternWidth, ' ');
  int exitKey = 0;
  ui::EditField(*h.pattern, 21, 27, h.windowText, 0, exitKey);
  if (!OpenHistory(h)) return;
  Record entry(kValveHistoryLayout);
  for (long n = 1;; ++n) {
    entry.read(*h.file, n);
    if (h.file->eof()) break;
    if (!IsLiveEntry(entry) || !ContainsPattern(entry.get(kHistoryTask), *h.pattern)) continue;
    ShowHistoryFields(entry);
    const plat::KeyString key = ui::WaitKey();
    KeyClick();
    if (key == "\x1B") return;
  }
  ui::RestoreScreen(*h.formImage);
}

}  // namespace common
