// WORK.CFG: the work-order counter, the hard-copy option and the date of
// the counter, shared with the scheduled work-order program.
#include <string>
#include <vector>

#include "common/numbers.h"
#include "offplan/offplan.h"
#include "platform/errors.h"
#include "platform/textfile.h"

namespace offplan {

namespace {

constexpr const char* kWorkCounterFile = "WORK.CFG";
constexpr int kWorkCounterLines = 5;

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

void WriteWorkCounter(const OffplanState& s) {
  plat::WriteTextLines(kWorkCounterFile,
                       std::vector<std::string>(s.workCounter.begin() + 1, s.workCounter.end()));
}

}  // namespace offplan
