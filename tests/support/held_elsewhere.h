// Another program of the installation keeping something of its own (a
// file open, the edit lock of a record, the update lock) for as long as
// the object lives: a forked process runs `hold`, says so, and waits to
// be killed.  What `hold` takes must outlive it (it is made with new and
// never given back: the process ends by SIGKILL, which is also how the
// locks vanish).
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/recordfile.h"
#include "platform/updatelock.h"

namespace testing_support {

class HeldElsewhere {
 public:
  explicit HeldElsewhere(const std::function<bool()>& hold) {
    int ready[2];
    if (pipe(ready) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      char c = 'n';
      try {
        c = hold() ? 'y' : 'n';
      } catch (...) {
      }
      (void)!write(ready[1], &c, 1);
      for (;;) pause();
    }
    close(ready[1]);
    char c = 'n';
    (void)!read(ready[0], &c, 1);
    close(ready[0]);
    held_ = c == 'y';
  }
  ~HeldElsewhere() { release(); }
  HeldElsewhere(const HeldElsewhere&) = delete;
  HeldElsewhere& operator=(const HeldElsewhere&) = delete;
  bool held() const { return held_; }
  // The other program ends (its locks vanish with it).
  void release() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

// Another program with the record file open, as every program has its
// files open while it runs.
inline std::function<bool()> FileOpen(const std::string& dosName, int recordLength) {
  return [=] {
    auto* file = new plat::RecordFile;
    file->open(dosName, recordLength);
    return file->isOpen();
  };
}

// Another user's editor showing record n: it has the record's edit lock.
inline std::function<bool()> RecordShown(const std::string& dosName, int recordLength, long n) {
  return [=] {
    auto* file = new plat::RecordFile;
    file->open(dosName, recordLength);
    return file->lockRecord(n);
  };
}

// Another program in the middle of an update (a long posting, a hung
// save): it has the installation's update lock.
inline std::function<bool()> UpdateUnderWay() {
  return [] { return (new plat::UpdateLock)->held(); };
}

}  // namespace testing_support
