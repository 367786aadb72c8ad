// The common steps of every program's run-time error trap: the red error
// window and the line in RUXERR.LOG.
#include <exception>

#include "common/numbers.h"
#include "common/session.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/speaker.h"
#include "platform/textfile.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace common {

namespace {
constexpr const char* kErrorLogFile = "RUXERR.LOG";
constexpr int kErrorWindowAttr = 78;  // yellow on red
constexpr int kErrorTextAttr = 79;    // bright white on red
}  // namespace

std::string ErrorLogLine(const std::string& prefix, int number) {
  return prefix + SignedText(number) + " At " + plat::TimeText() + " On " + plat::DateText();
}

void RunErrorHandler(const std::string& prefix, int number) {
  plat::speaker().beep();
  ui::SetColours(plat::console().printForeground, 0);
  ui::ClearScreen();
  ui::DrawWindow(20, 17, 3, 42, kErrorWindowAttr, 2, 2, "", 3);
  ui::PrintAt("ERROR ---> " + SignedText(number), 21, 29, kErrorTextAttr);
  // The handler is the last resort: when the log itself cannot be written
  // (full disk, no permission) the window already tells the user.
  try {
    plat::AppendTextLine(kErrorLogFile, ErrorLogLine(prefix, number));
  } catch (const std::exception&) {
  }
}

}  // namespace common
