// File access of the sort's passes: a record file read in large blocks,
// buffered writing of the work files, the text reader of the sorted
// lines.  One record or one line is read at a time from a block, so a run
// never holds a whole data file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>

#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/replacefile.h"
#include "sort/ruxsort.h"

namespace ruxsort {

namespace {

constexpr size_t kBlockBytes = 1 << 20;
constexpr char kEndOfFileMark = '\x1a';

int OpenForReading(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) plat::ThrowPathError(errno, path);
  return fd;
}

// Appends up to one block from fd; false at the end of the file.
bool ReadBlock(int fd, std::string& buffer, const std::string& path) {
  const size_t old = buffer.size();
  buffer.resize(old + kBlockBytes);
  for (;;) {
    const ssize_t n = ::read(fd, buffer.data() + old, kBlockBytes);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      buffer.resize(old);
      plat::ThrowErrno(errno, path);
    }
    buffer.resize(old + static_cast<size_t>(n));
    return n > 0;
  }
}

// Drops what has been taken from the front of a buffer.
void Compact(std::string& buffer, size_t& pos) {
  buffer.erase(0, pos);
  pos = 0;
}

}  // namespace

RecordScanner::RecordScanner(const std::string& dosName, int recordLength, long firstRecord)
    : length_(recordLength), path_(plat::HostPath(dosName)), number_(firstRecord - 1) {
  fd_ = OpenForReading(path_);
  const off_t start = static_cast<off_t>(firstRecord - 1) * recordLength;
  if (lseek(fd_, start, SEEK_SET) < 0) atEnd_ = true;
}

RecordScanner::~RecordScanner() {
  if (fd_ >= 0) ::close(fd_);
}

bool RecordScanner::fill() {
  if (atEnd_) return false;
  Compact(buffer_, pos_);
  if (!ReadBlock(fd_, buffer_, path_)) atEnd_ = true;
  return !atEnd_;
}

bool RecordScanner::next(std::string& record) {
  const size_t length = static_cast<size_t>(length_);
  while (buffer_.size() - pos_ < length && fill()) {
  }
  const size_t available = buffer_.size() - pos_;
  if (available == 0) return false;
  // A short last record keeps its bytes, as a record read would give it.
  const size_t take = std::min(available, length);
  record.assign(buffer_, pos_, take);
  record.resize(length, '\0');
  pos_ += take;
  ++number_;
  return true;
}

void BufferedOutput::write(std::string_view bytes) {
  buffer_.append(bytes);
  if (buffer_.size() >= kBlockBytes) flush();
}

void BufferedOutput::flush() {
  const int err = plat::WriteAll(fd_, buffer_);
  buffer_.clear();
  if (err != 0) plat::ThrowPathError(err, path_);
}

WorkFileWriter::WorkFileWriter(const std::string& dosName)
    : path_(plat::HostPath(dosName)), out_(-1, path_) {
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) plat::ThrowPathError(errno, path_);
  out_ = BufferedOutput(fd_, path_);
}

WorkFileWriter::~WorkFileWriter() {
  if (fd_ >= 0) ::close(fd_);
}

void WorkFileWriter::close() {
  out_.flush();
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) plat::ThrowPathError(errno, path_);
}

void ReplaceFileWith(const std::string& dosName,
                     const std::function<void(BufferedOutput&)>& produce) {
  const std::string path = plat::HostPath(dosName);
  std::exception_ptr failure;
  const int err = plat::ReplaceFile(path, [&](int fd) {
    try {
      BufferedOutput out(fd, path);
      produce(out);
      out.flush();
      return 0;
    } catch (...) {
      // Taken out of the callback so the half-written file is removed.
      failure = std::current_exception();
      return EIO;
    }
  });
  if (failure) std::rethrow_exception(failure);
  if (err != 0) plat::ThrowPathError(err, path);
}

LineReader::LineReader(const std::string& dosName) : path_(plat::HostPath(dosName)) {
  fd_ = OpenForReading(path_);
}

LineReader::~LineReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool LineReader::fill() {
  if (atEnd_) return false;
  Compact(buffer_, pos_);
  const size_t old = buffer_.size();
  if (!ReadBlock(fd_, buffer_, path_)) {
    atEnd_ = true;
    return false;
  }
  if (const size_t mark = buffer_.find(kEndOfFileMark, old); mark != std::string::npos) {
    buffer_.resize(mark);
    atEnd_ = true;
  }
  return true;
}

bool LineReader::next(std::string& line) {
  size_t end;
  while ((end = buffer_.find('\n', pos_)) == std::string::npos && fill()) {
  }
  if (end == std::string::npos) {
    // A last line without an ending still counts.
    if (pos_ >= buffer_.size()) return false;
    end = buffer_.size();
  }
  line.assign(buffer_, pos_, end - pos_);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  pos_ = std::min(end + 1, buffer_.size());
  return true;
}

long long FileSize(const std::string& dosName) {
  struct stat st {};
  if (stat(plat::HostPath(dosName).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long long>(st.st_size);
}

}  // namespace ruxsort
