// Another program of the installation in the middle of an update (a long
// posting, a hung save): it holds the update lock for as long as the
// object lives.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/updatelock.h"

namespace testing_support {

class UpdateHeldElsewhere {
 public:
  UpdateHeldElsewhere() {
    int ready[2];
    if (pipe(ready) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      const plat::UpdateLock update;
      const char c = update.held() ? 'y' : 'n';
      (void)!write(ready[1], &c, 1);
      for (;;) pause();
    }
    close(ready[1]);
    char c = 'n';
    (void)!read(ready[0], &c, 1);
    close(ready[0]);
    held_ = c == 'y';
  }
  ~UpdateHeldElsewhere() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  UpdateHeldElsewhere(const UpdateHeldElsewhere&) = delete;
  UpdateHeldElsewhere& operator=(const UpdateHeldElsewhere&) = delete;
  bool held() const { return held_; }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

}  // namespace testing_support
