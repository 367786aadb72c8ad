// equip: the equipment register, started by rux as "EQUIP".
#include <csignal>
#include <cstdio>

#include "companions/equip/equip.h"
#include "platform/console.h"
#include "platform/errors.h"

int main() {
  // A file-size limit is a full disk to the program, not the end of it.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    plat::StartTerminalConsole();
  } catch (const plat::RuntimeError& e) {
    std::fprintf(stderr, "equip: needs a terminal of at least 80x25 (%s)\n", e.what());
    return 1;
  }
  const int status = equip::RunEquip();
  plat::console().shutdown();
  return status;
}
