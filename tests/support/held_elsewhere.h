// Another program of the installation keeping something for as long as the
// object lives: the installation's update lock (a long posting, a hung
// save), or a record file open (another user showing it).
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/recordfile.h"
#include "platform/updatelock.h"

namespace testing_support {

class HeldElsewhere {
 public:
  // `take` runs in the other program and says whether it had what it
  // wanted; what it takes must outlive it (the program keeps it).
  explicit HeldElsewhere(const std::function<bool()>& take) {
    int ready[2];
    if (pipe(ready) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      bool had = false;
      try {
        had = take();
      } catch (...) {
      }
      const char c = had ? 'y' : 'n';
      (void)!write(ready[1], &c, 1);
      for (;;) pause();
    }
    close(ready[1]);
    char c = 'n';
    (void)!read(ready[0], &c, 1);
    close(ready[0]);
    held_ = c == 'y';
  }
  ~HeldElsewhere() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  HeldElsewhere(const HeldElsewhere&) = delete;
  HeldElsewhere& operator=(const HeldElsewhere&) = delete;
  bool held() const { return held_; }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

inline bool TakeUpdateLock() {
  return (new plat::UpdateLock(std::chrono::milliseconds{0}))->held();
}

inline std::function<bool()> OpenRecordFile(const std::string& dosName, int recordLength) {
  return [=] {
    (new plat::RecordFile)->open(dosName, recordLength);
    return true;
  };
}

}  // namespace testing_support
