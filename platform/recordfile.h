// Random record files: equal-length records numbered from 1.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/filelock.h"

namespace plat {

// Whether an open record file shows itself to the other programs of the
// installation.  InUse holds the file's in-use lock shared for as long as
// it is open, which keeps a whole-file rewrite (a sort) out and lets the
// open wait while one runs; Unlocked is for a program that only peeks at
// a file it may be about to rewrite itself.
enum class FileSharing { InUse, Unlocked };

class RecordFile {
 public:
  RecordFile() = default;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  RecordFile(RecordFile&& o) noexcept;
  RecordFile& operator=(RecordFile&& o) noexcept;
  ~RecordFile();

  // Opens (creating an empty file when missing) with the record length.
  // With FileSharing::InUse a rewrite of the file by another program is
  // waited for (kLockWait, then run-time error 70, "permission denied",
  // the file being in use), and the file opened is the one it left.
  void open(const std::string& dosName, int recordLength, FileSharing sharing = FileSharing::InUse);
  void close();
  bool isOpen() const { return fd_ >= 0; }

  // Reads record n (1-based) into `record` (resized to the length).  A
  // record past the end reads as zero bytes (neither "F" nor "T") and sets
  // eof(); reading a record inside the file clears it.
  void read(long n, std::string& record);
  // Writes record n whole (cut or padded with blanks to the length); a gap
  // before it is filled with zero bytes.
  void write(long n, const std::string& record);
  // The end-of-file condition of the last read.
  bool eof() const { return eof_; }
  // Number of whole records in the file.
  long recordCount() const;
  int recordLength() const { return length_; }
  const std::string& name() const { return name_; }

  // The file alone for a rewrite as a whole: an exclusive lock over every
  // byte, which waits up to `wait` for the other programs that have the
  // file open to close it.  False when they still have it.
  bool takeWhole(std::chrono::milliseconds wait = kLockWait);
  // The edit lock of record n: exclusive, tried once (another user's edit
  // is not waited for).  False when another program has the record.
  bool lockRecord(long n);
  void unlockRecord(long n);
  // Whether another program holds the edit lock of record n.
  bool recordLockedByOther(long n) const;

 private:
  int fd_ = -1;
  int length_ = 0;
  bool eof_ = false;
  std::string name_;
};

}  // namespace plat
