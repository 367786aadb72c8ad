// The built-in SORT filter: the lines of a text file in ascending order.
//
// Lines are compared from the sort column on, byte by byte, with the ASCII
// letters a-z taken as A-Z; every other byte (digits, punctuation, the
// CP437 letters above 127) orders by its byte value.  A line that is a
// prefix of another comes first.  Lines with equal keys keep their input
// order.  The input is read as a text file (CR LF or LF, Ctrl-Z ends it);
// the output is written with CR LF, as one buffer, atomically.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <numeric>
#include <string_view>
#include <vector>

#include "platform/builtins.h"
#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/replacefile.h"

namespace plat {

namespace {

constexpr char kEndOfFileMark = '\x1a';

const std::array<unsigned char, 256>& FoldTable() {
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
    for (int c = 'a'; c <= 'z'; ++c) t[c] = static_cast<unsigned char>(c - 'a' + 'A');
    return t;
  }();
  return table;
}

bool KeyLess(std::string_view a, std::string_view b) {
  const auto& fold = FoldTable();
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = fold[static_cast<unsigned char>(a[i])];
    unsigned char y = fold[static_cast<unsigned char>(b[i])];
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

std::vector<std::string_view> SplitTextLines(std::string_view data) {
  if (auto eof = data.find(kEndOfFileMark); eof != std::string_view::npos)
    data = data.substr(0, eof);
  std::vector<std::string_view> lines;
  while (!data.empty()) {
    size_t end = data.find('\n');
    std::string_view line = data.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    data.remove_prefix(end + 1);
  }
  return lines;
}

std::string SortedText(const std::vector<std::string_view>& lines, size_t column, bool reverse) {
  auto key = [column](std::string_view l) { return column < l.size() ? l.substr(column) : ""; };
  std::vector<size_t> order(lines.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return reverse ? KeyLess(key(lines[b]), key(lines[a])) : KeyLess(key(lines[a]), key(lines[b]));
  });
  size_t total = 0;
  for (auto l : lines) total += l.size() + 2;
  std::string out;
  out.reserve(total);
  for (size_t i : order) {
    out += lines[i];
    out += "\r\n";
  }
  return out;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// An old output file would pass for the result of a sort that did not
// run; a caller that reads it next must find no file rather than stale
// lines.  A file sorted onto itself, or appended to, is kept as it was.
void DropStaleOutput(const std::string& inPath, const std::string& outPath, bool append) {
  if (!append && !SameFile(inPath, outPath)) unlink(outPath.c_str());
}

}  // namespace

CommandResult SortFile(const std::string& inDosName, const std::string& outDosName, size_t column,
                       bool reverse, bool append) {
  CommandResult result;
  std::string data;
  std::string inPath, outPath;
  try {
    inPath = HostPath(inDosName);
    outPath = HostPath(outDosName);
  } catch (const RuntimeError&) {
    result.message = "File not found";
    return result;
  }
  if (ReadAll(inPath, data) != 0) {
    // As with a failed input redirection: SORT never starts, and no
    // output file is left to pass for its result.
    DropStaleOutput(inPath, outPath, append);
    result.message = "File not found";
    return result;
  }
  std::string sorted = SortedText(SplitTextLines(data), column, reverse);
  if (append) {
    std::string old;
    if (ReadAll(outPath, old) == 0) sorted.insert(0, old);
  }
  int rc = ReplaceFile(outPath, [&](int fd) { return WriteAll(fd, sorted); });
  if (rc != 0) {
    DropStaleOutput(inPath, outPath, append);
    return FailedCommand(rc == ENOSPC || rc == EFBIG || rc == EDQUOT ? "Insufficient disk space"
                                                                     : "Write failure");
  }
  result.ran = true;
  return result;
}

CommandResult BuiltinSort(const std::string& inDosName, const std::string& outDosName) {
  return SortFile(inDosName, outDosName, 0, false);
}

}  // namespace plat
