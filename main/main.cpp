// rux: the program users start, in the installation directory.
#include <cstdio>

#include "main/rux.h"
#include "platform/console.h"
#include "platform/endrequest.h"
#include "platform/errors.h"

int main() {
  try {
    plat::StartTerminalConsole();
  } catch (const plat::RuntimeError& e) {
    std::fprintf(stderr, "rux: needs a terminal of at least 80x25 (%s)\n", e.what());
    return 1;
  }
  // A hang-up or SIGTERM ends the session as F10 does, without screens.
  plat::CatchEndRequests(true);
  int status = rux::RunRux();
  // The closing screen (or the error window) stays in the terminal.
  plat::console().shutdown();
  return status;
}
