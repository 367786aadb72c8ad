// The program from the title screen to the closing screen: the start-up
// order, the F10 exit key and the module-level error handler.
#include <string>

#include "common/config.h"
#include "common/screens.h"
#include "common/session.h"
#include "main/rux.h"
#include "platform/clock.h"
#include "platform/endrequest.h"
#include "platform/errors.h"
#include "platform/keys.h"

namespace rux {

namespace {

constexpr int kErrorStatus = 1;

std::string PhoneTemplate() {
  return "(   )" + std::string(1, '\xFF') + "   -    ";
}

void LogEntry(RuxState& s) {
  if (!s.cfg.usersLog()) return;
  s.sessionStart = plat::clock().seconds();
  common::AppendUserLogLines(s.cfg, common::EnteredLines(s.userName, s.levelText));
}

void StartUp(RuxState& s) {
  TitleScreen();
  plat::WaitKey();
  common::KeyClick();
  common::LoadMasterConfig(s.cfg);
  if (s.cfg.security()) {
    Login(s);
  } else {
    s.levelText = "4";
    s.level = 4;
  }
  common::WriteSessionFile(s.levelText, s.userName);
  LogEntry(s);
  s.sessionBegun = true;
}

// F10 leaves whatever screen is active and never comes back to it.
[[noreturn]] void RunSession(RuxState& s) {
  StartUp(s);
  plat::EnableF10Trap(true);
  try {
    MainLoop(s);
  } catch (const plat::F10Pressed&) {
    plat::EnableF10Trap(false);
    ExitSequence(s);
  }
  ExitSequence(s);  // the main loop only ends through the exit sequence
}

}  // namespace

int RunRux() {
  RuxState s;
  // This session's level and name for its children, whoever else logs in.
  const common::OwnSessionFile ownSession;
  s.phoneTemplate = PhoneTemplate();
  // A session whose "entered" line is not written (users log off at the
  // start, or a login refused) still counts its usage from here, not
  // from midnight.
  s.sessionStart = plat::clock().seconds();
  try {
    try {
      RunSession(s);
    } catch (const plat::EndRequested& request) {
      // A run-time error in these steps is handled as any other.
      EndOnRequest(s);
      return plat::EndRequestStatus(request.signal);
    }
  } catch (const ProgramEnded& end) {
    return end.status;
  } catch (const plat::RuntimeError& error) {
    plat::EnableF10Trap(false);
    try {
      common::RunErrorHandler(common::kRuxErrorPrefix, error.number);
    } catch (const plat::RuntimeError&) {
      // An unwritable RUXERR.LOG must not hide the error window.
    }
    return kErrorStatus;
  }
}

}  // namespace rux
