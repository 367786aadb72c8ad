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
// vanishes with the program that held it.  Within one program it may be
// taken again while held (a save that leads into a posting), and is given
// back when the outermost holder lets go.
#pragma once

#include <chrono>

#include "platform/filelock.h"

namespace plat {

inline const char* kUpdateLockFile = "RUX.LCK";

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

}  // namespace plat
