// The work-order number and the hard-copy option of WORK.CFG.
#include <string>

#include "common/numbers.h"
#include "offplan/work_orders.h"
#include "platform/clock.h"

namespace offplan {

namespace {

constexpr int kCounterLine = 1;
constexpr int kHardCopyLine = 4;
constexpr int kCounterDateLine = 5;

// The counter as WORK.CFG holds it: "1" after the date changed, then the
// NumberText form with its blank (" 2").  The shared reader drops leading
// blanks, so the blank is put back here.
std::string CounterText(const std::string& item) {
  return item == "1" ? item : common::NumberText(common::LeadingNumber(item), 16);
}

}  // namespace

void PrepareWorkOrderNumber(OffplanState& s) {
  ReadWorkCounter(s);
  const std::string today = plat::DateText();  // mm-dd-yyyy
  if (today != s.workCounter[kCounterDateLine]) {
    s.workCounter[kCounterDateLine] = today;
    s.workCounter[kCounterLine] = "1";
  }
  s.workOrderNumber = today.substr(0, 2) + today.substr(3, 2) + today.substr(8, 2) + "-" +
                      CounterText(s.workCounter[kCounterLine]);
}

void ToggleHardCopy(OffplanState& s) {
  std::string& option = s.workCounter[kHardCopyLine];
  if (!option.empty() && option[0] == 'N')
    option[0] = 'Y';
  else if (!option.empty() && option[0] == 'Y')
    option[0] = 'N';
  WriteWorkCounter(s);
}

}  // namespace offplan
