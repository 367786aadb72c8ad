// BACKUP / Backup Settings: the backup directory and the reminder's
// interval in days, kept in lines 3 and 2 of BACKUP.CFG.
#include <array>
#include <string>

#include "common/numbers.h"
#include "common/screens.h"
#include "companions/back/back.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace back {

namespace {

// Edits the two backup settings in a copy and stores them only when the user leaves the screen.
// SettingsScreen loops over Draw and a key, and Enter passes the current field to Edit. Drawing,
// editing and blanking go through the member pointers in kFields, so a field's place, width and
// mode are stated once. ESC ends the loop, and SaveIfWanted then compares, asks and writes.
constexpr int kLabelCol = 10, kValueCol = 32;
const plat::KeyString kEsc = "\x1B";
const plat::KeyString kEnter = "\r";
constexpr int kEscCode = 27;

struct SettingField {
  const char* label;
  int row;
  size_t width;
  int mode;  // field editor mode: 0 any text, 3 digits
  std::string BackupSettings::*value;
};

constexpr std::array<SettingField, 2> kFields = {{
    {"Backup directory", 10, 44, 0, &BackupSettings::directory},
    {"Interval in days", 12, 4, 3, &BackupSettings::intervalDays},
}};

struct SettingsForm {
  BackState& s;
  BackupSettings edited;
  size_t field = 0;
};

void Draw(const SettingsForm& f) {
  const common::MasterConfig& cfg = f.s.session.cfg;
  common::ScreenHeader("Backup Settings", cfg);
  ui::DrawWindow(8, kLabelCol - 2, 7, 70, cfg.attrs.windowText, 2, 4, "", 0);
  for (size_t i = 0; i < kFields.size(); ++i) {
    const SettingField& sf = kFields[i];
    ui::PrintAt(sf.label, sf.row, kLabelCol, cfg.attrs.windowText);
    ui::PrintAt(common::Fit(f.edited.*sf.value, sf.width), sf.row, kValueCol,
                i == f.field ? cfg.attrs.highlight : cfg.attrs.windowText);
  }
  ui::PrintAt("Up/Down Field   Enter Edit   Del Blank   ESC Done", 20, 15, cfg.attrs.prompt);
}

void Edit(SettingsForm& f) {
  const SettingField& sf = kFields[f.field];
  // The editor works on text fitted to the field's width, and Trim takes the padding off again
  // before it reaches the settings. ESC in the editor drops the typed text.
  std::string text = common::Fit(f.edited.*sf.value, sf.width);
  int exitKey = 0;
  ui::EditField(text, sf.row, kValueCol, f.s.session.cfg.attrs.edit, sf.mode, exitKey);
  if (exitKey != kEscCode) f.edited.*sf.value = common::Trim(text);
}

// A directory is a prefix of file names, so it ends with a backslash.
std::string AsDirectory(std::string dir) {
  // "D:\BACK" becomes "D:\BACK\". An empty name stays empty, so that SaveIfWanted can still refuse
  // it.
  if (!dir.empty() && dir.back() != '\\' && dir.back() != '/') dir += '\\';
  return dir;
}

void SaveIfWanted(SettingsForm& f) {
  // Done before the comparison, so a directory retyped without its closing backslash does not
  // count as a change.
  f.edited.directory = AsDirectory(f.edited.directory);
  if (f.edited.intervalDays.empty()) f.edited.intervalDays = "0";
  BackupSettings& kept = f.s.settings;
  if (f.edited.directory == kept.directory && f.edited.intervalDays == kept.intervalDays) return;
  if (!Ask(f.s, "Save Changes?", true)) return;
  if (f.edited.directory.empty()) {
    ShowMessage(f.s, {"A backup directory is needed; the settings are kept as they were."});
    return;
  }
  // The directory must be ensured before the settings are written; on failure both the file and
  // s.settings keep the old values.
  if (!EnsureBackupDirectory(f.s, f.edited.directory)) return;
  // Lines 1 and 4 are the last backup's, as they are on the disk now.
  kept = UpdateBackupSettings([&](BackupSettings& b) {
    b.directory = f.edited.directory;
    b.intervalDays = f.edited.intervalDays;
  });
}

}  // namespace

void SettingsScreen(BackState& s) {
  SettingsForm f{s, s.settings};
  for (;;) {
    Draw(f);
    const double idleStart = plat::clock().seconds();
    plat::KeyString key;
    do key = common::CompanionKey(s.session, idleStart);
    while (!key.empty() && key != kEsc && key != kEnter && plat::ScanOf(key) != plat::kUp &&
           plat::ScanOf(key) != plat::kDown && plat::ScanOf(key) != plat::kDel);
    // An empty key only redraws the form and starts the idle time again.
    if (key.empty()) continue;
    common::KeyClick();
    if (key == kEsc) break;
    if (key == kEnter) Edit(f);
    // With two fields Up and Down are the same step: 0 goes to 1, and 1 goes to 2 % 2 = 0. A third
    // field would need its own step for Up.
    if (plat::ScanOf(key) == plat::kUp || plat::ScanOf(key) == plat::kDown)
      f.field = (f.field + 1) % kFields.size();
    if (plat::ScanOf(key) == plat::kDel) f.edited.*kFields[f.field].value = "";
  }
  SaveIfWanted(f);
}

}  // namespace back
