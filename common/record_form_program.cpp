// A companion program around its form: F10, the error handler and the
// exit with its log line.
#include "common/record_form.h"
#include "common/session.h"
#include "platform/endrequest.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "ui/screen.h"

namespace common {

namespace {

constexpr int kErrorStatus = 1;

void CloseFiles(RecordForm& f) {
  if (f.onClose) f.onClose();
  f.notes.close();
  f.file.close();
  f.held = {};
  f.vendors.close();
  f.manufacturers.close();
}

// A program that never got as far as its "SHELL to" line logs no exit.
void LogExit(RecordForm& f) {
  if (f.shellLogged)
    AppendUserLog(f.cfg, TimedLine(std::string("  EXIT From ") + f.spec->shellName + " At "));
}

// A hang-up or SIGTERM: the program ends as F10 would, but without the
// save question nobody is left to answer; the stored record stays as it
// was last saved.
int EndFormOnRequest(RecordForm& f, int signal) {
  plat::EnableF10Trap(false);
  int status = plat::EndRequestStatus(signal);
  try {
    LogExit(f);
  } catch (const plat::RuntimeError&) {
    // No screen to tell it on: the status says the ending was not clean.
    status = kErrorStatus;
  }
  CloseFiles(f);
  return status;
}

}  // namespace

void CloseRecordForm(RecordForm& f, int status) {
  plat::EnableF10Trap(false);
  if (f.file.isOpen()) FormSaveCheck(f);
  try {
    LogExit(f);
  } catch (const plat::RuntimeError& error) {
    // The log cannot be written: say so, but still end the program.
    RunErrorHandler(f.errorPrefix, error.number);
    ui::WaitKey();
    status = kErrorStatus;
  }
  ui::ClearScreen();
  CloseFiles(f);
  throw ProgramEnded{status};
}

int RunFormProgram(RecordForm& f, const std::string& errorPrefix,
                   const std::function<void()>& startUp) {
  f.errorPrefix = errorPrefix;
  plat::CatchEndRequests(true);
  plat::EnableF10Trap(true);
  try {
    try {
      startUp();
      RunFormLoop(f);
    } catch (const plat::F10Pressed&) {
      CloseRecordForm(f, 0);
    } catch (const plat::RuntimeError& error) {
      plat::EnableF10Trap(false);
      RunErrorHandler(errorPrefix, error.number);
      ui::WaitKey();
      CloseRecordForm(f, kErrorStatus);
    }
  } catch (const ProgramEnded& end) {
    return end.status;
  } catch (const plat::EndRequested& request) {
    return EndFormOnRequest(f, request.signal);
  }
  return 0;
}

}  // namespace common
