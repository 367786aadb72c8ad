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
#include <cstdint>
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

// A line's place in the sort: the first eight folded key bytes as one
// number (most comparisons end there), the folded key, the input position.
struct SortEntry {
  std::uint64_t prefix;
  std::string_view key;
  std::uint32_t index;
};

std::uint64_t KeyPrefix(std::string_view key) {
  std::uint64_t v = 0;
  for (size_t i = 0; i < 8; ++i)
    v = (v << 8) | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  return v;
}

// The order of two folded keys (<0, 0, >0).  A key that is a prefix of
// another sorts first (its missing bytes count as below any).
int KeyOrder(const SortEntry& a, const SortEntry& b) {
  if (a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
  return a.key.compare(b.key);
}

// The input positions of the lines in sorted order.
std::vector<std::uint32_t> SortedOrder(std::string_view data,
                                       const std::vector<std::string_view>& lines, size_t column,
                                       bool reverse) {
  // The whole text is folded once, so comparisons are plain byte compares.
  const auto& fold = FoldTable();
  std::string folded(data);
  for (char& c : folded) c = static_cast<char>(fold[static_cast<unsigned char>(c)]);

  std::vector<SortEntry> entries(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view l = lines[i];
    std::string_view key;
    if (column < l.size())
      key = std::string_view(folded).substr(static_cast<size_t>(l.data() - data.data()) + column,
                                            l.size() - column);
    entries[i] = {KeyPrefix(key), key, static_cast<std::uint32_t>(i)};
  }
  // Ascending (or descending) by key; equal keys keep their input order.
  std::sort(entries.begin(), entries.end(), [reverse](const SortEntry& a, const SortEntry& b) {
    const int c = KeyOrder(a, b);
    if (c != 0) return reverse ? c > 0 : c < 0;
    return a.index < b.index;
  });
  std::vector<std::uint32_t> order(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) order[i] = entries[i].index;
  return order;
}

// Writes the lines in the given order with CR LF, a buffer at a time.
int WriteLines(int fd, const std::vector<std::string_view>& lines,
               const std::vector<std::uint32_t>& order) {
  constexpr size_t kChunk = 1 << 16;
  std::string buf;
  buf.reserve(kChunk + 512);
  for (std::uint32_t i : order) {
    buf += lines[i];
    buf += "\r\n";
    if (buf.size() >= kChunk) {
      if (int rc = WriteAll(fd, buf); rc != 0) return rc;
      buf.clear();
    }
  }
  return WriteAll(fd, buf);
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
  const std::vector<std::string_view> lines = SplitTextLines(data);
  const std::vector<std::uint32_t> order = SortedOrder(data, lines, column, reverse);
  std::string old;
  if (append && ReadAll(outPath, old) != 0) old.clear();
  // The output is a work file: replaced atomically, but not forced to disk.
  int rc = ReplaceFile(
      outPath,
      [&](int fd) {
        int err = WriteAll(fd, old);
        return err != 0 ? err : WriteLines(fd, lines, order);
      },
      Durability::WorkFile);
  if (rc != 0) {
    DropStaleOutput(inPath, outPath, append);
    return FailedCommand(IsDiskFull(rc) ? "Insufficient disk space" : "Write failure");
  }
  result.ran = true;
  return result;
}

CommandResult BuiltinSort(const std::string& inDosName, const std::string& outDosName) {
  return SortFile(inDosName, outDosName, 0, false);
}

}  // namespace plat
