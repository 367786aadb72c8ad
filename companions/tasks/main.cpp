// tasks: the preventive-maintenance tasks, started by rux as "TASKS 1"
// (equipment) or "TASKS 2" (valves).
#include <csignal>
#include <cstdio>

#include "companions/tasks/tasks.h"
#include "platform/console.h"
#include "platform/errors.h"

int main(int argc, char** argv) {
  const tasks::TasksMode* mode = argc == 2 ? tasks::TasksModeFor(argv[1]) : nullptr;
  if (mode == nullptr) {
    std::fprintf(stderr, "usage: tasks 1|2 (1 equipment, 2 valves)\n");
    return 2;
  }
  // A file-size limit is a full disk to the program, not the end of it.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    plat::StartTerminalConsole();
  } catch (const plat::RuntimeError& e) {
    std::fprintf(stderr, "tasks: needs a terminal of at least 80x25 (%s)\n", e.what());
    return 1;
  }
  const int status = tasks::RunTasks(*mode);
  plat::console().shutdown();
  return status;
}
