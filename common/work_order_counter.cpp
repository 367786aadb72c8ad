// The work-order counter file and the work-order number made from it.
#include "common/work_order_counter.h"

#include <vector>

#include "common/numbers.h"
#include "platform/clock.h"
#include "platform/textfile.h"

namespace common {

namespace {

// Cuts the counter file into five text items that callers change in memory. A caller reads them,
// forms the number, advances the counter and then writes; nothing reaches the disk before
// WriteWorkCounter.
std::string ItemOf(const std::string& line) {
  return line.substr(0, line.find(','));
}

}  // namespace

WorkCounter ReadWorkCounter() {
  const std::vector<std::string> lines = plat::ReadTextLines(kWorkCounterFile);
  WorkCounter counter;
  // A short file leaves the remaining items empty. Lines after the fifth are not taken over, so
  // the next write drops them.
  for (size_t i = 0; i < counter.lines.size() && i < lines.size(); ++i) {
    const std::string item = ItemOf(lines[i]);
    counter.lines[i] = i == 0 ? item : TrimLeft(item);
  }
  return counter;
}

void WriteWorkCounter(const WorkCounter& counter) {
  plat::WriteTextLines(kWorkCounterFile,
                       std::vector<std::string>(counter.lines.begin(), counter.lines.end()));
}

std::string PrepareWorkOrderNumber(WorkCounter& counter) {
  const std::string today = plat::DateText();  // mm-dd-yyyy
  if (today != counter.date()) {
    counter.date() = today;
    counter.counter() = "1";
  }
  // Position 8 skips the century: 03-09-2024 with counter "1" gives "030924-1".
  return today.substr(0, 2) + today.substr(3, 2) + today.substr(8, 2) + "-" + counter.counter();
}

void AdvanceWorkCounter(WorkCounter& counter) {
  counter.counter() = NumberText(LeadingNumber(counter.counter()) + 1, 16);
}

void ToggleHardCopyOption(WorkCounter& counter) {
  std::string& option = counter.hardCopy();
  if (option.empty()) return;
  if (option[0] == 'N')
    option[0] = 'Y';
  else if (option[0] == 'Y')
    option[0] = 'N';
}

}  // namespace common
