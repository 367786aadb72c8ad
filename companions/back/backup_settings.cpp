// BACKUP.CFG, read by rux's backup reminder and written here.
#include <string>
#include <vector>

#include "companions/back/back.h"
#include "platform/dosname.h"
#include "platform/textfile.h"

namespace back {

BackupSettings ReadBackupSettings() {
  BackupSettings b;
  if (!plat::FileExists(kBackupFile)) return b;
  const std::vector<std::string> lines = plat::ReadTextLines(kBackupFile);
  std::string* fields[] = {&b.lastBackup, &b.intervalDays, &b.directory, &b.lastArchive};
  for (size_t i = 0; i < lines.size() && i < std::size(fields); ++i) *fields[i] = lines[i];
  return b;
}

void WriteBackupSettings(const BackupSettings& b) {
  plat::WriteTextLines(kBackupFile, {b.lastBackup, b.intervalDays, b.directory, b.lastArchive});
}

}  // namespace back
