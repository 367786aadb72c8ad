// The refusal of a sort whose file another program keeps open: a window in
// the place of the sorting box, then one key.
#include <string>

#include "platform/errors.h"
#include "platform/keys.h"
#include "sort/ruxsort.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace ruxsort {

namespace {
constexpr int kBoxAttr = 78;   // yellow on red, as the sorting box
constexpr int kTextAttr = 79;  // bright white on red
}  // namespace

void FileInUseMessage(const SortRun& run) {
  plat::EnableF10Trap(false);
  ui::DrawWindow(19, 11, 4, 58, kBoxAttr, 2, 2, "", 3);
  ui::PrintAt(std::string(run.key->fileName) + " IS IN USE BY ANOTHER PROGRAM", 20, 13, kTextAttr);
  ui::PrintAt("NOT SORTED - TRY AGAIN LATER.  PRESS ANY KEY", 21, 13, kTextAttr);
  try {
    plat::WaitKey();
  } catch (const plat::RuntimeError&) {
    // A keyboard that cannot be read ends the wait.
  }
}

}  // namespace ruxsort
