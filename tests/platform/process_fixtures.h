// Fixtures for the command interpreter and printer tests: environment
// settings and a file-size limit that undo themselves, the stand-in child
// program, and a look at a directory's files.
#pragma once

#include <sys/resource.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/envsetting.h"

namespace testing_support {

// Sets (or removes) an environment variable for the life of the object.
using plat::EnvSetting;

// Files larger than `bytes` cannot be written while it lives: a full disk
// as a process sees it (EFBIG, and SIGXFSZ unless the writer handles it).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lim = old_;
    lim.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lim);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old_); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
};

// The stand-in program built beside the test binaries.
inline std::string ChildProgram() {
  return std::string(RUX_BIN_DIR) + "/child_args";
}

// Names of the entries of a directory (hidden temporary files included).
inline std::set<std::string> EntriesOf(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    names.insert(e.path().filename().string());
  }
  return names;
}

}  // namespace testing_support
