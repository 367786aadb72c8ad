// The program from its start-up to its exit: the F10 key and the run-time
// error trap both end in the exit sequence.
#include "common/screens.h"
#include "common/session.h"
#include "offplan/offplan.h"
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
    RunSession(s, mode);
  } catch (const ProgramEnded& end) {
    return end.status;
  } catch (const plat::RuntimeError& error) {
    // A second error, inside the exit sequence itself: shown and logged,
    // and the program ends rather than trying the same exit again.
    common::RunErrorHandler(common::kOffplanErrorPrefix, error.number);
    ui::WaitKey();
  }
  return kErrorStatus;
}

}  // namespace offplan
