// WORK.CFG: read as five text items, written back as five lines.
#include "common/work_counter.h"

#include <vector>

#include "common/numbers.h"
#include "platform/clock.h"
#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/textfile.h"

namespace common {

namespace {

constexpr int kLines = 5;
constexpr int kCounterLine = 1;
constexpr int kHardCopyLine = 4;
constexpr int kCounterDateLine = 5;

// One text item as a sequential read takes it: leading blanks skipped,
// ended by a comma or the end of the line.
std::string TextItem(const std::string& line) {
  const std::string item = TrimLeft(line);
  return item.substr(0, item.find(','));
}

// The counter as WORK.CFG holds it: "1" after the date changed, then the
// NumberText form with its blank (" 2").  The reader drops leading blanks,
// so the blank is put back here.
std::string CounterText(const std::string& item) {
  return item == "1" ? item : NumberText(LeadingNumber(item), 16);
}

}  // namespace

void ReadWorkCounter(WorkCounterLines& lines) {
  const std::vector<std::string> text = plat::ReadTextLines(kWorkCounterFile);
  if (text.size() < static_cast<size_t>(kLines))
    throw plat::RuntimeError(plat::kInputPastEnd, kWorkCounterFile);
  for (int n = 1; n <= kLines; ++n) lines[n] = TextItem(text[n - 1]);
}

// Lines 2 and 3 and any further lines are kept exactly as they stand in
// the file (the reader trims them and cuts them at a comma); only the
// counter, the hard-copy option and the counter's date are written.
void WriteWorkCounter(const WorkCounterLines& lines) {
  std::vector<std::string> text;
  if (plat::FileExists(kWorkCounterFile)) text = plat::ReadTextLines(kWorkCounterFile);
  if (text.size() < static_cast<size_t>(kLines)) text.resize(kLines);
  for (int n : {kCounterLine, kHardCopyLine, kCounterDateLine}) text[n - 1] = lines[n];
  plat::WriteTextLines(kWorkCounterFile, text);
}

std::string PrepareWorkOrderNumber(WorkCounterLines& lines) {
  ReadWorkCounter(lines);
  const std::string today = plat::DateText();  // mm-dd-yyyy
  if (today != lines[kCounterDateLine]) {
    lines[kCounterDateLine] = today;
    lines[kCounterLine] = "1";
  }
  return today.substr(0, 2) + today.substr(3, 2) + today.substr(8, 2) + "-" +
         CounterText(lines[kCounterLine]);
}

void AdvanceWorkCounter(WorkCounterLines& lines) {
  lines[kCounterLine] = NumberText(LeadingNumber(lines[kCounterLine]) + 1, 16);
  WriteWorkCounter(lines);
}

bool HardCopyOn(const WorkCounterLines& lines) {
  return !lines[kHardCopyLine].empty() && lines[kHardCopyLine][0] == 'Y';
}

void ToggleHardCopy(WorkCounterLines& lines) {
  std::string& option = lines[kHardCopyLine];
  if (!option.empty() && option[0] == 'N')
    option[0] = 'Y';
  else if (!option.empty() && option[0] == 'Y')
    option[0] = 'N';
  WriteWorkCounter(lines);
}

}  // namespace common
