// The backup program's pull-down menu and the dispatch of its items, with
// their level gates.
#include "common/pull_down_menu.h"
#include "common/screens.h"
#include "companions/back/back.h"
#include "ui/menubar.h"
#include "ui/screen.h"

namespace back {

namespace {

void Backup(BackState& s) {
  BackupNow(s);
}
void Settings(BackState& s) {
  SettingsScreen(s);
}
// Listing and restoring share one screen; the flag alone decides which of the two it does.
void List(BackState& s) {
  ArchiveListScreen(s, false);
}
void Restore(BackState& s) {
  ArchiveListScreen(s, true);
}
void Exit(BackState& s) {
  s.quit = true;
}

struct Dispatch {
  int title, item, level;
  void (*action)(BackState&);
};

// Titles and items count from 1 in the order of BackMenuTable, so {2, 2} is " Restore Archive ".
// An entry moved in one table must move in the other too.
constexpr Dispatch kDispatch[] = {
    {1, 1, kBackupLevel, Backup},
    {1, 2, kSettingsLevel, Settings},
    {2, 1, 0, List},
    {2, 2, kBackupLevel, Restore},
    {3, 1, 0, Exit},
};

}  // namespace

ui::MenuTable BackMenuTable() {
  return {{"020201"},
          {" BACKUP ", " Back Up Now     ", " Backup Settings "},
          {" RESTORE ", " List Archives   ", " Restore Archive "},
          {" FILES ", " EXIT "}};
}

void BackMenu(BackState& s) {
  const common::MenuPick pick =
      common::PullDownMenu(BackMenuTable(), s.session.cfg.attrs.highlight);
  // A pick that matches no row falls out of the loop with no click and no action.
  for (const Dispatch& d : kDispatch) {
    if (d.title != pick.title || d.item != pick.item) continue;
    common::KeyClick();
    // Too low a level still gets the click, then nothing happens and no message is shown.
    if (s.session.level >= d.level) d.action(s);
    return;
  }
}

}  // namespace back
