// PRINT and HELP / INDEX: the listing and help programs of the suite,
// started by command line; the task file stays open.
#include <string>

#include "offplan/offplan.h"
#include "platform/command.h"

namespace offplan {

void RunListing(OffplanState& s, int item) {
  const std::string command =
      item == 1 ? std::string("REPORTS ") + s.mode->fullReportKey
                : std::string("REPORTS ") + s.mode->recordReportKey + std::to_string(s.current);
  plat::commandRunner().run(command);
}

void RunHelpProgram(OffplanState&) {
  plat::commandRunner().run("HELP");
}

}  // namespace offplan
