// The click, the error tune, the header of every editor and setup screen,
// the main screen, and the clock shown while a screen waits for a key.
#include "common/screens.h"

#include <string>

#include "platform/clock.h"
#include "platform/speaker.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace common {

namespace {

constexpr const char* kErrorTune = "o3 L8 E D+ E D+ E o2 B o3 D C L2 o2 A";
// The header window's title is spelt as it always was on these screens.
constexpr const char* kHeaderTitle = "Brambleknot Software Sytems";

struct OwnerLine {
  int row, col;
  const char* text;
};

// The installation's owner lines: rows 16 and 17 end before the Time and
// Date labels at column 46, rows 18 and 19 inside the window.
constexpr OwnerLine kOwnerLines[] = {
    {16, 20, "This Copy Is Licensed To"},
    {17, 17, "Plant Maintenance Department"},
    {18, 20, "Spare Parts, Equipment and Valve Upkeep"},
    {19, 23, "For Authorised Plant Staff Only"},
};

// Clears the whole screen in the given background, keeping the print
// foreground as it is.
void ClearInBackground(int background) {
  ui::SetColours(plat::console().printForeground, background);
  ui::ClearScreen();
}

}  // namespace

void KeyClick() {
  plat::speaker().tone(4000, 0.1);
}

void PlayErrorTune() {
  plat::speaker().play(kErrorTune);
}

void ScreenHeader(const std::string& title, const MasterConfig& cfg) {
  const int attr = cfg.attrs.windowText;
  ClearInBackground(cfg.colours.background);
  ui::DrawWindow(2, 20, 3, 40, attr, 2, 4, kHeaderTitle, 2);
  ui::PrintAt(title, 3, ui::CenterColumn(title), attr);
  ui::DrawWindow(2, 71, 1, 7, attr, 0, 0, "", 0);
}

void DrawMainScreen(const MasterConfig& cfg) {
  const int attr = cfg.attrs.windowText;
  ClearInBackground(cfg.colours.background);
  ui::DrawWindow(14, 15, 10, 51, attr, 2, 4, kCompanyName, 2);
  for (const OwnerLine& line : kOwnerLines) ui::PrintAt(line.text, line.row, line.col, attr);
  ui::PrintAt("Time:", 16, 46, attr);
  ShowClock(16, 53, attr);
  ui::PrintAt("Date:", 17, 46, attr);
  ui::PrintAt(plat::DateText(), 17, 53, attr);
  ui::PrintAt(std::string(45, '\xC4'), 20, 18, attr);
  ui::PrintAt(kProductTitle, 21, 19, cfg.attrs.highlight);
  ui::PrintAt(std::string("Version : ") + kVersion, 22, 22, cfg.attrs.highlight);
}

void ShowClock(int row, int col, int attr) {
  ui::PrintAt(plat::TimeText().substr(0, 5), row, col, attr);
}

double SecondsSince(double start) {
  double elapsed = plat::clock().seconds() - start;
  if (elapsed < 0) elapsed += plat::kSecondsPerDay;
  return elapsed;
}

plat::KeyString WaitKeyWithClock(int row, int col, int attr, double idleStart) {
  for (;;) {
    ShowClock(row, col, attr);
    plat::KeyString key = ui::InKey();
    if (!key.empty()) return key;
    if (idleStart >= 0 && SecondsSince(idleStart) > kIdleSeconds) return "";
  }
}

}  // namespace common
