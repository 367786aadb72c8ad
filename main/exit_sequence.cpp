// The one way the program ends normally: from ESC, FILES / EXIT, F10 and
// the third wrong password alike; and its steps without the screens for a
// program asked to end from outside.
#include "common/screens.h"
#include "common/session.h"
#include "main/rux.h"
#include "platform/dosname.h"
#include "platform/keys.h"
#include "ui/screen.h"

namespace rux {

namespace {
constexpr const char* kSessionFile = "USER.TMP";
}

// The files are closed by then: the request unwound every screen.
void EndOnRequest(RuxState& s) {
  plat::EnableF10Trap(false);
  if (!s.sessionBegun) return;
  if (s.cfg.security()) plat::RemoveFileIfExists(kSessionFile);
  if (s.cfg.usersLog())
    common::AppendUserLog(s.cfg, common::ExitedLine(s.userName, s.sessionStart));
}

void ExitSequence(RuxState& s) {
  // F10 during the reminder must not start the sequence a second time.
  plat::EnableF10Trap(false);
  common::KeyClick();
  BackupReminder(s);
  if (s.cfg.security()) plat::RemoveFileIfExists(kSessionFile);
  if (s.cfg.usersLog())
    common::AppendUserLog(s.cfg, common::ExitedLine(s.userName, s.sessionStart));
  common::KeyClick();
  ClosingScreen(s);
  ui::Locate(23, 1);
  ui::ShowCursor(true);
  throw ProgramEnded(0);
}

}  // namespace rux
