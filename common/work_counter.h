// WORK.CFG in the current directory: the counter of the day's work orders
// (line 1), two lines kept as they are (2, 3), the hard-copy option (4) and
// the date of the counter (5).  The task program and the scheduled
// work-order program number their work orders from this one file.
#pragma once

#include <array>
#include <string>

namespace common {

// Lines 1 to 5 ([0] unused), each as one text item.
using WorkCounterLines = std::array<std::string, 6>;

inline const char* kWorkCounterFile = "WORK.CFG";

void ReadWorkCounter(WorkCounterLines& lines);
void WriteWorkCounter(const WorkCounterLines& lines);

// Reads WORK.CFG, starts the counter again at "1" on a new date (in
// memory) and returns the next number: mmddyy of today, "-" and line 1.
std::string PrepareWorkOrderNumber(WorkCounterLines& lines);
// Line 1 becomes its value plus one; the five lines are written back.
void AdvanceWorkCounter(WorkCounterLines& lines);
bool HardCopyOn(const WorkCounterLines& lines);
// Line 4: "N" becomes "Y" and "Y" becomes "N" (anything else stays); the
// five lines are written back.
void ToggleHardCopy(WorkCounterLines& lines);

}  // namespace common
