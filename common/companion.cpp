// The companion programs' frame: start-up, main screen and menu, exit and
// error trap, and their message and question windows.
#include "common/companion.h"

#include <algorithm>
#include <cstdio>

#include "common/screens.h"
#include "common/session.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace common {

namespace {

constexpr int kErrorStatus = 1;
constexpr int kBarAttr = 30, kHotAttr = 31, kListAttr = 120, kItemAttr = 112;
constexpr int kShadowStyle = 2;
constexpr int kTitleGap = 1;
constexpr int kSolidListFrame = 0;
constexpr int kPromptCol = 21;
constexpr int kBoxRow = 18, kBoxCol = 12, kBoxWidth = 58;
constexpr int kBoxAttr = 78, kBoxTextAttr = 79;
const plat::KeyString kEsc = "\x1B";
const plat::KeyString kEnter = "\r";

void LogExit(const Companion& c) {
  AppendUserLog(c.cfg, CompanionExitLine(c.logName));
}

int ErrorExit(Companion& c, int number) {
  plat::EnableF10Trap(false);
  RunErrorHandler(EditorErrorPrefix(c.exeName), number);
  ui::WaitKey();
  try {
    LogExit(c);
  } catch (const plat::RuntimeError&) {
    // The error window already stands; a log that cannot be written
    // must not hide it.
  }
  return kErrorStatus;
}

void DrawMain(const Companion& c, const CompanionScreen& screen) {
  ScreenHeader(screen.title, c.cfg);
  if (screen.drawBody) screen.drawBody();
  ui::PrintAt("Press F1 for Menu - Press ESC to Quit", screen.promptRow, kPromptCol,
              c.cfg.attrs.prompt);
}

// Runs the chosen item; false when it was EXIT.
bool Dispatch(const Companion& c, const CompanionScreen& screen, int title, int item) {
  if (title < 1 || title > static_cast<int>(screen.menu.size())) return true;
  const auto& items = screen.menu[title - 1].items;
  if (item < 1 || item > static_cast<int>(items.size())) return true;
  const CompanionItem& chosen = items[item - 1];
  if (c.level < chosen.level) return true;
  if (!chosen.action) return false;
  chosen.action();
  return true;
}

// One pass from the redraw until the menu has run or the saver ended;
// false when the program is to end.
bool MainPass(Companion& c, const CompanionScreen& screen) {
  DrawMain(c, screen);
  const double idleStart = plat::clock().seconds();
  for (;;) {
    const plat::KeyString key =
        WaitKeyWithClock(kCompanionClockRow, kCompanionClockCol, c.cfg.attrs.windowText, idleStart);
    if (key.empty()) {
      ScreenSaver(c.cfg);
      return true;
    }
    if (key == kEsc) {
      KeyClick();
      return false;
    }
    if (key == plat::Extended(plat::kF1) || key == kEnter) {
      KeyClick();
      int title = kTitleGap, item = kSolidListFrame;
      ui::MenuBar(CompanionMenuTable(screen.menu), kBarAttr, kHotAttr, kListAttr, kItemAttr,
                  c.cfg.attrs.highlight, kShadowStyle, title, item);
      if (title != 0) KeyClick();
      return Dispatch(c, screen, title, item);
    }
  }
}

void DrawBox(int rows) {
  ui::DrawWindow(kBoxRow, kBoxCol, rows, kBoxWidth, kBoxAttr, 2, 2, "", 3);
}

}  // namespace

std::string CompanionShellLine(const std::string& logName) {
  return TimedLine("  SHELL to " + logName + " At ");
}

std::string CompanionExitLine(const std::string& logName) {
  return TimedLine("  EXIT From " + logName + " At ");
}

void StartCompanion(Companion& c) {
  LoadMasterConfig(c.cfg);
  c.level = ReadSessionLevel(c.cfg);
  AppendUserLog(c.cfg, CompanionShellLine(c.logName));
}

int RunCompanion(Companion& c, const std::function<void(Companion&)>& body) {
  plat::EnableF10Trap(true);
  try {
    StartCompanion(c);
    try {
      body(c);
    } catch (const plat::F10Pressed&) {
    } catch (const CompanionEnded& ended) {
      plat::EnableF10Trap(false);
      LogExit(c);
      return ended.status;
    }
    plat::EnableF10Trap(false);
    LogExit(c);
    return 0;
  } catch (const plat::RuntimeError& error) {
    return ErrorExit(c, error.number);
  } catch (const plat::F10Pressed&) {
    // F10 during the start-up: nothing was logged yet.
    plat::EnableF10Trap(false);
    return 0;
  }
}

void CompanionMainScreen(Companion& c, const CompanionScreen& screen) {
  while (MainPass(c, screen)) {
  }
}

ui::MenuTable CompanionMenuTable(const std::vector<CompanionTitle>& menu) {
  ui::MenuTable table(menu.size() + 1);
  std::string counts;
  for (size_t t = 0; t < menu.size(); ++t) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02d", static_cast<int>(menu[t].items.size() % 100));
    counts += digits;
    table[t + 1].push_back(menu[t].caption);
    for (const CompanionItem& item : menu[t].items) table[t + 1].push_back(item.text);
  }
  table[0].push_back(counts);
  return table;
}

void CompanionMessage(const Companion& c, const std::string& line1, const std::string& line2) {
  plat::ScreenImage image;
  ui::SaveScreen(image);
  DrawBox(5);
  ui::PrintAt(line1.substr(0, kBoxWidth - 4), kBoxRow + 1, kBoxCol + 2, kBoxTextAttr);
  if (!line2.empty())
    ui::PrintAt(line2.substr(0, kBoxWidth - 4), kBoxRow + 2, kBoxCol + 2, kBoxTextAttr);
  ui::PrintAt("Hit Any Key To Continue", kBoxRow + 3, 40 - 11, kBoxTextAttr);
  WaitKeyWithClock(kCompanionClockRow, kCompanionClockCol, c.cfg.attrs.windowText);
  KeyClick();
  ui::RestoreScreen(image);
}

bool CompanionQuestion(const Companion& c, const std::string& question, bool yesDefault) {
  plat::ScreenImage image;
  ui::SaveScreen(image);
  DrawBox(3);
  const std::string text = question + (yesDefault ? " (Y/n)" : " (y/N)");
  ui::PrintAt(text.substr(0, kBoxWidth - 4), kBoxRow + 1, kBoxCol + 2, kBoxTextAttr);
  const plat::KeyString key =
      WaitKeyWithClock(kCompanionClockRow, kCompanionClockCol, c.cfg.attrs.windowText);
  KeyClick();
  ui::RestoreScreen(image);
  const char k = key.size() == 1 ? key[0] : '\0';
  if (yesDefault) return k != 'n' && k != 'N';
  return k == 'y' || k == 'Y';
}

}  // namespace common
