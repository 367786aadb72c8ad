// WORK.CFG in the current directory: the counter of the day's work orders
// (line 1), two lines kept as they are (2, 3), the hard-copy option (4) and
// the date of the counter (5).  The task program and the scheduled
// work-order program number their work orders from this one file, several
// copies of them at once: a number is only ever taken by reading the file,
// moving the counter on and writing it back under the file's lock.
#pragma once

#include <array>
#include <string>

namespace common {

// Lines 1 to 5 ([0] unused), each as one text item.
using WorkCounterLines = std::array<std::string, 6>;

inline const char* kWorkCounterFile = "WORK.CFG";

void ReadWorkCounter(WorkCounterLines& lines);
// Writes lines 1, 4 and 5 into the file as it is now, the others kept.
void WriteWorkCounter(const WorkCounterLines& lines);

// Reads WORK.CFG, starts the counter again at "1" on a new date (in
// memory) and returns the number the next work order would get: mmddyy of
// today, "-" and line 1.  Only a preview: another program may take that
// number first.
std::string PrepareWorkOrderNumber(WorkCounterLines& lines);
// Takes the next work-order number for a work order being made now: the
// file read, the counter started again at "1" on a new date, the number
// formed and line 1 moved on to its value plus one, written back before
// the lock of the file is given back.  `lines` gets the file as written.
std::string TakeWorkOrderNumber(WorkCounterLines& lines);
bool HardCopyOn(const WorkCounterLines& lines);
// Line 4: "N" becomes "Y" and "Y" becomes "N" (anything else stays), in
// the file as it is now, its other lines left as they stand; `lines` gets
// the file as written.
void ToggleHardCopy(WorkCounterLines& lines);

}  // namespace common
