#include "platform/replacefile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/signalguard.h"

namespace plat {

namespace {

mode_t NewFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

mode_t ModeFor(const std::string& target) {
  struct stat st {};
  if (stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  return NewFileMode();
}

// A target that is a symbolic link: the file it points to is replaced, so
// an installation that links its data files keeps its links.
std::string ResolvedTarget(const std::string& target) {
  struct stat st {};
  if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
  std::error_code ec;
  auto real = std::filesystem::canonical(target, ec);
  return ec ? target : real.string();
}

void SyncDirectory(const std::string& dir) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

int FillAndClose(int fd, const std::function<int(int)>& fill, Durability durability) {
  int rc = fill(fd);
  if (rc == 0 && durability == Durability::DataFile && fsync(fd) != 0) rc = errno;
  if (close(fd) != 0 && rc == 0) rc = errno;
  return rc;
}

}  // namespace

off_t FileSize(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 ? st.st_size : 0;
}

int ReadAll(const std::string& path, std::string& data) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    return EISDIR;
  }
  // Read straight into the text, sized from the file, so a large work
  // file is not copied again and again as it grows.
  size_t have = data.size();
  size_t room = st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 1 << 16;
  for (;;) {
    if (data.size() - have < room) data.resize(have + room);
    const ssize_t n = read(fd, data.data() + have, data.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      close(fd);
      data.resize(have);
      return err;
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
    if (have == data.size()) room = data.size();  // grew while we read: double
  }
  data.resize(have);
  close(fd);
  return 0;
}

int WriteAll(int fd, const char* data, size_t size) {
  // Without this a file-size limit (ulimit -f) would kill the program in
  // the middle of a write instead of letting it report a full disk.
  SignalsIgnored fileSizeSignal({SIGXFSZ});
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

std::string ReplacementDirectory(const std::string& target) {
  const std::filesystem::path p(ResolvedTarget(target));
  return p.has_parent_path() ? p.parent_path().string() : ".";
}

int ReplaceFile(const std::string& target, const std::function<int(int fd)>& fill,
                Durability durability) {
  const std::string path = ResolvedTarget(target);
  const std::string dir = ReplacementDirectory(path);
  std::string temp = dir + "/" +
                     TemporaryName(std::filesystem::path(path).filename().string(),
                                   TemporaryHostName(), static_cast<long>(getpid()));

  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  if (fchmod(fd, ModeFor(path)) != 0) {
    int rc = errno;
    close(fd);
    unlink(temp.c_str());
    return rc;
  }
  int rc = FillAndClose(fd, fill, durability);
  if (rc == 0 && rename(temp.c_str(), path.c_str()) != 0) rc = errno;
  if (rc != 0) {
    unlink(temp.c_str());
    return rc;
  }
  if (durability == Durability::DataFile) SyncDirectory(dir);
  return 0;
}

}  // namespace plat
