// Pieces shared by the three setup screens of the main program.
#pragma once

#include <string>

#include "common/config.h"
#include "common/layouts.h"

namespace rux {

// Window and label colours of the data paths and general setup screens.
constexpr int kSetupFrameAttr = 31;  // white on blue
constexpr int kSetupKeyAttr = 30;    // yellow on blue
// Where every setup screen shows its clock.
constexpr int kSetupClockRow = 2;
constexpr int kSetupClockCol = 72;

// "Enter [#] Number To Change.....[S] To Save Changes.....[ESC] To Quit".
void DrawSetupKeyLine(int row);

// Waits for a key while the header clock runs.
std::string WaitSetupKey(const common::MasterConfig& cfg);

// MASTER.CFG as it is now, for a setup screen that opens or has just
// saved: other users may have changed it since this program read it.
// Entries this program has changed and not yet saved stay as they are
// (and still count as changed).  A file that cannot be read leaves the
// configuration as it was; the next save reports what is wrong with it.
void RereadConfig(common::MasterConfig& cfg);

// Turns records oldCapacity+1 .. newCapacity of the file into free
// records of its layout: status "T", every other field blank, bytes
// outside the fields left as they are.  A record there with a status
// other than "T" or blank (left from a larger capacity) is kept as it
// is.  Held under the installation's update lock, so no other program's
// add lands on a record between its check and its write; false, and
// nothing written, when the lock stayed with another program.  Run-time
// errors propagate.
bool ExtendRecordFile(const std::string& dosName, const common::Layout& layout, long oldCapacity,
                      long newCapacity);

// Checks a typed directory before its entry is used: a missing one is
// offered for creation.  False when the user would not have it created;
// a failed creation is a run-time error.
bool CheckDirectory(const std::string& directory);

// The directory of a directory entry as a path (the trailing backslash
// taken off); "" for the current directory.
std::string DirectoryWithoutBackslash(const std::string& directory);

}  // namespace rux
