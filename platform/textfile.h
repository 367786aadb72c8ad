// Sequential text files: CR LF written; CR LF, LF and a Ctrl-Z end mark
// accepted when read.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace plat {

// All lines of a file; a missing file is error 53 (76 for a missing path).
std::vector<std::string> ReadTextLines(const std::string& dosName);

// The lines of a file, and whether text follows its end mark: anything
// but line ends and further marks after the first Ctrl-Z, which the lines
// do not hold (a file damaged or joined to another), so a program that
// writes the lines back would lose it.
struct TextContent {
  std::vector<std::string> lines;
  bool textPastEndMark = false;
  bool missing = false;  // only UpdateTextFile gives a missing file
};
TextContent ReadTextContent(const std::string& dosName);

// Read-modify-write of a file shared by several programs: `change` gets
// the content as it is now (read under an exclusive lock of the file, so
// no other update runs between this read and the write) and returns the
// new lines, which replace the file atomically.  Another program's update
// is waited for (kLockWait), then error 70.  A missing file is given with
// `missing` set and created by the write.
void UpdateTextFile(const std::string& dosName,
                    const std::function<std::vector<std::string>(const TextContent&)>& change);

// Replaces the file with the lines, each ended by CR LF.  The file is
// written beside the target and renamed over it, so a failed write leaves
// the old content.
void WriteTextLines(const std::string& dosName, const std::vector<std::string>& lines);

// Opens for appending, writes the lines (each with CR LF) whole under an
// exclusive lock, so the lines of programs appending at once never mix,
// closes.
void AppendTextLines(const std::string& dosName, const std::vector<std::string>& lines);
inline void AppendTextLine(const std::string& dosName, const std::string& line) {
  AppendTextLines(dosName, {line});
}

// Sequential reader for files read line by line (sort work files, mail).
class TextReader {
 public:
  explicit TextReader(const std::string& dosName);  // error 53 when missing
  bool atEnd() const { return pos_ >= lines_.size(); }
  // Next line; error 62 past the end.
  std::string readLine();

 private:
  std::vector<std::string> lines_;
  size_t pos_ = 0;
};

}  // namespace plat
