#include "platform/updatelock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dosname.h"
#include "platform/errors.h"

namespace plat {

namespace {

// The lock file open while this program holds the lock, and how many
// holders it has.  Opened afresh by the outermost holder (the current
// directory is the installation's at that moment) and closed when it lets
// go, which gives the lock back.
struct ProgramHold {
  int fd = -1;
  int depth = 0;
  pid_t owner = 0;
};
ProgramHold& Hold() {
  static ProgramHold hold;
  return hold;
}

// The lock file, made when missing with the permissions and group of
// MASTER.CFG: every user who may change the installation must be able to
// take the lock, whatever the umask of the first program that made it.
int OpenLockFile(const std::string& path) {
  const int made = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (made < 0 && errno != EEXIST) return -1;
  if (made < 0) return ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  struct stat cfg {};
  if (::stat(HostPath("MASTER.CFG").c_str(), &cfg) == 0) {
    // Best effort: a group the user is not in, say, keeps the defaults.
    (void)!::fchown(made, static_cast<uid_t>(-1), cfg.st_gid);
    (void)!::fchmod(made, cfg.st_mode & 0666);
  }
  return made;
}

// A lock file that is missing and cannot be made (a read-only
// installation directory) is locked by no program: the update or sort
// runs as it did before there was a lock, and meets its own write errors.
bool NoLockFileCanBeMade() {
  const std::string path = HostPath(kUpdateLockFile);
  if (::access(path.c_str(), F_OK) == 0 || errno != ENOENT) return false;
  const int fd = OpenLockFile(path);
  if (fd >= 0) ::close(fd);
  return fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
}

// The lock file opened for one hold, -1 when another program kept the
// range locked for the whole wait.
int OpenLocked(ByteRange range, std::chrono::milliseconds wait) {
  const std::string path = HostPath(kUpdateLockFile);
  const int fd = OpenLockFile(path);
  if (fd < 0) ThrowPathError(errno, path);
  bool had = false;
  try {
    had = LockRange(fd, range, LockKind::Exclusive, wait);
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (had) return fd;
  ::close(fd);
  return -1;
}

}  // namespace

UpdateLock::UpdateLock(std::chrono::milliseconds wait) {
  ProgramHold& hold = Hold();
  // A forked process shares the open file description and with it the
  // lock, which is its parent's: it holds nothing of its own yet.
  if (hold.depth > 0 && hold.owner != getpid()) hold = {};
  if (hold.depth == 0) {
    const bool unlocked = NoLockFileCanBeMade();
    const int fd = unlocked ? -1 : OpenLocked(kUpdateLockByte, wait);
    if (fd < 0 && !unlocked) return;
    hold = {fd, 0, getpid()};
  }
  ++hold.depth;
  held_ = true;
}

UpdateLock::~UpdateLock() {
  if (!held_) return;
  ProgramHold& hold = Hold();
  if (--hold.depth > 0) return;
  if (hold.fd >= 0) ::close(hold.fd);
  hold = {};
}

SortLock::SortLock(std::chrono::milliseconds wait) {
  if (NoLockFileCanBeMade()) {
    unlocked_ = true;
    return;
  }
  fd_ = OpenLocked(kSortLockByte, wait);
}

SortLock::~SortLock() {
  // Closing the file gives the lock back.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace plat
