// Restoring an archive: every file under the chosen directory, each one
// written beside its place and renamed over it.
#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

#include "companions/back/back.h"
#include "platform/errors.h"
#include "platform/replacefile.h"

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

}  // namespace

size_t ExtractArchive(const std::string& archiveHostPath, const std::string& targetHostDir) {
  std::unique_ptr<archive, int (*)(archive*)> a(archive_read_new(), archive_read_free);
  archive_read_support_filter_gzip(a.get());
  archive_read_support_format_tar(a.get());
  if (archive_read_open_filename(a.get(), archiveHostPath.c_str(), kBlock) != ARCHIVE_OK)
    throw plat::RuntimeError(plat::kFileNotFound, archiveHostPath + ": " + ErrorText(a.get()));
  size_t count = 0;
  archive_entry* entry = nullptr;
  int rc;
  while ((rc = archive_read_next_header(a.get(), &entry)) == ARCHIVE_OK) {
    if (archive_entry_filetype(entry) != AE_IFREG) continue;
    const std::string name = archive_entry_pathname(entry);
    if (!SafeRelativeName(name)) throw plat::RuntimeError(plat::kPathFileAccessError, name);
    std::string bytes;
    char block[kBlock];
    la_ssize_t n;
    while ((n = archive_read_data(a.get(), block, sizeof block)) > 0)
      bytes.append(block, static_cast<size_t>(n));
    if (n < 0) throw plat::RuntimeError(plat::kDeviceIOError, name + ": " + ErrorText(a.get()));
    const fs::path target = fs::path(targetHostDir) / name;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) plat::ThrowPathError(ec.value(), target.parent_path().string());
    const mode_t mode = archive_entry_perm(entry) & 0777;
    const int err = plat::ReplaceFile(target.string(), [&](int fd) {
      if (fchmod(fd, mode) != 0) return errno;
      return plat::WriteAll(fd, bytes);
    });
    if (err != 0) plat::ThrowPathError(err, target.string());
    ++count;
  }
  if (rc != ARCHIVE_EOF)
    throw plat::RuntimeError(plat::kDeviceIOError, archiveHostPath + ": " + ErrorText(a.get()));
  return count;
}

}  // namespace back
