// HELP / INDEX: the keys of the listings form, over the form until a key.
#include <array>

#include "common/screens.h"
#include "main/company.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace rux {

namespace {

constexpr std::array<const char*, 9> kKeyHelp{{
    "PgDn / PgUp ............ Next / Previous Record",
    "Ctrl+PgDn / Ctrl+PgUp .. Ten Records On / Back",
    "Home / End ............. First / Last Record",
    "Up / Down .............. Previous / Next Field",
    "Letter or Digit ........ Overtype The Field",
    "Del .................... Blank The Field",
    "F1 or Enter ............ Menu",
    "ESC .................... Quit To Main Menu",
    "F10 .................... Exit The Program",
}};

}  // namespace

void CompanyKeyHelp(CompanyEditorState& e) {
  const int attr = e.rux.cfg.attrs.windowText;
  ui::DrawWindow(7, 12, 14, 56, attr, 2, 2, "Listings Keys", 2);
  int row = 9;
  for (const char* line : kKeyHelp) ui::PrintAt(line, row++, 16, attr);
  ui::PrintAt("Hit Any Key To Continue", 19, 28, attr);
  common::WaitKeyWithClock(2, 72, attr);
  common::KeyClick();
}

}  // namespace rux
