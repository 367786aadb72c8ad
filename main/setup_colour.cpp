// The colour configuration screen: the eight colour roles of MASTER.CFG,
// each shown in its own colour beside a chart of the sixteen colours.
#include <string>

#include "common/config.h"
#include "common/numbers.h"
#include "common/screens.h"
#include "common/session.h"
#include "main/rux.h"
#include "main/setup.h"
#include "platform/keys.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace rux {

namespace {

constexpr int kEsc = 27;
constexpr int kWhiteOnBlack = 15;
constexpr int kChartRow = 8;
constexpr int kChartCol = 3;
constexpr int kItemRow = 8;
constexpr int kItemCol = 40;
constexpr int kValueCol = 65;
constexpr int kLevelToChange = 2;
constexpr size_t kColourWidth = 2;
constexpr int kHighestColour = 15;
constexpr int kNoticeRow = 18;

constexpr const char* kColourNames[16] = {
    "0 = Black",      "1 = Blue",           "2 = Green",        "3 = Cyan",
    "4 = Red",        "5 = Magenta",        "6 = Brown",        "7 = Grey",
    "8 = Dark Grey",  "9 = Light Blue",     "10 = Light Green", "11 = Light Cyan",
    "12 = Light Red", "13 = Light Magenta", "14 = Yellow",      "15 = White",
};

struct ColourItem {
  const char* label;
  int entry;
  // The colour the label is shown in (Window Background would vanish
  // into its own window, so it is shown in the Text colour).
  int common::Colours::*shownIn;
};

constexpr ColourItem kItems[8] = {
    {"[ ] Background        = ", common::kColBackground, &common::Colours::background},
    {"[ ] Window Background = ", common::kColWindowBackground, &common::Colours::text},
    {"[ ] Highlight         = ", common::kColHighlight, &common::Colours::highlight},
    {"[ ] Edit              = ", common::kColEdit, &common::Colours::edit},
    {"[ ] Warning           = ", common::kColWarning, &common::Colours::warning},
    {"[ ] Menu Foreground   = ", common::kColMenuForeground, &common::Colours::menuForeground},
    {"[ ] Menu Background   = ", common::kColMenuBackground, &common::Colours::menuBackground},
    {"[ ] Text              = ", common::kColText, &common::Colours::text},
};

int OnWindow(const common::Colours& c, int foreground) {
  return c.windowBackground * 16 + foreground;
}

void DrawColourChart(const common::MasterConfig& cfg) {
  ui::DrawWindow(7, 1, 18, 23, cfg.attrs.windowText, 2, 0, "Colors", 2);
  ui::PrintAt(kColourNames[0], kChartRow, kChartCol, kWhiteOnBlack);
  for (int k = 1; k < 16; ++k)
    ui::PrintAt(kColourNames[k], kChartRow + k, kChartCol, OnWindow(cfg.colours, k));
}

void DrawItems(const common::MasterConfig& cfg) {
  ui::DrawWindow(7, 38, 10, 31, cfg.attrs.windowText, 2, 4, "Color Setup", 2);
  for (int i = 0; i < 8; ++i) {
    const ColourItem& item = kItems[i];
    const int row = kItemRow + i;
    ui::PrintAt(item.label, row, kItemCol, OnWindow(cfg.colours, cfg.colours.*item.shownIn));
    ui::PrintAt(std::to_string(i + 1), row, kItemCol + 1, cfg.attrs.highlight);
    ui::PrintAt(cfg[item.entry], row, kValueCol, cfg.attrs.windowText);
  }
}

void DrawCommands(const common::MasterConfig& cfg) {
  ui::DrawWindow(20, 38, 4, 30, cfg.attrs.windowText, 2, 4, "", 2);
  ui::PrintAt("[ ] Save", 21, 40, cfg.attrs.windowText);
  ui::PrintAt("[   ] Quit To Main Menu", 22, 40, cfg.attrs.windowText);
  ui::PrintAt("S", 21, 41, cfg.attrs.highlight);
  ui::PrintAt("ESC", 22, 41, cfg.attrs.highlight);
}

// The attributes follow the colour numbers on every pass, so a change
// shows at once.
void DrawColourScreen(common::MasterConfig& cfg) {
  common::ApplyColours(cfg);
  common::ScreenHeader("Color Configuration Menu", cfg);
  DrawColourChart(cfg);
  DrawItems(cfg);
  DrawCommands(cfg);
}

// Item 1..8 for the digit keys, 0 for any other key.
int ItemOfKey(const plat::KeyString& key) {
  if (key.size() != 1 || key[0] < '1' || key[0] > '8') return 0;
  return key[0] - '0';
}

// A colour is one of the sixteen numbers; anything else would give a
// colour nobody chose (a letter reads as black) or run past the window.
bool IsColourNumber(const std::string& text) {
  if (text.empty() || text.size() > kColourWidth) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return std::stoi(text) <= kHighestColour;
}

enum class Edit { None, Changed, Refused };

// The typed number goes into the entry as typed (blanks around it taken
// off) and becomes the colour; anything else keeps the old colour.
Edit EditColour(common::MasterConfig& cfg, int item) {
  ui::Locate(kItemRow + item - 1, kValueCol);
  const std::string typed = common::Trim(ui::LineInput(false, kColourWidth));
  if (typed.empty()) return Edit::None;
  if (!IsColourNumber(typed)) return Edit::Refused;
  cfg[kItems[item - 1].entry] = typed;
  common::ColoursFromEntries(cfg);
  return Edit::Changed;
}

// Shown below the items until the next key redraws the screen.
void ShowRefusedColour(const common::MasterConfig& cfg) {
  ui::PrintAt("Color Must Be A Number 0 To 15", kNoticeRow, kItemCol - 2, cfg.attrs.prompt);
}

}  // namespace

void ColourSetup(RuxState& s) {
  common::AppendUserLog(s.cfg, common::TimedLine("  Jump To Color Setup Menu At "));
  RereadConfig(s.cfg);
  bool changed = false;
  bool refused = false;
  for (;;) {
    DrawColourScreen(s.cfg);
    if (refused) ShowRefusedColour(s.cfg);
    refused = false;
    const plat::KeyString key = WaitSetupKey(s.cfg);
    ui::SetColours(s.cfg.colours.text, s.cfg.colours.windowBackground);
    common::KeyClick();
    if (const int item = ItemOfKey(key); item && s.level >= kLevelToChange) {
      const Edit edit = EditColour(s.cfg, item);
      changed = changed || edit == Edit::Changed;
      refused = edit == Edit::Refused;
    } else if (plat::KeyCode(key) == kEsc) {
      if (changed) common::SaveMasterConfig(s.cfg);
      return;
    } else if (key == "S" || key == "s") {
      changed = false;
      common::SaveMasterConfig(s.cfg);
      RereadConfig(s.cfg);
    }
  }
}

}  // namespace rux
