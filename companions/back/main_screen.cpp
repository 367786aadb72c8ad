// The backup program's main screen: what BACKUP.CFG says and how many
// archives the backup directory holds; F1 or Enter the menu, ESC leaves.
#include <string>

#include "common/numbers.h"
#include "common/screens.h"
#include "companions/back/back.h"
#include "platform/clock.h"
#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace back {

namespace {

// Text starts two columns inside the window, which spans columns 6 to 77; a value fills columns 30
// to 75 and so stays clear of the right edge.
constexpr int kInfoRow = 7, kInfoCol = 8, kValueCol = 30, kValueWidth = 46;
const plat::KeyString kEsc = "\x1B";
const plat::KeyString kEnter = "\r";

// Counted by listing the directory at each redraw, so a backup just made from the menu is
// included.
size_t ArchiveCount(const BackupSettings& b) {
  try {
    return ListArchives(plat::HostPath(b.directory)).size();
  } catch (const plat::RuntimeError&) {
    return 0;  // a bad directory name shows as no archives
  }
}

void DrawMainScreen(const BackState& s) {
  const common::MasterConfig& cfg = s.session.cfg;
  const BackupSettings& b = s.settings;
  common::ScreenHeader("Backup Data Files", cfg);
  ui::DrawWindow(kInfoRow - 1, kInfoCol - 2, 9, 72, cfg.attrs.windowText, 2, 4, "Backups", 2);
  const struct {
    const char* label;
    std::string value;
  } rows[] = {
      {"Last backup", b.lastBackup.empty() ? "none yet" : b.lastBackup},
      {"Interval in days", b.intervalDays},
      {"Backup directory", b.directory},
      {"Last archive", b.lastArchive.empty() ? "none yet" : b.lastArchive},
      {"Archives kept there", std::to_string(ArchiveCount(b))},
  };
  // The five rows take screen rows 8 to 12, inside the window's rows 6 to 14; a further row needs
  // the window height looked at again.
  int row = kInfoRow + 1;
  for (const auto& r : rows) {
    ui::PrintAt(r.label, row, kInfoCol, cfg.attrs.windowText);
    ui::PrintAt(common::Fit(r.value, kValueWidth), row++, kValueCol, cfg.attrs.windowText);
  }
  ui::PrintAt("Press F1 for Menu - Press ESC to Quit", 18, 21, cfg.attrs.prompt);
}

}  // namespace

// The outer loop redraws, the inner one waits for keys. After the menu the screen is drawn anew
// from the settings the action may have changed, and a quit set by the Exit item ends the outer
// loop.
void MainScreen(BackState& s) {
  while (!s.quit) {
    DrawMainScreen(s);
    const double idleStart = plat::clock().seconds();
    // A key with no meaning here stays in this loop: no redraw, and idleStart keeps its value, so
    // such keys do not restart the idle time.
    for (;;) {
      const plat::KeyString key = common::CompanionKey(s.session, idleStart);
      if (key.empty()) break;
      if (key == kEsc) {
        common::KeyClick();
        s.quit = true;
        break;
      }
      if (key == plat::Extended(plat::kF1) || key == kEnter) {
        common::KeyClick();
        BackMenu(s);
        break;
      }
    }
  }
}

}  // namespace back
