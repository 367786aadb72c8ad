// Starting a program as a child process and waiting for it, without a
// shell: the path is executed directly with the given arguments.
#pragma once

#include <string>
#include <vector>

namespace plat {

struct ChildIo {
  int stdinFd = -1;            // -1: the child shares our standard input
  bool discardOutput = false;  // stdout and stderr to /dev/null
};

struct ChildOutcome {
  bool started = false;  // false: fork or exec failed (see error)
  int error = 0;         // errno of the failure
  int status = 0;        // exit status, or 128 + signal number
};

// Runs `path` with argv = [path, args...] in our directory and environment
// and waits for it to end.  Keyboard interrupts end the child, not us.
ChildOutcome RunChild(const std::string& path, const std::vector<std::string>& args,
                      const ChildIo& io = {});

}  // namespace plat
