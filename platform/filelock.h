// Locks that let several programs share the data files of one
// installation: POSIX open-file-description record locks, so a lock
// belongs to one open file (not to the whole process), vanishes with the
// program that held it however it ended, and holds on a network file
// system that supports such locks.  Nothing waits for ever: a lock that
// cannot be had within its wait is reported to the caller.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

namespace plat {

enum class LockKind { Shared, Exclusive };

// How long a lock held by another program is waited for by default.
inline constexpr std::chrono::milliseconds kLockWait{4000};

// A length of 0 covers from `start` to the end of any file.
struct ByteRange {
  off_t start = 0;
  off_t length = 0;
};
inline constexpr ByteRange kWholeFile{0, 0};
// A byte far past the end of any record file: every program that has a
// record file open holds it shared, so a whole-file rewrite that wants
// the file alone sees them without touching the records' own locks.
inline constexpr ByteRange kInUseByte{off_t{1} << 62, 1};
// The bytes of record n (1-based) of a file of `length`-byte records.
ByteRange RecordRange(long n, int length);

// Locks the range of the open file `fd`, waiting up to `wait` (zero: a
// single try) while another open file holds a conflicting lock.  True
// when had.  Taking a lock on a range this open file already holds
// changes its kind.  An error other than a conflict is thrown as the
// nearest run-time error.
bool LockRange(int fd, ByteRange range, LockKind kind, std::chrono::milliseconds wait = kLockWait);
void UnlockRange(int fd, ByteRange range);
// Whether another open file holds a lock on the range that would keep a
// lock of `kind` out.
bool RangeLockedByOther(int fd, ByteRange range, LockKind kind);

// Whether the open file `fd` still is the file at `path` (not replaced by
// a rename since it was opened, nor removed).  A lock taken on a file that
// a rewrite has just replaced guards nothing.
bool StillTheFileAt(int fd, const std::string& path);

}  // namespace plat
