// The backup program from start to end.
#include "common/companion.h"
#include "companions/back/back.h"

namespace back {

int RunBack() {
  BackState s;
  return common::RunCompanion(s.session, [&](common::CompanionSession&) {
    s.settings = ReadBackupSettings();
    MainScreen(s);
  });
}

}  // namespace back
