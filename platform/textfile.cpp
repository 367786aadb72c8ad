#include "platform/textfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/filelock.h"
#include "platform/replacefile.h"

namespace plat {

namespace {

constexpr char kEndOfFileMark = 26;  // Ctrl-Z
constexpr const char* kLineEnd = "\r\n";

std::string ReadWholeFile(const std::string& path) {
  std::string bytes;
  if (const int err = ReadAll(path, bytes); err != 0) ThrowPathError(err, path);
  return bytes;
}

// A line ends at CR LF, LF or CR; the text stops at a Ctrl-Z; a last line
// without an ending still counts.
std::vector<std::string> SplitLines(const std::string& bytes) {
  const std::string text = bytes.substr(0, bytes.find(kEndOfFileMark));
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(std::move(line));
    line.clear();
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

bool HoldsTextPastEndMark(const std::string& bytes) {
  const size_t mark = bytes.find(kEndOfFileMark);
  return mark != std::string::npos &&
         bytes.find_first_not_of("\r\n\x1a", mark) != std::string::npos;
}

std::string JoinedLines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + kLineEnd;
  return bytes;
}

void WriteLinesTo(const std::string& path, const std::vector<std::string>& lines) {
  const std::string bytes = JoinedLines(lines);
  const int err = ReplaceFile(path, [&bytes](int fd) { return WriteAll(fd, bytes); });
  if (err != 0) ThrowPathError(err, path);
}

// The file at `path` open and locked exclusively, the one now under that
// name (an update that held it while this one waited has replaced it);
// -1 when there is no file.  The wait covers all the tries.
int OpenLockedForUpdate(const std::string& path) {
  const auto deadline = std::chrono::steady_clock::now() + kLockWait;
  for (;;) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) return -1;
    if (fd < 0) ThrowPathError(errno, path);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (!LockRange(fd, kWholeFile, LockKind::Exclusive,
                   std::max(left, std::chrono::milliseconds{0}))) {
      ::close(fd);
      throw RuntimeError(kPermissionDenied, path + ": being changed by another program");
    }
    if (StillTheFileAt(fd, path)) return fd;
    ::close(fd);
  }
}

}  // namespace

void UpdateTextFile(const std::string& dosName,
                    const std::function<std::vector<std::string>(const TextContent&)>& change) {
  const std::string path = HostPath(dosName);
  const int fd = OpenLockedForUpdate(path);
  if (fd < 0) {
    TextContent none;
    none.missing = true;
    WriteLinesTo(path, change(none));
    return;
  }
  // Closing the file is what gives the lock back, whatever happens.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  const std::string bytes = ReadWholeFile(path);
  WriteLinesTo(path, change({SplitLines(bytes), HoldsTextPastEndMark(bytes)}));
}

std::vector<std::string> ReadTextLines(const std::string& dosName) {
  return SplitLines(ReadWholeFile(HostPath(dosName)));
}

TextContent ReadTextContent(const std::string& dosName) {
  const std::string bytes = ReadWholeFile(HostPath(dosName));
  return {SplitLines(bytes), HoldsTextPastEndMark(bytes)};
}

void WriteTextLines(const std::string& dosName, const std::vector<std::string>& lines) {
  WriteLinesTo(HostPath(dosName), lines);
}

namespace {

// The log open for appending, locked when it could be within the wait,
// and the file now under its name: a restore that held it while this
// append waited has put another file in its place, and a line written
// into the replaced one would be lost.
struct OpenLog {
  int fd = -1;
  bool alone = false;
};

OpenLog OpenLogForAppend(const std::string& path) {
  const auto deadline = std::chrono::steady_clock::now() + kLockWait;
  for (;;) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) ThrowPathError(errno, path);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    bool alone = false;
    try {
      alone = LockRange(fd, kWholeFile, LockKind::Exclusive,
                        std::max(left, std::chrono::milliseconds{0}));
    } catch (...) {
      ::close(fd);
      throw;
    }
    if (StillTheFileAt(fd, path)) return {fd, alone};
    ::close(fd);
    if (!alone) {
      // Replaced while its holder kept the lock past the wait: the line
      // goes into the file now under the name, without the lock.
      const int now = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
      if (now < 0) ThrowPathError(errno, path);
      return {now, false};
    }
  }
}

}  // namespace

void AppendTextLines(const std::string& dosName, const std::vector<std::string>& lines) {
  const std::string path = HostPath(dosName);
  // Held, the lock lets a failed write be taken back without cutting into
  // another program's lines.  A log kept locked past the wait by a program
  // that does not let go is still written, in one append (O_APPEND, so
  // it lands whole after the other's lines): a line is never dropped for
  // a lock, only a full disk's half line cannot then be taken back.
  const OpenLog log = OpenLogForAppend(path);
  const off_t sizeBefore = FileSize(log.fd);
  int err = WriteAll(log.fd, JoinedLines(lines));
  // A full disk leaves no half line behind for the next append to run into.
  if (err != 0 && log.alone && ftruncate(log.fd, sizeBefore) != 0) {
    // The write error is the one to report.
  }
  if (::close(log.fd) != 0 && err == 0) err = errno;
  if (err != 0) ThrowPathError(err, path);
}

TextReader::TextReader(const std::string& dosName) : lines_(ReadTextLines(dosName)) {}

std::string TextReader::readLine() {
  if (atEnd()) throw RuntimeError(kInputPastEnd, "reading past the end of the file");
  return lines_[pos_++];
}

}  // namespace plat
