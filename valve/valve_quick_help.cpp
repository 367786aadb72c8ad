// The quick-help screen: the form's keys and what they do.
#include "common/short_help.h"
#include "ui/screen.h"
#include "valve/valve.h"

namespace valve {

namespace {

constexpr common::HelpLine kHelpLines[] = {
    {"PgUp", "Advance 1 to next Record"},
    {"PgDn", "Back 1 to previous Record"},
    {"Ctrl PgUp", "Advance 10 to next Record"},
    {"Ctrl PgDn", "Back 10 to previous Record"},
    {"ESC", "Quit to Main Menu"},
    {"Ctrl A", "Add Record"},
    {"Ctrl C", "Copy Record"},
    {"Ctrl H", "Short Help Menu"},
    {"Ctrl N", "Toggle to Notes Section"},
    {"Ctrl L", "Continue Search Pattern"},
    {"Ctrl S", "Save Record"},
    {"Delete", "Delete this Record"},
};

}  // namespace

void QuickHelp(ValveState& s) {
  common::ShowShortHelp(8, 15, kHelpLines);
  ui::RestoreScreen(s.screens[kFormImage]);
  // The form was saved when it was drawn: a field edited since then shows
  // its new value, not the one underneath the help.
  ShowValveFields(s);
}

}  // namespace valve
