// The quick-help screen of the companion forms: the keys of the form.
#include "common/record_form.h"
#include "common/screens.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace common {

namespace {

struct HelpLine {
  const char* key;
  const char* meaning;
};

// These texts are not tied to the key table that HandleFormKey runs, so a key changed there must
// be changed here by hand.
constexpr HelpLine kHelpLines[] = {
    {"PgDn", "Next Record"},
    {"PgUp", "Previous Record"},
    {"Ctrl PgDn", "Forward 10 Records"},
    {"Ctrl PgUp", "Back 10 Records"},
    {"Home / End", "First / Last Record"},
    {"Up / Down", "Previous / Next Field"},
    {"Enter", "Edit Field"},
    {"Typing", "Type Over Field"},
    {"Delete", "Blank Field"},
    {"Ctrl A", "Add Record"},
    {"Ctrl C", "Copy Record"},
    {"Ctrl D", "Delete this Record"},
    {"Ctrl S", "Save Record"},
    {"Ctrl N", "Notes Section"},
    {"Ctrl L", "Continue Search Pattern"},
    {"F1", "Menu"},
    {"ESC", "Quit to Main Menu"},
};
// The longest key text, "Home / End", takes 10 of the 14 columns before the meanings.
constexpr int kTopRow = 4, kKeyColumn = 20, kMeaningColumn = 34;

}  // namespace

// The window is left standing after the key; the Ctrl-H entry returns Full, which makes
// RunFormLoop draw the form again.
void FormQuickHelp(RecordForm& f) {
  const int rows = static_cast<int>(std::size(kHelpLines));
  // Two rows more for the frame: 17 entries give a height of 19, rows 4 to 22.
  ui::DrawWindow(kTopRow, 17, rows + 2, 46, 79, 2, 2, "Short Help Menu", 2);
  int row = kTopRow + 1;
  for (const HelpLine& line : kHelpLines) {
    ui::PrintAt(line.key, row, kKeyColumn, 78);
    ui::PrintAt(line.meaning, row, kMeaningColumn, 79);
    ++row;
  }
  ui::WaitKey();
  KeyClick();
  (void)f;
}

}  // namespace common
