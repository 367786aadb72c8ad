// The program from its start-up to its exit: the F10 key and the run-time
// error trap both end in the exit sequence; a hang-up or SIGTERM ends it
// without screens.
#include "common/screens.h"
#include "common/session.h"
#include "offplan/offplan.h"
#include "platform/endrequest.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "ui/screen.h"

namespace offplan {

namespace {

constexpr int kErrorStatus = 1;

[[noreturn]] void RunSession(OffplanState& s, const ModeTable& mode) {
  try {
    StartUp(s, mode);
    MainLoop(s);
  } catch (const plat::F10Pressed&) {
    ExitSequence(s);
  } catch (const plat::RuntimeError& error) {
    HandleRuntimeError(s, error.number);
  }
  ExitSequence(s);
}

// The last steps alone; an error in them is shown and logged, with no
// key to wait for.
int EndWithoutScreens(OffplanState& s, int status) {
  try {
    EndQuietly(s);
  } catch (const plat::RuntimeError& error) {
    common::RunErrorHandler(common::kOffplanErrorPrefix, error.number);
    return kErrorStatus;
  }
  return status;
}

int RunUntilEnded(OffplanState& s, const ModeTable& mode) {
  try {
    RunSession(s, mode);
  } catch (const ProgramEnded& end) {
    return end.status;
  } catch (const plat::RuntimeError& error) {
    // A second error, inside the exit sequence itself (a full disk that
    // refuses the save question's write too): shown and logged, then the
    // files are still closed and the EXIT line written, without trying
    // the question again.
    common::RunErrorHandler(common::kOffplanErrorPrefix, error.number);
    ui::WaitKey();
  }
  return EndWithoutScreens(s, kErrorStatus);
}

}  // namespace

void HandleRuntimeError(OffplanState& s, int number) {
  plat::EnableF10Trap(false);
  s.exitStatus = kErrorStatus;
  common::RunErrorHandler(common::kOffplanErrorPrefix, number);
  ui::WaitKey();
}

int RunOffplan(const ModeTable& mode) {
  OffplanState s;
  try {
    return RunUntilEnded(s, mode);
  } catch (const plat::EndRequested& request) {
    // Wherever a key read met the request: nobody is there to answer.
    return EndWithoutScreens(s, plat::EndRequestStatus(request.signal));
  }
}

}  // namespace offplan
