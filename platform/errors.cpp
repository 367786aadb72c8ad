/*
 * Translates host errno values into the PC's run-time error numbers and throws them as
 * RuntimeError. A table gives the plain translation; the path variants first look at the parent
 * directory, because ENOENT alone does not tell a missing file from a missing directory.
 */
#include "platform/errors.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace plat {

namespace {

struct ErrnoMapping {
  int err;
  int number;
};

// The nearest of the PC's run-time errors for each host error.
constexpr ErrnoMapping kErrnoMappings[] = {
    {ENOENT, kFileNotFound},
    {ENOTDIR, kPathNotFound},
    {EACCES, kPermissionDenied},
    {EPERM, kPermissionDenied},
    {EROFS, kPermissionDenied},
    {ENOSPC, kDiskFull},
    {EDQUOT, kDiskFull},
    {EFBIG, kDiskFull},
    {EIO, kDeviceIOError},
    {ENAMETOOLONG, kBadFileName},
    {EINVAL, kBadFileName},
    {EISDIR, kPathFileAccessError},
    {EEXIST, kPathFileAccessError},
    {ENOTEMPTY, kPathFileAccessError},
    {EBUSY, kPathFileAccessError},
    {ETXTBSY, kPathFileAccessError},
    {EMFILE, kBadFileNameOrNumber},
    {ENFILE, kBadFileNameOrNumber},
    {EBADF, kBadFileNameOrNumber},
    {EXDEV, kRenameAcrossDisks},
};

// Works on the text alone: "/a/b/" gives "/a", "/x" gives "/", and a bare "x" gives ".".
std::string ParentDirectory(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Detail(int err, const std::string& detail) {
  const std::string reason = std::strerror(err);
  return detail.empty() ? reason : detail + ": " + reason;
}

}  // namespace

int ErrorNumberFromErrno(int err) {
  for (const auto& m : kErrnoMappings)
    if (m.err == err) return m.number;
  // An errno value without a table entry is reported as a device error.
  return kDeviceIOError;
}

bool IsDiskFull(int err) {
  return err != 0 && ErrorNumberFromErrno(err) == kDiskFull;
}

void ThrowErrno(int err, const std::string& detail) {
  throw RuntimeError(ErrorNumberFromErrno(err), Detail(err, detail));
}

int PathErrorNumber(int err, const std::string& hostPath) {
  // For "/data/x" this gives 76 when "/data" is not a directory; otherwise the table gives 53. The
  // check looks at the disk after the failure, so err has to be passed in, not read from errno
  // here.
  if (err == ENOENT && !IsDirectory(ParentDirectory(hostPath))) return kPathNotFound;
  return ErrorNumberFromErrno(err);
}

void ThrowPathError(int err, const std::string& hostPath) {
  throw RuntimeError(PathErrorNumber(err, hostPath), Detail(err, hostPath));
}

}  // namespace plat
