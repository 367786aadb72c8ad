// The built-in COPY command: a byte copy of one file.
//
// The target is replaced atomically, so a copy that fails for any reason
// (no source, no target directory, a full disk) leaves it exactly as it
// was; that is what lets a caller overwrite a data file with COPY.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

#include "platform/builtins.h"
#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/replacefile.h"
#include "platform/signalguard.h"

namespace plat {

namespace {

constexpr const char* kNoneCopied = " - 0 file(s) copied";

// The interpreter's words for why a target could not be written.
std::string TargetFailureText(int err) {
  switch (err) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return "Insufficient disk space";
    case ENOENT:
    case ENOTDIR:
      return "Path not found";
    case EACCES:
    case EPERM:
    case EROFS:
      return "Access denied";
    default:
      return "File creation error";
  }
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A target naming a directory means "into it, under the source's name".
std::string TargetPath(const std::string& toDosName, const std::string& sourcePath) {
  std::string target = HostPath(toDosName);
  if (!IsDirectory(target)) return target;
  std::string dir = toDosName;
  if (dir.back() != '\\' && dir.back() != '/') dir += '\\';
  return HostPath(dir + std::filesystem::path(sourcePath).filename().string());
}

bool SameFile(int fd, const std::string& path) {
  struct stat a {
  }, b{};
  return fstat(fd, &a) == 0 && stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

int CopyByReadWrite(int from, int to) {
  char buf[1 << 16];
  for (;;) {
    ssize_t n = read(from, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    if (int rc = WriteAll(to, buf, static_cast<size_t>(n)); rc != 0) return rc;
  }
}

// The kernel copies inside the file system (sharing blocks where it can);
// where it cannot, the bytes go through our buffer instead.
int CopyBytes(int from, int to) {
  SignalsIgnored fileSizeSignal({SIGXFSZ});
  bool copiedAny = false;
  for (;;) {
    ssize_t n = copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
    if (n > 0) {
      copiedAny = true;
      continue;
    }
    if (n == 0) return 0;
    if (errno == EINTR) continue;
    if (!copiedAny && (errno == EXDEV || errno == ENOSYS || errno == EINVAL ||
                       errno == EOPNOTSUPP || errno == EBADF))
      return CopyByReadWrite(from, to);
    return errno;
  }
}

CommandResult CopyOpenSource(int source, const std::string& toDosName,
                             const std::string& sourcePath) {
  std::string target;
  try {
    target = TargetPath(toDosName, sourcePath);
  } catch (const RuntimeError&) {
    return FailedCommand(std::string("Path not found") + kNoneCopied);
  }
  if (IsDirectory(target)) return FailedCommand(TargetFailureText(EISDIR) + kNoneCopied);
  if (SameFile(source, target)) {
    return FailedCommand(std::string("File cannot be copied onto itself") + kNoneCopied);
  }
  int rc = ReplaceFile(target, [source](int fd) { return CopyBytes(source, fd); });
  if (rc != 0) return FailedCommand(TargetFailureText(rc) + kNoneCopied);
  CommandResult ok;
  ok.ran = true;
  ok.message = "        1 file(s) copied";
  return ok;
}

}  // namespace

CommandResult BuiltinCopy(const std::string& fromDosName, const std::string& toDosName) {
  std::string sourcePath;
  try {
    sourcePath = HostPath(fromDosName);
  } catch (const RuntimeError&) {
  }
  int source = sourcePath.empty() ? -1 : open(sourcePath.c_str(), O_RDONLY | O_CLOEXEC);
  if (source >= 0 && IsDirectory(sourcePath)) {
    close(source);
    source = -1;
  }
  if (source < 0) return FailedCommand("File not found - " + fromDosName + kNoneCopied);
  // No target: the current directory, as the interpreter has it.
  CommandResult r = CopyOpenSource(source, toDosName.empty() ? "." : toDosName, sourcePath);
  close(source);
  return r;
}

}  // namespace plat
