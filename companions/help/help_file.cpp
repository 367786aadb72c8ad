// Reading the help text file shipped beside the programs.
#include <filesystem>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "companions/help/help.h"
#include "platform/errors.h"
#include "platform/textfile.h"

namespace help {

namespace {

// Turns the help text into topics in one pass: each line has its tabs expanded and its right end
// trimmed, then starts a topic, joins the latest one or is dropped. The file is looked for in the
// running program's own directory, and loading ends in an error when no topic results, so a caller
// that gets a list has at least one.
constexpr char kTopicMark = '@';
constexpr char kCommentMark = ';';
constexpr size_t kTabWidth = 8;

std::string ExpandTabs(const std::string& line) {
  std::string out;
  for (char c : line) {
    if (c != '\t') {
      out += c;
      continue;
    }
    // Adds at least one space, so a tab at column 3 pads to 8 and one already at 8 goes on to 16.
    do out += ' ';
    while (out.size() % kTabWidth != 0);
  }
  return out;
}

}  // namespace

std::vector<HelpTopic> ParseHelpText(const std::vector<std::string>& lines) {
  std::vector<HelpTopic> topics;
  for (const std::string& raw : lines) {
    const std::string line = common::TrimRight(ExpandTabs(raw));
    if (!line.empty() && line[0] == kTopicMark) {
      topics.push_back({common::Trim(line.substr(1)), {}});
    } else if (!topics.empty() && (line.empty() || line[0] != kCommentMark)) {
      topics.back().lines.push_back(line);
    }
  }
  // Blank lines at a topic's end would only add empty pages.
  for (HelpTopic& t : topics)
    while (!t.lines.empty() && t.lines.back().empty()) t.lines.pop_back();
  return topics;
}

std::string HelpFilePath() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Falls back to the current directory when the link can't be read.
  const std::filesystem::path dir = ec ? std::filesystem::path(".") : exe.parent_path();
  return (dir / kHelpFileName).string();
}

std::vector<HelpTopic> LoadHelpFile(const std::string& hostPath) {
  std::vector<HelpTopic> topics = ParseHelpText(plat::ReadTextLines(hostPath));
  if (topics.empty()) throw plat::RuntimeError(plat::kInputPastEnd, hostPath + ": no topics");
  return topics;
}

}  // namespace help
