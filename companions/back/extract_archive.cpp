// Restoring an archive: every file under the chosen directory, all of
// them first written beside their places, then renamed over the old ones
// while no other program has those open.  A restore cut off while the
// files are written changes nothing; what it leaves beside them are
// temporaries of a stopped process, removed by the next clean-up.
#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "companions/back/back.h"
#include "platform/errors.h"
#include "platform/replacefile.h"
#include "platform/updatelock.h"

namespace back {

namespace {

namespace fs = std::filesystem;
constexpr size_t kBlock = 64 * 1024;

// Only plain relative names stay inside the target: no absolute name, no
// "..", no empty or "." component.
bool SafeRelativeName(const std::string& name) {
  if (name.empty() || name[0] == '/') return false;
  for (const auto& part : fs::path(name)) {
    const std::string p = part.string();
    if (p.empty() || p == "." || p == "..") return false;
  }
  return true;
}

std::string ErrorText(archive* a) {
  return archive_error_string(a) ? archive_error_string(a) : "";
}

using ArchiveReader = std::unique_ptr<archive, int (*)(archive*)>;

ArchiveReader OpenArchive(const std::string& archiveHostPath) {
  ArchiveReader a(archive_read_new(), archive_read_free);
  archive_read_support_filter_gzip(a.get());
  archive_read_support_format_tar(a.get());
  if (archive_read_open_filename(a.get(), archiveHostPath.c_str(), kBlock) != ARCHIVE_OK)
    throw plat::RuntimeError(plat::kFileNotFound, archiveHostPath + ": " + ErrorText(a.get()));
  return a;
}

struct StagedFile {
  std::string temporary;
  std::string target;
};

void RemoveStaged(const std::vector<StagedFile>& staged) {
  std::error_code ec;
  for (const StagedFile& f : staged) fs::remove(f.temporary, ec);
}

// The bytes in a new temporary beside the target, forced to disk.  Named
// as the temporaries of a replaced file are, with this process in the
// name, so one left by a restore that was killed is removed later.
std::string StageFile(const fs::path& target, const std::string& bytes, mode_t mode) {
  const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::string path =
      (dir / plat::TemporaryName(target.filename().string(), plat::TemporaryHostName(), getpid()))
          .string();
  const int fd = mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0) plat::ThrowPathError(errno, target.string());
  int err = fchmod(fd, mode) != 0 ? errno : plat::WriteAll(fd, bytes);
  if (err == 0 && fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) {
    unlink(path.c_str());
    plat::ThrowPathError(err, target.string());
  }
  return path;
}

// Every file of the archive written beside its place; nothing replaced.
std::vector<StagedFile> StageArchive(const std::string& archiveHostPath,
                                     const std::string& targetHostDir) {
  ArchiveReader a = OpenArchive(archiveHostPath);
  std::vector<StagedFile> staged;
  try {
    archive_entry* entry = nullptr;
    int rc;
    while ((rc = archive_read_next_header(a.get(), &entry)) == ARCHIVE_OK) {
      if (archive_entry_filetype(entry) != AE_IFREG) continue;
      const std::string name = archive_entry_pathname(entry);
      if (!SafeRelativeName(name)) throw plat::RuntimeError(plat::kPathFileAccessError, name);
      if (IsTransientFile(name)) continue;
      std::string bytes;
      char block[kBlock];
      la_ssize_t n;
      while ((n = archive_read_data(a.get(), block, sizeof block)) > 0)
        bytes.append(block, static_cast<size_t>(n));
      if (n < 0) throw plat::RuntimeError(plat::kDeviceIOError, name + ": " + ErrorText(a.get()));
      const fs::path target = (fs::path(targetHostDir) / name).lexically_normal();
      std::error_code ec;
      if (!target.parent_path().empty()) fs::create_directories(target.parent_path(), ec);
      if (ec) plat::ThrowPathError(ec.value(), target.parent_path().string());
      const mode_t mode = archive_entry_perm(entry) & 0777;
      staged.push_back({StageFile(target, bytes, mode), target.string()});
    }
    if (rc != ARCHIVE_EOF)
      throw plat::RuntimeError(plat::kDeviceIOError, archiveHostPath + ": " + ErrorText(a.get()));
  } catch (...) {
    RemoveStaged(staged);
    throw;
  }
  return staged;
}

// The journals in the directories the restore fills that it does not
// bring itself: they tell of changes to the files it replaces.
std::vector<std::string> JournalsLeftOver(const std::vector<StagedFile>& staged) {
  std::set<std::string> targets, dirs;
  for (const StagedFile& f : staged) {
    targets.insert(f.target);
    dirs.insert(fs::path(f.target).parent_path().string());
  }
  std::vector<std::string> journals;
  for (const std::string& dir : dirs) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir.empty() ? "." : dir, ec)) {
      const std::string path = (fs::path(dir) / e.path().filename()).lexically_normal().string();
      if (IsJournalFile(e.path().filename().string()) && !targets.count(path))
        journals.push_back(path);
    }
  }
  return journals;
}

