// The help program from start to end.
#include "common/companion.h"
#include "companions/help/help.h"

namespace help {

int RunHelp() {
  HelpState s;
  return common::RunCompanion(s.session, [&](common::CompanionSession&) {
    s.topics = LoadHelpFile(HelpFilePath());
    HelpIndex(s);
  });
}

}  // namespace help
