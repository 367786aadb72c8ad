// parts: the parts and tools inventory, started by rux as "PARTS".
#include <csignal>
#include <cstdio>

#include "companions/parts/parts.h"
#include "platform/console.h"
#include "platform/errors.h"

int main() {
  // A file-size limit is a full disk to the program, not the end of it.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    plat::StartTerminalConsole();
  } catch (const plat::RuntimeError& e) {
    std::fprintf(stderr, "parts: needs a terminal of at least 80x25 (%s)\n", e.what());
    return 1;
  }
  const int status = parts::RunParts();
  plat::console().shutdown();
  return status;
}
