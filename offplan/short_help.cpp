// The short help window over the task form: the form's keys and what
// they do, until a key is pressed.
#include "common/short_help.h"

#include <array>

#include "offplan/offplan.h"
#include "ui/screen.h"

namespace offplan {

namespace {

constexpr std::array<common::HelpLine, 15> kHelpLines{{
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
  common::ShowShortHelp(6, 18, kHelpLines);
  ui::RestoreScreen(s.screens[kFirstImage]);
}

}  // namespace offplan
