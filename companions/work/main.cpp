// work: the scheduled work orders, started by rux as "WORK 1"
// (equipment) or "WORK 2" (valves).
#include <csignal>
#include <cstdio>

#include "companions/work/work.h"
#include "platform/console.h"
#include "platform/errors.h"

int main(int argc, char** argv) {
  const work::WorkMode* mode = argc == 2 ? work::WorkModeFor(argv[1]) : nullptr;
  if (mode == nullptr) {
    std::fprintf(stderr, "usage: work 1|2 (1 equipment, 2 valves)\n");
    return 2;
  }
  // A file-size limit is a full disk to the program, not the end of it.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    plat::StartTerminalConsole();
  } catch (const plat::RuntimeError& e) {
    std::fprintf(stderr, "work: needs a terminal of at least 80x25 (%s)\n", e.what());
    return 1;
  }
  const int status = work::RunWork(*mode);
  plat::console().shutdown();
  return status;
}
