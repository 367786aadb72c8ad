// WORK.CFG: read as five text items, written back as five lines.
#include "common/work_counter.h"

#include <functional>
#include <initializer_list>
#include <vector>

#include "common/numbers.h"
#include "platform/clock.h"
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

// A file of fewer than five lines ends the read past its end, as the
// sequential read of the five items does.
void ItemsOf(const std::vector<std::string>& text, WorkCounterLines& lines) {
  if (text.size() < static_cast<size_t>(kLines))
    throw plat::RuntimeError(plat::kInputPastEnd, kWorkCounterFile);
  for (int n = 1; n <= kLines; ++n) lines[n] = TextItem(text[n - 1]);
}

// Lines 2 and 3 and any further lines are kept exactly as they stand in
// the file (the reader trims them and cuts them at a comma); only the
// counter, the hard-copy option and the counter's date are written.
using LineNumbers = std::initializer_list<int>;
constexpr LineNumbers kOurLines = {kCounterLine, kHardCopyLine, kCounterDateLine};

std::vector<std::string> WithOurLines(std::vector<std::string> text, const WorkCounterLines& lines,
                                      LineNumbers written = kOurLines) {
  if (text.size() < static_cast<size_t>(kLines)) text.resize(kLines);
  for (int n : written) text[n - 1] = lines[n];
  return text;
}

// The counter of today: "1" again when line 5 holds another date.
void CounterOfToday(WorkCounterLines& lines, const std::string& today) {
  if (today == lines[kCounterDateLine]) return;
  lines[kCounterDateLine] = today;
  lines[kCounterLine] = "1";
}

std::string NumberOf(const WorkCounterLines& lines, const std::string& today) {
  return today.substr(0, 2) + today.substr(3, 2) + today.substr(8, 2) + "-" +
         CounterText(lines[kCounterLine]);
}

// Read-modify-write of WORK.CFG under its lock: `change` gets the five
// items as the file holds them now, and the lines `written` go back into
// that file.  A missing file is error 53 and is not created.
void UpdateWorkCounter(WorkCounterLines& lines,
                       const std::function<void(WorkCounterLines&)>& change,
                       LineNumbers written = kOurLines) {
  plat::UpdateTextFile(kWorkCounterFile, [&](const plat::TextContent& now) {
    if (now.missing) throw plat::RuntimeError(plat::kFileNotFound, kWorkCounterFile);
    WorkCounterLines fresh{};
    ItemsOf(now.lines, fresh);
    change(fresh);
    lines = fresh;
    return WithOurLines(now.lines, fresh, written);
  });
}

}  // namespace

void ReadWorkCounter(WorkCounterLines& lines) {
  ItemsOf(plat::ReadTextLines(kWorkCounterFile), lines);
}

void WriteWorkCounter(const WorkCounterLines& lines) {
  plat::UpdateTextFile(kWorkCounterFile, [&](const plat::TextContent& now) {
    return WithOurLines(now.lines, lines);
  });
}

std::string PrepareWorkOrderNumber(WorkCounterLines& lines) {
  ReadWorkCounter(lines);
  const std::string today = plat::DateText();  // mm-dd-yyyy
  CounterOfToday(lines, today);
  return NumberOf(lines, today);
}

std::string TakeWorkOrderNumber(WorkCounterLines& lines) {
  const std::string today = plat::DateText();
  std::string number;
  UpdateWorkCounter(lines, [&](WorkCounterLines& now) {
    CounterOfToday(now, today);
    number = NumberOf(now, today);
    now[kCounterLine] = NumberText(LeadingNumber(now[kCounterLine]) + 1, 16);
  });
  return number;
}

bool HardCopyOn(const WorkCounterLines& lines) {
  return !lines[kHardCopyLine].empty() && lines[kHardCopyLine][0] == 'Y';
}

// The counter and its date stay exactly as another program may just have
// written them.
void ToggleHardCopy(WorkCounterLines& lines) {
  UpdateWorkCounter(lines,
                    [](WorkCounterLines& now) {
                      std::string& option = now[kHardCopyLine];
                      if (!option.empty() && option[0] == 'N')
                        option[0] = 'Y';
                      else if (!option.empty() && option[0] == 'Y')
                        option[0] = 'N';
                    },
                    {kHardCopyLine});
}

}  // namespace common
