// The program from the start-up to ValveExit: the F10 exit key and the
// program's error trap around everything, and the ending asked for from
// outside (a hang-up or SIGTERM).
#include "platform/endrequest.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "valve/valve.h"

namespace valve {

namespace {

// F10 leaves whatever screen is active and never comes back to it.
void RunProgram(ValveState& s) {
  plat::EnableF10Trap(true);
  try {
    StartUp(s);
    MainLoop(s);
  } catch (const plat::F10Pressed&) {
    ValveExit(s);
  } catch (const plat::RuntimeError& error) {
    ValveErrorHandler(s, error.number);
  }
}

}  // namespace

int RunValve() {
  ValveState s;
  try {
    try {
      RunProgram(s);
    } catch (const plat::EndRequested& request) {
      // From any screen, the save question and the error window included.
      EndOnRequest(s);
      return plat::EndRequestStatus(request.signal);
    }
  } catch (const ProgramEnded& end) {
    return end.status;
  }
  return 0;
}

}  // namespace valve
