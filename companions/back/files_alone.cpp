// Holding the files a restore replaces: an exclusive lock over each whole
// file, which no program can have while it keeps the file open (record
// files hold their in-use byte shared, text files are locked while they
// are updated or appended to).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "companions/back/back.h"
#include "platform/errors.h"
#include "platform/filelock.h"

namespace back {

namespace {

using std::chrono::milliseconds;

milliseconds Left(std::chrono::steady_clock::time_point deadline) {
  return std::max(milliseconds{0}, std::chrono::duration_cast<milliseconds>(
                                       deadline - std::chrono::steady_clock::now()));
}

// A file this program may not write cannot be locked for writing, nor
// can any program have it open as a record file; it counts as free
// (`gone`: nothing to hold) unless another program holds a lock on it.
int ReadOnlyFileFree(const std::string& path, bool& gone) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) plat::ThrowPathError(errno, path);
  bool locked = false;
  try {
    locked = plat::RangeLockedByOther(fd, plat::kWholeFile, plat::LockKind::Exclusive);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  gone = !locked;
  return -1;
}

// The file at `path` locked whole, the one now under that name (another
// program's rewrite that held it while this waited has replaced it).
// -1 and `gone` for no file; -1 alone when another program kept it.
int LockWhole(const std::string& path, std::chrono::steady_clock::time_point deadline, bool& gone) {
  gone = false;
  for (;;) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
      gone = true;
      return -1;
    }
    if (fd < 0 && errno == EACCES) return ReadOnlyFileFree(path, gone);
    if (fd < 0) plat::ThrowPathError(errno, path);
    bool had = false;
    try {
      had = plat::LockRange(fd, plat::kWholeFile, plat::LockKind::Exclusive, Left(deadline));
    } catch (...) {
      ::close(fd);
      throw;
    }
    if (!had) {
      ::close(fd);
      return -1;
    }
    if (plat::StillTheFileAt(fd, path)) return fd;
    ::close(fd);
  }
}

}  // namespace

FilesAlone::FilesAlone(const std::vector<std::string>& hostPaths) {
  const auto deadline = std::chrono::steady_clock::now() + plat::kLockWait;
  try {
    for (const std::string& path : hostPaths) {
      bool gone = false;
      const int fd = LockWhole(path, deadline, gone);
      if (fd >= 0) {
        fds_.push_back(fd);
      } else if (!gone) {
        inUse_ = path;
        return;
      }
    }
  } catch (...) {
    for (int fd : fds_) ::close(fd);
    throw;
  }
}

FilesAlone::~FilesAlone() {
  for (int fd : fds_) ::close(fd);
}

Refusal FileInUseRefusal(const std::string& hostPath) {
  const std::string name = std::filesystem::path(hostPath).filename().string();
  return {{name + " IS IN USE BY ANOTHER PROGRAM - NOT RESTORED",
           "Restore when no one runs the programs on these files."}};
}

}  // namespace back
