// Run-time errors with the PC platform's error numbers.
#pragma once

#include <stdexcept>
#include <string>

namespace plat {

enum ErrorNumber : int {
  kIllegalFunctionCall = 5,
  kSubscriptOutOfRange = 9,
  kDeviceFault = 25,
  kOutOfPaper = 27,
  kBadFileNameOrNumber = 52,
  kFileNotFound = 53,
  kDeviceIOError = 57,
  kFileAlreadyExists = 58,
  kBadRecordLength = 59,
  kDiskFull = 61,
  kInputPastEnd = 62,
  kBadFileName = 64,
  kPermissionDenied = 70,
  kDiskNotReady = 71,
  kRenameAcrossDisks = 74,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

struct RuntimeError : std::runtime_error {
  int number;
  explicit RuntimeError(int n, const std::string& detail = "")
      : std::runtime_error("run-time error " + std::to_string(n) +
                           (detail.empty() ? "" : ": " + detail)),
        number(n) {}
};

// Nearest platform error number for an errno value.
int ErrorNumberFromErrno(int err);
// A write that failed for want of room: a full disk, a quota or a file-size
// limit.
bool IsDiskFull(int err);
[[noreturn]] void ThrowErrno(int err, const std::string& detail = "");

// As ErrorNumberFromErrno for a failed operation on the host file `hostPath`:
// a missing file is 53, but a missing directory on the way to it is 76.
int PathErrorNumber(int err, const std::string& hostPath);
[[noreturn]] void ThrowPathError(int err, const std::string& hostPath);

}  // namespace plat
