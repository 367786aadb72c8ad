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

int CreateTruncated(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) plat::ThrowPathError(errno, path);
  return fd;
}

}  // namespace

BlockInput::BlockInput(const std::string& dosName, long long startOffset)
    : path_(plat::HostPath(dosName)), data_(kBlockBytes, '\0') {
  fd_ = OpenForReading(path_);
  if (lseek(fd_, static_cast<off_t>(startOffset), SEEK_SET) < 0) {
    const int err = errno;
    ::close(fd_);
    plat::ThrowErrno(err, path_);
  }
}

BlockInput::~BlockInput() {
  if (fd_ >= 0) ::close(fd_);
}

bool BlockInput::fill() {
  // What is not yet taken moves to the front; the buffer grows only for a
  // piece longer than a block.
  std::copy(data_.begin() + begin_, data_.begin() + end_, data_.begin());
  end_ -= begin_;
  begin_ = 0;
  if (data_.size() - end_ < kBlockBytes / 2) data_.resize(data_.size() + kBlockBytes);
  for (;;) {
    const ssize_t n = ::read(fd_, data_.data() + end_, data_.size() - end_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) plat::ThrowErrno(errno, path_);
    end_ += static_cast<size_t>(n);
    return n > 0;
  }
}

RecordScanner::RecordScanner(const std::string& dosName, int recordLength, long firstRecord)
    : in_(dosName, static_cast<long long>(firstRecord - 1) * recordLength),
      length_(static_cast<size_t>(recordLength)),
      number_(firstRecord - 1) {}

bool RecordScanner::next(std::string_view& record) {
  while (in_.available().size() < length_ && in_.fill()) {
  }
  const std::string_view rest = in_.available();
  if (rest.empty()) return false;
  const size_t taken = std::min(rest.size(), length_);
  if (taken == length_) {
    record = rest.substr(0, length_);
  } else {
    // A short last record keeps its bytes; the missing ones are blank
    // fields rather than zero bytes, which no field may hold.
    shortRecord_.assign(rest);
    shortRecord_.resize(length_, ' ');
    record = shortRecord_;
  }
  in_.take(taken);
  ++number_;
  return true;
}

RecordReader::RecordReader(const std::string& dosName, int recordLength)
    : length_(recordLength), path_(plat::HostPath(dosName)) {
  fd_ = OpenForReading(path_);
}

RecordReader::~RecordReader() {
  if (fd_ >= 0) ::close(fd_);
}

void RecordReader::read(long first, long count, std::string& bytes) {
  bytes.assign(static_cast<size_t>(count) * length_, ' ');
  const off_t start = static_cast<off_t>(first - 1) * length_;
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = pread(fd_, bytes.data() + got, bytes.size() - got, start + got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) plat::ThrowErrno(errno, path_);
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
}

void BufferedOutput::write(std::string_view bytes) {
  if (buffer_.size() + bytes.size() < kBlockBytes) {
    buffer_.append(bytes);
    return;
  }
  flush();
  if (bytes.size() < kBlockBytes) {
    buffer_.append(bytes);
  } else if (const int err = plat::WriteAll(fd_, bytes.data(), bytes.size()); err != 0) {
    plat::ThrowPathError(err, path_);
  }
}

void BufferedOutput::flush() {
  const int err = plat::WriteAll(fd_, buffer_);
  buffer_.clear();
  if (err != 0) plat::ThrowPathError(err, path_);
}

WorkFileWriter::WorkFileWriter(const std::string& dosName)
    : path_(plat::HostPath(dosName)), fd_(CreateTruncated(path_)), out_(fd_, path_) {}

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

bool LineReader::next(std::string& line) {
  if (atMark_) return false;
  constexpr auto npos = std::string_view::npos;
  size_t end;
  while ((end = in_.available().find('\n')) == npos &&
         in_.available().find(kEndOfFileMark) == npos && in_.fill()) {
  }
  std::string_view rest = in_.available();
  const std::string_view thisLine = rest.substr(0, end == npos ? rest.size() : end);
  size_t taken = end == npos ? rest.size() : end + 1;
  // The text ends at an end-of-file mark.
  if (const size_t mark = thisLine.find(kEndOfFileMark); mark != npos) {
    atMark_ = true;
    line.assign(thisLine.substr(0, mark));
    taken = rest.size();
  } else {
    line.assign(thisLine);
  }
  in_.take(taken);
  // A last line without an ending still counts; nothing after the end does.
  if (line.empty() && (atMark_ || end == npos)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

long long FileSize(const std::string& dosName) {
  struct stat st {};
  if (stat(plat::HostPath(dosName).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<long long>(st.st_size);
}

}  // namespace ruxsort
