// ruxsort KEYWORD: started by the record editors to sort one file.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/memoryconsole.h"
#include "sort/ruxsort.h"

namespace {

// Without a terminal (RUX_CONSOLE=memory and no terminal on stdin) the
// screen is kept in memory and the one key the error window waits for is
// taken as given.
class BatchConsole : public plat::MemoryConsole {
 public:
  plat::KeyString readKey(int timeoutMs) override {
    flush();
    return timeoutMs < 0 ? "\r" : "";
  }
};

bool WantsMemoryConsole() {
  const char* setting = std::getenv("RUX_CONSOLE");
  return setting != nullptr && std::strcmp(setting, "memory") == 0 && !isatty(STDIN_FILENO);
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit then shows as a full disk instead of killing the
  // program in the middle of a work file.
  std::signal(SIGXFSZ, SIG_IGN);
  BatchConsole batch;
  if (WantsMemoryConsole()) {
    plat::setConsole(&batch);
  } else {
    try {
      plat::StartTerminalConsole();
    } catch (const plat::RuntimeError& e) {
      std::fprintf(stderr, "ruxsort: needs a terminal of at least 80x25 (%s)\n", e.what());
      return 1;
    }
  }
  const int status = ruxsort::RunSortProgram(std::vector<std::string>(argv + 1, argv + argc));
  // The last screen (cleared) stays in the terminal.
  plat::console().shutdown();
  return status;
}
