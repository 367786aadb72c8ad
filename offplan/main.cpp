// offplan: the unscheduled tasks of equipment ("offplan 1") or of valves
// ("offplan 2"), started by rux in the installation directory.
#include <cstdio>

#include "offplan/offplan.h"
#include "platform/console.h"
#include "platform/errors.h"

int main(int argc, char** argv) {
  const offplan::ModeTable* mode = argc == 2 ? offplan::ModeFor(argv[1]) : nullptr;
  if (mode == nullptr) {
    std::fprintf(stderr, "offplan: give one argument, 1 (equipment) or 2 (valves)\n");
    return 2;
  }
  try {
    plat::StartTerminalConsole();
  } catch (const plat::RuntimeError& e) {
    std::fprintf(stderr, "offplan: needs a terminal of at least 80x25 (%s)\n", e.what());
    return 1;
  }
  const int status = offplan::RunOffplan(*mode);
  // The last screen (cleared by the exit, or an error window) stays.
  plat::console().shutdown();
  return status;
}
