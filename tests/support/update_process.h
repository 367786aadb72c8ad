// Other programs of the installation as forked processes of the test:
// several at once, started together, or one in the middle of an update
// (holding the installation's update lock) until the test kills it.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "common/posting_journal.h"
#include "platform/updatelock.h"

namespace testing_support {

// What a forked process does never returns into the test runner; its exit
// status tells how it went (0 well, 3 a throw, 4 a failed expectation).
[[noreturn]] inline void EndChild(const std::function<void()>& body) {
  int status = 0;
  try {
    body();
  } catch (...) {
    status = 3;
  }
  if (status == 0 && ::testing::Test::HasFailure()) status = 4;
  _exit(status);
}

// Runs body(p) for p = 0 .. count-1, each in a process of its own; they
// start together once all are forked.  True when each ended well.
inline bool InProcesses(int count, const std::function<void(int)>& body) {
  int gate[2];
  if (pipe(gate) != 0) return false;
  std::vector<pid_t> children;
  for (int p = 0; p < count; ++p) {
    const pid_t pid = fork();
    if (pid == 0) {
      close(gate[1]);
      char c;
      (void)!read(gate[0], &c, 1);  // returns at the close: all forked
      EndChild([&] { body(p); });
    }
    children.push_back(pid);
  }
  close(gate[0]);
  close(gate[1]);
  bool allWell = true;
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    allWell = allWell && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  return allWell;
}

// Another program in the middle of an update: it holds the update lock
// (and has stored `journal`, when given) until it is killed.
class UpdateInProgress {
 public:
  explicit UpdateInProgress(const std::vector<common::PostingStep>& journal = {}) {
    int ready[2];
    if (pipe(ready) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      EndChild([&] {
        const plat::UpdateLock update;
        if (!update.held()) _exit(5);
        if (!journal.empty()) common::StoreJournal(journal);
        (void)!write(ready[1], "r", 1);
        pause();
      });
    }
    char c = 0;
    if (read(ready[0], &c, 1) != 1) std::abort();
    close(ready[0]);
    close(ready[1]);
  }
  UpdateInProgress(const UpdateInProgress&) = delete;
  UpdateInProgress& operator=(const UpdateInProgress&) = delete;
  ~UpdateInProgress() { kill(); }
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = 0;
  }

 private:
  pid_t pid_ = 0;
};

}  // namespace testing_support
