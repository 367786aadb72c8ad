// A companion program around its form: F10, the error handler and the
// exit with its log line.
#include "common/record_form.h"
#include "common/session.h"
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
  f.vendors.close();
  f.manufacturers.close();
}

}  // namespace

void CloseRecordForm(RecordForm& f, int status) {
  plat::EnableF10Trap(false);
  if (f.file.isOpen()) FormSaveCheck(f);
  try {
    AppendUserLog(f.cfg, TimedLine(std::string("  EXIT From ") + f.spec->shellName + " At "));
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
  }
  return 0;
}

}  // namespace common
