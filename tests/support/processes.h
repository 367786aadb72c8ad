// Other programs of the installation as forked processes of the test,
// several at once and started together.
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <vector>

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

// The exit status of run() in a process of its own whose files may grow to
// `bytes` at the most (a write past that fails instead of ending the
// process); -1 when it did not end by returning.
inline int ExitStatusWithFileLimit(rlim_t bytes, const std::function<int()>& run) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      _exit(run());
    } catch (...) {
      std::abort();
    }
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support
