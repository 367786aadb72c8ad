// The backup program's pull-down menu and the dispatch of its items, with
// their level gates.
#include "common/screens.h"
#include "companions/back/back.h"
#include "ui/menubar.h"
#include "ui/screen.h"

namespace back {

namespace {

constexpr int kBarAttr = 30;
constexpr int kHotAttr = 31;
constexpr int kListAttr = 120;
constexpr int kItemAttr = 112;
constexpr int kShadowStyle = 2;
constexpr int kTitleGap = 1;
constexpr int kSolidListFrame = 0;

void Backup(BackState& s) {
  BackupNow(s);
}
void Settings(BackState& s) {
  SettingsScreen(s);
}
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
  int title = kTitleGap;
  int item = kSolidListFrame;
  ui::MenuBar(BackMenuTable(), kBarAttr, kHotAttr, kListAttr, kItemAttr,
              s.session.cfg.attrs.highlight, kShadowStyle, title, item);
  for (const Dispatch& d : kDispatch) {
    if (d.title != title || d.item != item) continue;
    common::KeyClick();
    if (s.session.level >= d.level) d.action(s);
    return;
  }
}

}  // namespace back
