// BACKUP / Back Up Now: the backup with a box while it runs and the
// outcome afterwards.  A failed backup is logged in RUXERR.LOG and told
// on the screen; BACKUP.CFG then stays as it was.
#include <filesystem>
#include <string>

#include "common/numbers.h"
#include "common/session.h"
#include "companions/back/back.h"
#include "platform/console.h"
#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace back {

namespace {

constexpr const char* kErrorLogFile = "RUXERR.LOG";

void ShowWorking(const BackState& s) {
  ui::DrawWindow(10, 18, 3, 44, s.session.cfg.attrs.windowText, 2, 2, "", 0);
  ui::PrintAt("Backing up the installation ...", 11, 21, s.session.cfg.attrs.windowText);
  plat::console().flush();  // no key is awaited until the backup is done
}

}  // namespace

void ReportFailure(const BackState& s, const std::string& what, const plat::RuntimeError& e) {
  try {
    plat::AppendTextLine(
        kErrorLogFile,
        common::ErrorLogLine(common::CompanionErrorPrefix(s.session.programName), e.number));
  } catch (const plat::RuntimeError&) {
  }
  ShowMessage(s, {what + "   ERROR ---> " + common::SignedText(e.number), e.what()});
}

bool EnsureBackupDirectory(const BackState& s, const std::string& dosDir) {
  std::string host;
  try {
    host = plat::HostPath(dosDir);
  } catch (const plat::RuntimeError& e) {
    ReportFailure(s, "Bad backup directory name", e);
    return false;
  }
  std::error_code ec;
  if (std::filesystem::is_directory(host, ec)) return true;
  if (!Ask(s, "The directory " + dosDir + " does not exist.  Create it?", true)) return false;
  std::filesystem::create_directories(host, ec);
  if (!ec) return true;
  ReportFailure(s, "Cannot create " + dosDir,
                plat::RuntimeError(plat::ErrorNumberFromErrno(ec.value()), ec.message()));
  return false;
}

void BackupNow(BackState& s) {
  if (!EnsureBackupDirectory(s, s.settings.directory)) return;
  ShowWorking(s);
  try {
    const BackupOutcome done = MakeBackup(s.session.cfg, s.settings);
    ShowMessage(s, {"Backup complete and verified: " + std::to_string(done.files) + " files.",
                    "Archive " + done.archiveName + " in " + s.settings.directory});
  } catch (const Refusal& refused) {
    s.settings = ReadBackupSettings();
    ShowMessage(s, refused.lines);
  } catch (const plat::RuntimeError& e) {
    s.settings = ReadBackupSettings();
    ReportFailure(s, "BACKUP NOT MADE", e);
  }
}

}  // namespace back
