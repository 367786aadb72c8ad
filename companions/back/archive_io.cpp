// The archive itself: a gzip-compressed tar file written and read through
// libarchive.
#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "companions/back/back.h"
#include "platform/errors.h"
#include "platform/replacefile.h"
#include "platform/updatelock.h"

namespace back {

namespace {

// Packs the installation's files into an archive and reads an archive back as a list of contents.
// ReadInstallation takes whole files into memory, WriteArchive packs those copies to an open
// descriptor, and ReadArchiveContents unpacks each entry to measure it. The last two return the
// same kind of list, path, size and hash in archive order, so that what was written can be
// compared with what comes back. Failures leave as plat::RuntimeError, with the library handles
// freed on the way out.
constexpr size_t kReadBlock = 64 * 1024;

// archive_free serves writing and reading handles alike, so one deleter does for both.
struct ArchiveDeleter {
  void operator()(archive* a) const {
    if (a) archive_free(a);
  }
};
using ArchivePtr = std::unique_ptr<archive, ArchiveDeleter>;
struct EntryDeleter {
  void operator()(archive_entry* e) const { archive_entry_free(e); }
};

// A write that fails for want of room is the disk-full error, anything
// else a device error; the library's text goes along for the message.
[[noreturn]] void WriteFailed(archive* a, const std::string& what) {
  const int err = archive_errno(a);
  // Copied before the throw, because the text belongs to the archive handle, which is freed as the
  // exception passes. The null test is needed since a std::string cannot be made from a null
  // pointer.
  const std::string text = archive_error_string(a) ? archive_error_string(a) : "";
  throw plat::RuntimeError(plat::IsDiskFull(err) ? plat::kDiskFull : plat::kDeviceIOError,
                           what + ": " + text);
}
[[noreturn]] void ReadFailed(archive* a, const std::string& what) {
  const std::string text = archive_error_string(a) ? archive_error_string(a) : "";
  throw plat::RuntimeError(plat::kDeviceIOError, what + ": " + text);
}

void WriteEntry(archive* a, const FileCopy& f) {
  std::unique_ptr<archive_entry, EntryDeleter> entry(archive_entry_new());
  archive_entry_set_pathname(entry.get(), f.source.archivePath.c_str());
  archive_entry_set_filetype(entry.get(), AE_IFREG);
  archive_entry_set_perm(entry.get(), f.mode & 07777);
  // The size goes into the tar header ahead of the data, so it must be set before the header is
  // written.
  archive_entry_set_size(entry.get(), static_cast<la_int64_t>(f.bytes.size()));
  archive_entry_set_mtime(entry.get(), f.mtime, f.mtimeNanoseconds);
  if (archive_write_header(a, entry.get()) != ARCHIVE_OK) WriteFailed(a, f.source.archivePath);
  // An empty file is a header alone. A short count is a failure just as an error code is.
  if (!f.bytes.empty() && archive_write_data(a, f.bytes.data(), f.bytes.size()) !=
                              static_cast<la_ssize_t>(f.bytes.size()))
    WriteFailed(a, f.source.archivePath);
}

}  // namespace

std::uint64_t ContentHash(const std::string& bytes) {
  std::uint64_t h = 1469598103934665603ull;
  // Taken as unsigned, byte 0xFF enters the hash as 255; a signed char would be sign-extended and
  // change the upper bits as well.
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::vector<FileCopy> ReadInstallation(const common::MasterConfig& cfg,
                                       const std::string& backupHostDir, MissingDirectory missing) {
  // Held until the function returns, so listing and reading see the same state of the files.
  const plat::UpdateLock update;
  if (!update.held()) throw Refusal{{kBusyBackupText, "Try the backup again in a moment."}};
  // Listed under the lock too: a posting may add a history file.
  const std::vector<SourceFile> files = InstallationFiles(cfg, backupHostDir, missing);
  std::vector<FileCopy> copies;
  for (const SourceFile& f : files) {
    FileCopy copy{f, "", 0644, 0, 0};
    struct stat st {};
    // A work file another program removed since the directory was read
    // (a sort's) is gone, not an error.
    if (int err = plat::ReadAll(f.hostPath, copy.bytes); err == ENOENT)
      continue;
    else if (err != 0)
      plat::ThrowPathError(err, f.hostPath);
    if (stat(f.hostPath.c_str(), &st) != 0) plat::ThrowPathError(errno, f.hostPath);
    copy.mode = st.st_mode & 07777;
    copy.mtime = st.st_mtim.tv_sec;
    copy.mtimeNanoseconds = st.st_mtim.tv_nsec;
    copies.push_back(std::move(copy));
  }
  return copies;
}

std::vector<ArchivedFile> WriteArchive(int fd, const std::vector<FileCopy>& files) {
  ArchivePtr a(archive_write_new());
  archive_write_add_filter_gzip(a.get());
  archive_write_set_format_pax_restricted(a.get());
  // Keeps the last block from being padded to the full block size.
  archive_write_set_bytes_in_last_block(a.get(), 1);
  if (archive_write_open_fd(a.get(), fd) != ARCHIVE_OK) WriteFailed(a.get(), "archive");
  std::vector<ArchivedFile> written;
  for (const FileCopy& f : files) {
    WriteEntry(a.get(), f);
    written.push_back({f.source.archivePath, f.bytes.size(), ContentHash(f.bytes)});
  }
  // Closing writes out the remaining compressed data and the end of the archive. It is done here
  // and checked, because the deleter ignores the result of archive_free and a full disk at this
  // point would go unnoticed.
  if (archive_write_close(a.get()) != ARCHIVE_OK) WriteFailed(a.get(), "archive");
  return written;
}

std::vector<ArchivedFile> ReadArchiveContents(int fd) {
  // A descriptor just written to stands at its end, so reading has to start with a rewind.
  if (lseek(fd, 0, SEEK_SET) < 0) plat::ThrowErrno(errno, "archive");
  ArchivePtr a(archive_read_new());
  archive_read_support_filter_gzip(a.get());
  archive_read_support_format_tar(a.get());
  if (archive_read_open_fd(a.get(), fd, kReadBlock) != ARCHIVE_OK) ReadFailed(a.get(), "archive");
  std::vector<ArchivedFile> found;
  archive_entry* entry = nullptr;
  int rc;
  while ((rc = archive_read_next_header(a.get(), &entry)) == ARCHIVE_OK) {
    std::string bytes;
    char block[kReadBlock];
    la_ssize_t n;
    while ((n = archive_read_data(a.get(), block, sizeof block)) > 0)
      bytes.append(block, static_cast<size_t>(n));
    if (n < 0) ReadFailed(a.get(), archive_entry_pathname(entry));
    found.push_back({archive_entry_pathname(entry), bytes.size(), ContentHash(bytes)});
  }
  // The loop stops on any code but ARCHIVE_OK, a warning included; only a proper end of archive
  // counts as success.
  if (rc != ARCHIVE_EOF) ReadFailed(a.get(), "archive");
  return found;
}

std::vector<ArchivedFile> ReadArchiveContents(const std::string& hostPath) {
  const int fd = open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) plat::ThrowPathError(errno, hostPath);
  // The descriptor is a plain int and the library does not close it, so both ways out have to.
  try {
    std::vector<ArchivedFile> found = ReadArchiveContents(fd);
    close(fd);
    return found;
  } catch (...) {
    close(fd);
    throw;
  }
}

}  // namespace back
