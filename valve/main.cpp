// valve: the valve database, started by rux as "VALVE".
#include <csignal>
#include <cstdio>

#include "platform/console.h"
#include "platform/endrequest.h"
#include "platform/errors.h"
#include "valve/valve.h"

int main() {
  // A file-size limit is a full disk to the program, not the end of it.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    plat::StartTerminalConsole();
  } catch (const plat::RuntimeError& e) {
    std::fprintf(stderr, "valve: needs a terminal of at least 80x25 (%s)\n", e.what());
    return 1;
  }
  // A hang-up or SIGTERM ends the program as F10 does, without screens.
  plat::CatchEndRequests(true);
  int status = valve::RunValve();
  plat::console().shutdown();
  return status;
}
