// The quick-help screen: the form's keys and what they do.
#include "common/screens.h"
#include "ui/screen.h"
#include "ui/window.h"
#include "valve/valve.h"

namespace valve {

namespace {

constexpr int kKeyAttr = 78;
constexpr int kTextAttr = 79;
constexpr int kFirstRow = 10;

struct HelpLine {
  const char* key;
  const char* text;
};

constexpr HelpLine kHelpLines[] = {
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
  ui::DrawWindow(8, 15, 15, 45, kTextAttr, 2, 2, "Short Help Menu", 2);
  int row = kFirstRow;
  for (const HelpLine& line : kHelpLines) {
    ui::PrintAt(line.key, row, 18, kKeyAttr);
    ui::PrintAt(line.text, row, 29, kTextAttr);
    ++row;
  }
  ui::WaitKey();
  common::KeyClick();
  ui::RestoreScreen(s.screens[kFormImage]);
  // The form was saved when it was drawn: a field edited since then shows
  // its new value, not the one underneath the help.
  ShowValveFields(s);
}

}  // namespace valve
