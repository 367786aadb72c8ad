// The box shown while a sort runs.  The rest of the screen is left as it
// is.
#include "sort/ruxsort.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace ruxsort {

namespace {
constexpr int kBoxAttr = 78;  // yellow on red
}  // namespace

void DrawSortingBox(const SortRun& run) {
  ui::DrawWindow(20, 17, 3, 42, kBoxAttr, 2, 2, "", 3);
  ui::PrintAt("SORTING RECORDS", 21, 30, run.cfg.attrs.prompt);
}

}  // namespace ruxsort