// The renames forced to disk, so a power cut after the restore was told
// as done does not bring old files back.
void SyncDirectories(const std::vector<StagedFile>& staged) {
  std::set<std::string> dirs;
  for (const StagedFile& f : staged) dirs.insert(plat::ReplacementDirectory(f.target));
  for (const std::string& dir : dirs) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) continue;
    if (fsync(fd) != 0) {
      // The files are in place; a directory that cannot be synced is not
      // an error of the restore.
    }
    ::close(fd);
  }
}

// The renames, with the update lock and the replaced files held.
void PutInPlace(std::vector<StagedFile>& staged, Others others) {
  std::optional<plat::UpdateLock> update;
  std::vector<std::string> targets;
  for (const StagedFile& f : staged) targets.push_back(f.target);
  if (others == Others::MayUse) {
    update.emplace();
    if (!update->held()) throw Refusal{{kBusyRestoreText, "Try the restore again in a moment."}};
  }
  const FilesAlone alone(others == Others::MayUse ? targets : std::vector<std::string>{});
  if (!alone.had()) throw FileInUseRefusal(alone.inUse());
  const std::vector<std::string> journals = JournalsLeftOver(staged);
  for (StagedFile& f : staged) {
    if (std::rename(f.temporary.c_str(), f.target.c_str()) != 0)
      plat::ThrowPathError(errno, f.target);
    f.temporary.clear();
  }
  std::error_code ec;
  for (const std::string& journal : journals) fs::remove(journal, ec);
  SyncDirectories(staged);
}

}  // namespace

size_t ExtractArchive(const std::string& archiveHostPath, const std::string& targetHostDir,
                      Others others) {
  std::vector<StagedFile> staged = StageArchive(archiveHostPath, targetHostDir);
  try {
    PutInPlace(staged, others);
  } catch (...) {
    RemoveStaged(staged);
    throw;
  }
  // What an earlier restore (or any program) left when it was stopped half
  // way goes now, so killed runs do not pile up copies beside the data.
  std::set<std::string> dirs;
  for (const StagedFile& f : staged) dirs.insert(plat::ReplacementDirectory(f.target));
  for (const std::string& dir : dirs) plat::RemoveStaleTemporaries(dir);
  return staged.size();
}

std::vector<std::string> FilesReplacedBy(const std::string& archiveHostPath,
                                         const std::string& targetHostDir) {
  std::vector<std::string> replaced;
  for (const ArchivedFile& f : ReadArchiveContents(archiveHostPath)) {
    if (!SafeRelativeName(f.archivePath) || IsTransientFile(f.archivePath)) continue;
    const fs::path target = (fs::path(targetHostDir) / f.archivePath).lexically_normal();
    std::error_code ec;
    if (fs::is_regular_file(target, ec)) replaced.push_back(target.string());
  }
  return replaced;
}

}  // namespace back
