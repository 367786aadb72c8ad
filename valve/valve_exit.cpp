// Leaving the program: ValveExit and the program's error handler.
#include "common/screens.h"
#include "common/session.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/textfile.h"
#include "ui/screen.h"
#include "valve/valve.h"

namespace valve {

namespace {

constexpr int kErrorStatus = 1;
constexpr char kExitLine[] = "  EXIT Vavle Database At ";

void CloseFiles(ValveState& s) {
  s.history.close();
  s.valves.close();
  s.notes.close();
  s.unscheduledTasks.close();
  s.scheduledTasks.close();
  s.vendors.close();
  s.manufacturers.close();
}

[[noreturn]] void EndProgram(ValveState& s, int status) {
  ui::ClearScreen();
  CloseFiles(s);
  throw ProgramEnded(status);
}

[[noreturn]] void Exit(ValveState& s, int status) {
  plat::EnableF10Trap(false);
  ValveSaveCheck(s);
  try {
    common::AppendUserLog(s.cfg, common::TimedLine(kExitLine));
  } catch (const plat::RuntimeError& error) {
    // The log cannot be written: say so, but still end the program.
    common::RunErrorHandler(common::kValveErrorPrefix, error.number);
    ui::WaitKey();
    status = kErrorStatus;
  }
  EndProgram(s, status);
}

}  // namespace

void ValveExit(ValveState& s) {
  Exit(s, 0);
}

void EndOnRequest(ValveState& s) {
  plat::EnableF10Trap(false);
  try {
    common::AppendUserLog(s.cfg, common::TimedLine(kExitLine));
  } catch (const plat::RuntimeError& error) {
    // No one is left to read a message: the error log alone tells it.
    try {
      plat::AppendTextLine("RUXERR.LOG",
                           common::ErrorLogLine(common::kValveErrorPrefix, error.number));
    } catch (const plat::RuntimeError&) {
    }
  }
  CloseFiles(s);
}

void ValveErrorHandler(ValveState& s, int number) {
  plat::EnableF10Trap(false);
  s.history.close();
  common::RunErrorHandler(common::kValveErrorPrefix, number);
  ui::WaitKey();
  Exit(s, kErrorStatus);
}

}  // namespace valve
