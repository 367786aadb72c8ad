// The short help window over the task form: the form's keys and what
// they do, until a key is pressed.
#include <array>

#include "common/screens.h"
#include "offplan/offplan.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace offplan {

namespace {

struct HelpLine {
  const char* key;
  const char* text;
};

constexpr std::array<HelpLine, 15> kHelpLines{{
    {"PgUp", "Advance 1 to next Record"},
    {"PgDn", "Back 1 to previous Record"},
    {"Ctrl PgUp", "Advance 10 to next Record"},
    {"Ctrl PgDn", "Back 10 to previous Record"},
    {"ESC", "Quit to Main Menu"},
    {"Ctrl A", "Add Record"},
    {"Ctrl C", "Copy Record"},
    {"Ctrl D", "Delete This Record"},
    {"Ctrl H", "Short Help Menu"},
    {"Ctrl N", "Toggle to Notes Section"},
    {"Ctrl L", "Continue Search Pattern"},
    {"Ctrl S", "Save Record"},
    {"Delete", "Delete this Record"},
    {"Home", "First Record"},
    {"End", "Last Record"},
}};

}  // namespace

void ShortHelp(OffplanState& s) {
  ui::DrawWindow(6, 15, 18, 45, 79, 2, 2, "Short Help Menu", 2);
  int row = 8;
  for (const HelpLine& line : kHelpLines) {
    ui::PrintAt(line.key, row, 18, 78);
    ui::PrintAt(line.text, row, 29, 79);
    ++row;
  }
  ui::WaitKey();
  common::KeyClick();
  ui::RestoreScreen(s.screens[kFirstImage]);
}

}  // namespace offplan
