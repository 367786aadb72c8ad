// Another program of the installation holding the edit lock of one record
// (another user's editor showing it), for as long as the object lives.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/recordfile.h"

namespace testing_support {

class RecordHeldElsewhere {
 public:
  RecordHeldElsewhere(const std::string& dosName, int recordLength, long n) {
    int ready[2];
    if (pipe(ready) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      plat::RecordFile file;
      file.open(dosName, recordLength);
      const char c = file.lockRecord(n) ? 'y' : 'n';
      (void)!write(ready[1], &c, 1);
      for (;;) pause();
    }
    close(ready[1]);
    char c = 'n';
    (void)!read(ready[0], &c, 1);
    close(ready[0]);
    held_ = c == 'y';
  }
  ~RecordHeldElsewhere() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  RecordHeldElsewhere(const RecordHeldElsewhere&) = delete;
  RecordHeldElsewhere& operator=(const RecordHeldElsewhere&) = delete;
  bool held() const { return held_; }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

// Writes record n as another user's save does, beside this program.
inline void WriteRecordElsewhere(const std::string& dosName, long n, const std::string& bytes) {
  plat::RecordFile file;
  file.open(dosName, static_cast<int>(bytes.size()), plat::FileSharing::Unlocked);
  file.write(n, bytes);
}

}  // namespace testing_support
