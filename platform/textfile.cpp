#include "platform/textfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dosname.h"
#include "platform/errors.h"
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

}  // namespace

std::vector<std::string> ReadTextLines(const std::string& dosName) {
  return SplitLines(ReadWholeFile(HostPath(dosName)));
}

TextContent ReadTextContent(const std::string& dosName) {
  const std::string bytes = ReadWholeFile(HostPath(dosName));
  return {SplitLines(bytes), HoldsTextPastEndMark(bytes)};
}

void WriteTextLines(const std::string& dosName, const std::vector<std::string>& lines) {
  const std::string path = HostPath(dosName);
  const std::string bytes = JoinedLines(lines);
  const int err = ReplaceFile(path, [&bytes](int fd) { return WriteAll(fd, bytes); });
  if (err != 0) ThrowPathError(err, path);
}

void AppendTextLines(const std::string& dosName, const std::vector<std::string>& lines) {
  const std::string path = HostPath(dosName);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) ThrowPathError(errno, path);
  const off_t sizeBefore = FileSize(fd);
  int err = WriteAll(fd, JoinedLines(lines));
  // A full disk leaves no half line behind for the next append to run into.
  if (err != 0 && ftruncate(fd, sizeBefore) != 0) {
    // The write error is the one to report.
  }
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) ThrowPathError(err, path);
}

TextReader::TextReader(const std::string& dosName) : lines_(ReadTextLines(dosName)) {}

std::string TextReader::readLine() {
  if (atEnd()) throw RuntimeError(kInputPastEnd, "reading past the end of the file");
  return lines_[pos_++];
}

}  // namespace plat
