// Starting another program of the suite: one command line, then wait.
// Nothing comes back; the caller redraws its screen.
#include "main/rux.h"
#include "platform/command.h"

namespace rux {

void StartProgram(const std::string& commandLine) {
  plat::commandRunner().run(commandLine);
}

}  // namespace rux
