// The installation's update lock.  A program holds it exclusively while it
// checks records and then changes them (a user's save, a posting, a stock
// booking, a meter update), so that no other program changes the same
// records between the check and the write: two postings of one part both
// count, and a save never writes over a posting that came after its check.
// It is held for the writes only, never while a key is waited for.
//
// The lock is a POSIX open-file-description lock on the file "RUX.LCK" in
// the current directory (the installation's, beside MASTER.CFG), created
// empty when missing and never written; like every lock of the platform it
// vanishes with the program that held it.  In a read-only installation
// directory without the file no program can hold it, and the lock is had
// at once without one.  Within one program it may be
// taken again while held (a save that leads into a posting), and is given
// back when the outermost holder lets go.
#pragma once

#include <chrono>

#include "platform/filelock.h"

namespace plat {

inline const char* kUpdateLockFile = "RUX.LCK";
inline constexpr ByteRange kUpdateLockByte{0, 1};
inline constexpr ByteRange kSortLockByte{1, 1};

class UpdateLock {
 public:
  // Waits up to `wait` for another program's update to end.
  explicit UpdateLock(std::chrono::milliseconds wait = kLockWait);
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;
  ~UpdateLock();
  // False when another program held it for the whole wait.
  bool held() const { return held_; }

 private:
  bool held_ = false;
};

// The sort lock: a sort's work files (SORT.000, SORT.001, SORT.002 beside
// the file sorted) have fixed names, so two sorts in one directory at once
// would write and read each other's.  Every sort holds this lock, the
// second byte of "RUX.LCK", from before its first work file is written
// until they are removed, and the sorts of the installation run one at a
// time.  It is apart from the update lock, which is never held for a whole
// sort.  Not re-entrant: a program runs one sort at a time.
class SortLock {
 public:
  // Waits up to `wait` for another program's sort to end.
  explicit SortLock(std::chrono::milliseconds wait = kLockWait);
  SortLock(const SortLock&) = delete;
  SortLock& operator=(const SortLock&) = delete;
  ~SortLock();
  // False when another program held it for the whole wait.
  bool held() const { return fd_ >= 0 || unlocked_; }

 private:
  int fd_ = -1;
  bool unlocked_ = false;  // no lock file, none can be made: no other holder
};

}  // namespace plat
