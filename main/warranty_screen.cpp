// HELP / Warranty & Liability: the disclaimer of the installation.
#include <string>

#include "common/screens.h"
#include "main/rux.h"
#include "ui/screen.h"

namespace rux {

namespace {

constexpr int kWhite = 15;
constexpr int kGrey = 7;

struct DisclaimerLine {
  // Foreground only, 0 to 15; the configured background is added when the line is drawn, so the
  // table suits whichever background is set.
  int colour;
  const char* text;
};

// Rows 9 to 20; headings in white, the body in grey.
constexpr DisclaimerLine kDisclaimer[] = {
    {kWhite, "  WARRANTY"},
    {kGrey, "  This program is supplied as it is.  Brambleknot Software Systems makes no"},
    {kGrey, "  warranty of any kind, express or implied, that it is fit for a particular"},
    {kGrey, "  purpose or free of errors.  The whole risk of its use is with the user."},
    {kGrey, ""},
    {kWhite, "  LIABILITY"},
    {kGrey, "  In no event is Brambleknot Software Systems liable for lost production,"},
    {kGrey, "  damaged equipment, lost data or any other loss arising from the use of this"},
    {kGrey, "  program, even when advised of the possibility of such loss.  Maintenance"},
    {kGrey, "  schedules, stock levels and costs it shows must be checked by qualified"},
    {kGrey, "  plant staff before work is done or parts are ordered.  Keep regular backups"},
    {kGrey, "  of the data files (FILES / Backup Data Files)."},
};

}  // namespace

// Draws straight over the screen without saving it, so what was there before is not put back on
// return.
void WarrantyScreen(RuxState& s) {
  common::ScreenHeader("Warranty / Liability", s.cfg);
  // The background sits in the high four bits of a text attribute: background 1 gives 16, so white
  // text becomes 31 and grey 23.
  const int background = s.cfg.colours.background * 16;
  int row = 9;
  // Each entry takes one row, the empty one included; with more than thirteen entries the text
  // would reach the key prompt on row 22.
  for (const DisclaimerLine& line : kDisclaimer)
    ui::PrintAt(line.text, row++, 1, background + line.colour);
  ui::PrintAt("Hit Any Key To Continue", 22, 28, background + kWhite);
  // The key is not looked at, so ESC leaves like the others.
  common::WaitKeyWithClock(2, 72, s.cfg.attrs.windowText);
  common::KeyClick();
}

}  // namespace rux
