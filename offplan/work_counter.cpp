// WORK.CFG: the work-order counter, the hard-copy option and the date of
// the counter, shared with the scheduled work-order program.
#include <string>
#include <vector>

#include "common/numbers.h"
#include "offplan/offplan.h"
#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/textfile.h"

namespace offplan {

namespace {

constexpr const char* kWorkCounterFile = "WORK.CFG";
constexpr int kWorkCounterLines = 5;
constexpr int kOwnLines[] = {1, 4, 5};

// One text item as a sequential read takes it: leading blanks skipped,
// ended by a comma or the end of the line.
std::string TextItem(const std::string& line) {
  const std::string item = common::TrimLeft(line);
  return item.substr(0, item.find(','));
}

}  // namespace

void ReadWorkCounter(OffplanState& s) {
  const std::vector<std::string> lines = plat::ReadTextLines(kWorkCounterFile);
  if (lines.size() < static_cast<size_t>(kWorkCounterLines))
    throw plat::RuntimeError(plat::kInputPastEnd, kWorkCounterFile);
  for (int n = 1; n <= kWorkCounterLines; ++n) s.workCounter[n] = TextItem(lines[n - 1]);
}

// Only the counter, the hard-copy option and the counter's date belong to
// this program: lines 2 and 3 and any further lines are the scheduled
// work-order program's and go back exactly as they stand in the file.
void WriteWorkCounter(const OffplanState& s) {
  std::vector<std::string> lines;
  if (plat::FileExists(kWorkCounterFile)) lines = plat::ReadTextLines(kWorkCounterFile);
  if (lines.size() < static_cast<size_t>(kWorkCounterLines)) lines.resize(kWorkCounterLines);
  for (int n : kOwnLines) lines[n - 1] = s.workCounter[n];
  plat::WriteTextLines(kWorkCounterFile, lines);
}

}  // namespace offplan
