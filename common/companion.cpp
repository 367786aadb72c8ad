// The shared start, end and error handling of the companion programs.
#include "common/companion.h"

#include "common/screens.h"
#include "common/session.h"
#include "platform/endrequest.h"
#include "platform/errors.h"
#include "platform/keys.h"

namespace common {

namespace {
constexpr size_t kPrefixNameWidth = 18;
constexpr int kErrorStatus = 1;
constexpr int kClockRow = 2, kClockCol = 72;
}  // namespace

std::string CompanionErrorPrefix(const std::string& programName) {
  std::string name = programName + ".EXE";
  if (name.size() < kPrefixNameWidth) name.resize(kPrefixNameWidth, ' ');
  return name + "Error  = ";
}

void StartCompanion(CompanionSession& s) {
  LoadMasterConfig(s.cfg);
  s.level = ReadSessionLevel(s.cfg);
  AppendUserLog(s.cfg, TimedLine("  SHELL to " + s.screenName + " At "));
  s.started = true;
}

void EndCompanion(const CompanionSession& s) {
  if (s.started) AppendUserLog(s.cfg, TimedLine("  EXIT From " + s.screenName + " At "));
}

int RunCompanion(CompanionSession& s, const std::function<void(CompanionSession&)>& body) {
  // A hang-up or SIGTERM ends the program as F10 does, without its screens:
  // the next key read throws, files close as the screens unwind.
  plat::CatchEndRequests(true);
  int status = 0;
  try {
    StartCompanion(s);
    plat::EnableF10Trap(true);
    try {
      body(s);
    } catch (const plat::F10Pressed&) {
    }
    plat::EnableF10Trap(false);
  } catch (const plat::EndRequested& request) {
    plat::EnableF10Trap(false);
    status = plat::EndRequestStatus(request.signal);
  } catch (const plat::RuntimeError& error) {
    plat::EnableF10Trap(false);
    RunErrorHandler(CompanionErrorPrefix(s.programName), error.number);
    try {
      plat::WaitKey();
    } catch (const plat::EndRequested& request) {
      status = plat::EndRequestStatus(request.signal);
    }
    if (status == 0) status = kErrorStatus;
  }
  try {
    EndCompanion(s);
  } catch (const plat::RuntimeError&) {
    // An unwritable USER.LOG at the very end changes nothing of the work done.
  }
  return status;
}

plat::KeyString CompanionKey(const CompanionSession& s, double idleStart) {
  plat::KeyString key = WaitKeyWithClock(kClockRow, kClockCol, s.cfg.attrs.windowText, idleStart);
  if (key.empty()) ScreenSaver(s.cfg);
  return key;
}

}  // namespace common
