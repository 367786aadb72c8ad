// WORK.CFG: the work-order counter of the task program, shared with the
// scheduled work-order program.  Five lines: the counter of the day, two
// lines of the scheduled program, the hard-copy option and the counter's
// date (mm-dd-yyyy).
#pragma once

#include <array>
#include <string>

namespace common {

inline const char* kWorkCounterFile = "WORK.CFG";

struct WorkCounter {
  std::array<std::string, 5> lines;  // lines 1 to 5 as items
  std::string& counter() { return lines[0]; }
  std::string& hardCopy() { return lines[3]; }
  std::string& date() { return lines[4]; }
  const std::string& counter() const { return lines[0]; }
  const std::string& hardCopy() const { return lines[3]; }
  const std::string& date() const { return lines[4]; }
  bool printsHardCopy() const { return !hardCopy().empty() && hardCopy()[0] == 'Y'; }
};

// Reads the five items of WORK.CFG: each ends at a comma or at the end of
// its line.  The counter keeps the blank in front of its digits, since it
// goes into the work-order number as written (" 2" after the first order
// of a day); the other items lose their leading blanks.  A missing file is
// error 53; missing lines read as empty items.
WorkCounter ReadWorkCounter();
// Writes the five items back as five lines (replacing the file whole).
void WriteWorkCounter(const WorkCounter& counter);

// The next work-order number: with a new date the counter starts again at
// "1" (in memory).  The number is mmddyy of today, "-" and the counter.
std::string PrepareWorkOrderNumber(WorkCounter& counter);
// The counter after one more work order: the NumberText form of its value
// plus one.
void AdvanceWorkCounter(WorkCounter& counter);
// "N" becomes "Y" and "Y" becomes "N"; anything else stays.
void ToggleHardCopyOption(WorkCounter& counter);

}  // namespace common
