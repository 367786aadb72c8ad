// Restoring a chosen archive into a directory.  A new or empty directory
// takes it at once; a directory that already holds files needs level 4
// and a yes, and when the restore would replace the live installation's
// own files a fresh backup is made first.  Files another program has open
// are never replaced: the restore is refused, and told before anything
// is asked.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "common/screens.h"
#include "companions/back/back.h"
#include "platform/console.h"
#include "platform/dosname.h"
#include "platform/errors.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace back {

namespace {

namespace fs = std::filesystem;
constexpr size_t kDirWidth = 44;
constexpr int kEscCode = 27;
constexpr const char* kDefaultTarget = "RESTORE\\";

std::string Identity(const fs::path& p) {
  std::error_code ec;
  const fs::path real = fs::weakly_canonical(p, ec);
  return ec ? fs::absolute(p).lexically_normal().string() : real.string();
}

// The target directory typed by the user ("" when left with ESC).
std::string AskTarget(const BackState& s, const std::string& archiveName) {
  const int attr = s.session.cfg.attrs.windowText;
  ui::DrawWindow(9, 6, 5, 70, attr, 2, 2, "Restore", 2);
  ui::PrintAt("Restore " + archiveName + " into the directory:", 10, 8, attr);
  std::string text = common::Fit(kDefaultTarget, kDirWidth);
  int exitKey = 0;
  ui::EditField(text, 12, 8, s.session.cfg.attrs.edit, 0, exitKey);
  return exitKey == kEscCode ? "" : common::Trim(text);
}

bool HoldsFiles(const std::string& hostDir) {
  std::error_code ec;
  return fs::is_directory(hostDir, ec) && !fs::is_empty(hostDir, ec);
}

// True when a file of the archive would land on a file of the running
// installation (the configuration, the logs or a data directory).  Data
// directories that are gone count as nothing to replace.
bool ReplacesLiveFiles(const BackState& s, const std::string& archivePath,
                       const std::string& hostDir) {
  std::set<std::string> live;
  for (const SourceFile& f : InstallationFiles(s.session.cfg, "", MissingDirectory::Skip))
    live.insert(Identity(f.hostPath));
  for (const ArchivedFile& a : ReadArchiveContents(archivePath))
    if (live.count(Identity(fs::path(hostDir) / a.archivePath))) return true;
  return false;
}

// The question, the level and the fresh backup before files are replaced.
bool MayReplace(BackState& s, const std::string& archivePath, const std::string& dosDir,
                const std::string& hostDir) {
  if (!HoldsFiles(hostDir)) return true;
  if (s.session.level < kOverwriteLevel) {
    ShowMessage(s, {dosDir + " already holds files.", "Choose a new directory to restore into."});
    return false;
  }
  // Told before the question and the fresh backup: the restore itself
  // checks again, as a program may start meanwhile.
  if (const FilesAlone alone(FilesReplacedBy(archivePath, hostDir)); !alone.had()) {
    ShowMessage(s, FileInUseRefusal(alone.inUse()).lines);
    return false;
  }
  const bool live = ReplacesLiveFiles(s, archivePath, hostDir);
  const std::string question = live ? "This replaces the LIVE data.  Back it up and restore?"
                                    : dosDir + " holds files.  Restore over them?";
  if (!Ask(s, question, false)) return false;
  if (live) {
    const BackupOutcome fresh = MakeBackup(s.session.cfg, s.settings, MissingDirectory::Skip);
    ShowMessage(s, {"The live data is in " + fresh.archiveName + " now.",
                    "Next: the restore of the chosen archive."});
  }
  return true;
}

// A new or empty directory gets the archive whole or not at all: the files
// go into a hidden directory beside it, which takes its name once every
// file is there.  A cut-off restore leaves no half directory behind.
size_t ExtractWhole(const std::string& archivePath, const std::string& hostDir) {
  fs::path target = fs::path(hostDir).lexically_normal();
  if (target.filename().empty()) target = target.parent_path();
  std::error_code ec;
  if (fs::exists(target, ec) && !fs::is_directory(target, ec))
    throw plat::RuntimeError(plat::kPathFileAccessError, target.string() + " is a file");
  const fs::path staging = target.parent_path() / ("." + target.filename().string() + ".restore." +
                                                   std::to_string(static_cast<long>(getpid())));
  fs::remove_all(staging, ec);
  try {
    const size_t files = ExtractArchive(archivePath, staging.string(), Others::NoOne);
    fs::remove(target, ec);  // the empty directory gives way
    if (std::rename(staging.c_str(), target.c_str()) != 0)
      plat::ThrowPathError(errno, target.string());
    return files;
  } catch (...) {
    fs::remove_all(staging, ec);
    throw;
  }
}

}  // namespace

void RestoreArchive(BackState& s, const std::string& archiveName) {
  std::string dosDir = AskTarget(s, archiveName);
  if (dosDir.empty()) return;
  if (dosDir.back() != '\\' && dosDir.back() != '/') dosDir += '\\';
  try {
    const std::string archivePath =
        (fs::path(plat::HostPath(s.settings.directory)) / archiveName).string();
    const std::string hostDir = plat::HostPath(dosDir);
    if (!MayReplace(s, archivePath, dosDir, hostDir)) return;
    ui::DrawWindow(10, 18, 3, 44, s.session.cfg.attrs.windowText, 2, 2, "", 0);
    ui::PrintAt("Restoring " + archiveName + " ...", 11, 21, s.session.cfg.attrs.windowText);
    plat::console().flush();
    const size_t files = HoldsFiles(hostDir) ? ExtractArchive(archivePath, hostDir)
                                             : ExtractWhole(archivePath, hostDir);
    // BACKUP.CFG tells of the backups made, the one just made first
    // included: the archive's older copy does not take its place.
    if (Identity(hostDir) == Identity(".")) WriteBackupSettings(s.settings);
    ShowMessage(
        s, {"Restored " + std::to_string(files) + " files of " + archiveName, "into " + dosDir});
  } catch (const Refusal& refused) {
    s.settings = ReadBackupSettings();
    ShowMessage(s, refused.lines);
  } catch (const plat::RuntimeError& e) {
    s.settings = ReadBackupSettings();
    ReportFailure(s, "RESTORE NOT COMPLETE", e);
  }
}

}  // namespace back
