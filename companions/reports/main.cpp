// reports: started by the task program as "REPORTS <key word>".
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "companions/reports/reports.h"
#include "platform/console.h"
#include "platform/errors.h"

int main(int argc, char** argv) {
  // A file-size limit is a full disk to the program, not the end of it.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    plat::StartTerminalConsole();
  } catch (const plat::RuntimeError& e) {
    std::fprintf(stderr, "reports: needs a terminal of at least 80x25 (%s)\n", e.what());
    return 1;
  }
  const int status = reports::RunReports(std::vector<std::string>(argv + 1, argv + argc));
  plat::console().shutdown();
  return status;
}
