// BACKUP.CFG, read by rux's backup reminder and written here.
#include <functional>
#include <string>
#include <vector>

#include "companions/back/back.h"
#include "platform/dosname.h"
#include "platform/textfile.h"

namespace back {

namespace {

// Lines go to fields by position alone: a file of two lines sets lastBackup and intervalDays and
// leaves the rest at their defaults. Lines past the fourth are ignored.
BackupSettings SettingsOf(const std::vector<std::string>& lines) {
  BackupSettings b;
  std::string* fields[] = {&b.lastBackup, &b.intervalDays, &b.directory, &b.lastArchive};
  for (size_t i = 0; i < lines.size() && i < std::size(fields); ++i) *fields[i] = lines[i];
  return b;
}

// The order must match the fields array in SettingsOf, or values change places on the next read.
std::vector<std::string> LinesOf(const BackupSettings& b) {
  return {b.lastBackup, b.intervalDays, b.directory, b.lastArchive};
}

}  // namespace

BackupSettings ReadBackupSettings() {
  if (!plat::FileExists(kBackupFile)) return {};
  return SettingsOf(plat::ReadTextLines(kBackupFile));
}

void WriteBackupSettings(const BackupSettings& b) {
  plat::WriteTextLines(kBackupFile, LinesOf(b));
}

// The change is applied to what the file holds at the update, not to a copy read earlier. So
// MakeBackup, which sets two fields, keeps the interval and directory found there.
BackupSettings UpdateBackupSettings(const std::function<void(BackupSettings&)>& change) {
  BackupSettings now;
  plat::UpdateTextFile(kBackupFile, [&](const plat::TextContent& text) {
    now = text.missing ? BackupSettings{} : SettingsOf(text.lines);
    change(now);
    return LinesOf(now);
  });
  return now;
}

}  // namespace back
