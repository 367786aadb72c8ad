#include "platform/filelock.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <thread>

#include "platform/errors.h"

namespace plat {

namespace {

struct flock Description(ByteRange range, short type) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = range.start;
  fl.l_len = range.length;
  fl.l_pid = 0;  // must be 0 for open-file-description locks
  return fl;
}

short TypeOf(LockKind kind) {
  return kind == LockKind::Shared ? F_RDLCK : F_WRLCK;
}

// One try: true when had, false on a conflict.
bool TryLock(int fd, ByteRange range, short type) {
  struct flock fl = Description(range, type);
  while (fcntl(fd, F_OFD_SETLK, &fl) != 0) {
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EACCES) return false;
    ThrowErrno(errno, "file lock");
  }
  return true;
}

}  // namespace

ByteRange RecordRange(long n, int length) {
  return {static_cast<off_t>(n - 1) * length, length};
}

// A short poll rather than F_OFD_SETLKW: a blocking wait cannot be given a
// time limit without a signal, and the waits are seldom and brief.
bool LockRange(int fd, ByteRange range, LockKind kind, std::chrono::milliseconds wait) {
  const short type = TypeOf(kind);
  const auto deadline = std::chrono::steady_clock::now() + wait;
  std::chrono::milliseconds pause{2};
  for (;;) {
    if (TryLock(fd, range, type)) return true;
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return false;
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, std::chrono::milliseconds{50});
  }
}

void UnlockRange(int fd, ByteRange range) {
  struct flock fl = Description(range, F_UNLCK);
  while (fcntl(fd, F_OFD_SETLK, &fl) != 0 && errno == EINTR) {
  }
}

bool RangeLockedByOther(int fd, ByteRange range, LockKind kind) {
  struct flock fl = Description(range, TypeOf(kind));
  if (fcntl(fd, F_OFD_GETLK, &fl) != 0) ThrowErrno(errno, "file lock");
  return fl.l_type != F_UNLCK;
}

bool StillTheFileAt(int fd, const std::string& path) {
  struct stat open {
  }, named{};
  if (fstat(fd, &open) != 0 || stat(path.c_str(), &named) != 0) return false;
  return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace plat
