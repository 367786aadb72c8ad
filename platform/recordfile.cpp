#include "platform/recordfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>

#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/replacefile.h"

namespace plat {

namespace {

constexpr off_t kLargestOffset = std::numeric_limits<off_t>::max();

// Byte position of record n, or -1 when it lies beyond any possible file.
off_t RecordOffset(long n, int length) {
  if (n > kLargestOffset / length) return -1;
  return static_cast<off_t>(n - 1) * length;
}

// Reads up to `size` bytes at `offset`; the count read, short only at the
// end of the file.
size_t ReadAt(int fd, char* data, size_t size, off_t offset, const std::string& name) {
  size_t got = 0;
  while (got < size) {
    const ssize_t n = pread(fd, data + got, size - got, offset + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowErrno(errno, name);
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return got;
}

int OpenPlainFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) ThrowPathError(errno, path);
  // A pipe or device under a data file's name would hang or lose records.
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw RuntimeError(kPathFileAccessError, path + ": not a plain file");
  }
  return fd;
}

}  // namespace

RecordFile::RecordFile(RecordFile&& o) noexcept
    : fd_(std::exchange(o.fd_, -1)), length_(o.length_), eof_(o.eof_), name_(std::move(o.name_)) {}

RecordFile& RecordFile::operator=(RecordFile&& o) noexcept {
  if (this != &o) {
    close();
    fd_ = std::exchange(o.fd_, -1);
    length_ = o.length_;
    eof_ = o.eof_;
    name_ = std::move(o.name_);
  }
  return *this;
}

RecordFile::~RecordFile() {
  close();
}

void RecordFile::open(const std::string& dosName, int recordLength, FileSharing sharing) {
  close();
  if (recordLength < 1) throw RuntimeError(kIllegalFunctionCall, dosName + ": record length");
  const std::string path = HostPath(dosName);
  int fd = OpenPlainFile(path);
  // A rewrite that held the file while this open waited has put a new
  // file in its place: that one is the file to use.  The wait covers all
  // the tries.
  const auto deadline = std::chrono::steady_clock::now() + kLockWait;
  while (sharing == FileSharing::InUse) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (!LockRange(fd, kInUseByte, LockKind::Shared,
                   std::max(left, std::chrono::milliseconds{0}))) {
      ::close(fd);
      throw RuntimeError(kPermissionDenied, path + ": being rewritten by another program");
    }
    if (StillTheFileAt(fd, path)) break;
    ::close(fd);
    fd = OpenPlainFile(path);
  }
  fd_ = fd;
  length_ = recordLength;
  eof_ = false;
  name_ = dosName;
}

void RecordFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void RecordFile::read(long n, std::string& record) {
  if (fd_ < 0) throw RuntimeError(kBadFileNameOrNumber, name_ + ": file not open");
  if (n < 1) throw RuntimeError(kBadFileNameOrNumber, name_ + ": record number");
  record.assign(static_cast<size_t>(length_), '\0');
  const off_t offset = RecordOffset(n, length_);
  // A short last record keeps its bytes and counts as read, the missing
  // tail blank as in a written record (zero bytes there would make a cut
  // file's last byte a live record of NULs); only a record wholly past the
  // end sets the end-of-file condition.
  const size_t got = offset < 0 ? 0 : ReadAt(fd_, record.data(), record.size(), offset, name_);
  eof_ = got == 0;
  if (got > 0) std::fill(record.begin() + static_cast<std::ptrdiff_t>(got), record.end(), ' ');
}

void RecordFile::write(long n, const std::string& record) {
  if (fd_ < 0) throw RuntimeError(kBadFileNameOrNumber, name_ + ": file not open");
  const off_t offset = n < 1 ? -1 : RecordOffset(n, length_);
  if (offset < 0) throw RuntimeError(kBadFileNameOrNumber, name_ + ": record number");
  std::string whole = record;
  whole.resize(static_cast<size_t>(length_), ' ');
  const off_t sizeBefore = FileSize(fd_);
  int err = 0;
  // A short last record read as padded with blanks; a record written past
  // it must not turn that padding into zero bytes.
  const off_t shortTail = sizeBefore % length_;
  if (offset > sizeBefore && shortTail != 0)
    err = lseek(fd_, sizeBefore, SEEK_SET) < 0
              ? errno
              : WriteAll(fd_, std::string(static_cast<size_t>(length_ - shortTail), ' '));
  // Seeking past the end leaves a hole, which reads as zero bytes.
  if (err == 0) err = lseek(fd_, offset, SEEK_SET) < 0 ? errno : WriteAll(fd_, whole);
  if (err == 0) return;
  // A full disk: take back what part of the record reached the file.
  if (FileSize(fd_) > sizeBefore && ftruncate(fd_, sizeBefore) != 0) {
    // The disk error is the one to report.
  }
  ThrowErrno(err, name_);
}

bool RecordFile::takeWhole(std::chrono::milliseconds wait) {
  if (fd_ < 0) throw RuntimeError(kBadFileNameOrNumber, name_ + ": file not open");
  return LockRange(fd_, kWholeFile, LockKind::Exclusive, wait);
}

bool RecordFile::lockRecord(long n) {
  if (fd_ < 0) throw RuntimeError(kBadFileNameOrNumber, name_ + ": file not open");
  if (n < 1 || RecordOffset(n, length_) < 0)
    throw RuntimeError(kBadFileNameOrNumber, name_ + ": record number");
  return LockRange(fd_, RecordRange(n, length_), LockKind::Exclusive, std::chrono::milliseconds{0});
}

void RecordFile::unlockRecord(long n) {
  if (fd_ >= 0 && n >= 1 && RecordOffset(n, length_) >= 0)
    UnlockRange(fd_, RecordRange(n, length_));
}

bool RecordFile::recordLockedByOther(long n) const {
  if (fd_ < 0 || n < 1 || RecordOffset(n, length_) < 0) return false;
  return RangeLockedByOther(fd_, RecordRange(n, length_), LockKind::Exclusive);
}

long RecordFile::recordCount() const {
  if (fd_ < 0) return 0;
  return static_cast<long>(FileSize(fd_) / length_);
}

}  // namespace plat
