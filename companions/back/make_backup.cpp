// One backup from start to end.  The archive is written under a
// temporary name beside its final one, flushed to disk, read back and
// compared with what was written, and only then renamed; BACKUP.CFG is
// written last.  A backup cut off anywhere leaves no archive under the
// final name and BACKUP.CFG as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "companions/back/back.h"
#include "platform/clock.h"
#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/replacefile.h"

namespace back {

namespace {

namespace fs = std::filesystem;
constexpr mode_t kArchiveMode = 0600;

// The temporary files of backups that were cut off (".RUX-...TGZ.xxxxxx").
void RemoveLeftovers(const std::string& dir) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    if (name.size() > 1 && name[0] == '.' && IsArchiveName(name.substr(1, 23)) &&
        name.size() > 24 && name[24] == '.')
      fs::remove(e.path(), ec);
  }
}

// A second backup in the same second must not replace the first.
std::string FreeArchiveName(const std::string& dir) {
  std::string name = ArchiveNameNow();
  if (fs::exists(fs::path(dir) / name)) throw plat::RuntimeError(plat::kFileAlreadyExists, name);
  return name;
}

}  // namespace

BackupOutcome MakeBackup(const common::MasterConfig& cfg, BackupSettings& settings,
                         MissingDirectory missing) {
  const std::string dir = plat::HostPath(settings.directory);
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw plat::RuntimeError(plat::kPathNotFound, dir);
  RemoveLeftovers(dir);
  const std::vector<FileCopy> files = ReadInstallation(cfg, dir, missing);
  const std::string name = FreeArchiveName(dir);
  const std::string target = (fs::path(dir) / name).string();
  std::vector<ArchivedFile> written;
  // A failure inside the write is carried out of it, so the temporary file
  // is removed before the error is reported.
  std::exception_ptr failure;
  const int err = plat::ReplaceFile(target, [&](int fd) {
    try {
      if (fchmod(fd, kArchiveMode) != 0) return errno;
      written = WriteArchive(fd, files);
      if (fsync(fd) != 0) return errno;
      if (ReadArchiveContents(fd) != written)
        throw plat::RuntimeError(plat::kDeviceIOError, name + ": the archive read back differs");
      return 0;
    } catch (...) {
      failure = std::current_exception();
      return EIO;
    }
  });
  if (failure) std::rethrow_exception(failure);
  if (err != 0) plat::ThrowPathError(err, target);
  const std::string today = plat::DateText();
  settings = UpdateBackupSettings([&](BackupSettings& b) {
    b.lastBackup = today;
    b.lastArchive = name;
  });
  return {name, written.size()};
}

}  // namespace back
