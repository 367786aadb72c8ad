// What every companion program of the suite shares: the start-up
// (configuration, colours, level), the "SHELL to" / "EXIT From" lines of
// USER.LOG, the F10 key and the error handler with the program's own
// RUXERR.LOG prefix.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "common/config.h"
#include "platform/keys.h"

namespace common {

struct CompanionSession {
  CompanionSession(std::string program, std::string screen)
      : programName(std::move(program)), screenName(std::move(screen)) {}
  std::string programName;  // "HELP": the error prefix is "HELP.EXE ..."
  std::string screenName;   // between "SHELL to " and " At " in USER.LOG
  MasterConfig cfg;
  int level = 4;
  bool started = false;  // configuration read and the "SHELL to" line written
};

// "HELP" -> "HELP.EXE" padded to 18 columns, then "Error  = ".
std::string CompanionErrorPrefix(const std::string& programName);

// Reads MASTER.CFG (colours and attributes included), the level from
// USER.TMP (4 with security off), and logs "  SHELL to <screen> At ".
void StartCompanion(CompanionSession& s);
// Logs "  EXIT From <screen> At " (only once the start-up is complete).
void EndCompanion(const CompanionSession& s);

// Start-up, `body` with the F10 trap on, end.  F10 leaves `body` from any
// screen; a run-time error shows the error window, logs the error, waits
// for a key and ends.  A hang-up or SIGTERM (platform/endrequest.h) leaves
// `body` at its next key read as F10 does.  Returns the exit status (0, 1
// after an error, 128 plus the signal after such a request).
int RunCompanion(CompanionSession& s, const std::function<void(CompanionSession&)>& body);

// Waits for a key while showing the clock at row 2, column 72 in the
// window-text attribute; after 120 s without a key since `idleStart` it
// runs the screen saver and returns "" so the caller redraws.
plat::KeyString CompanionKey(const CompanionSession& s, double idleStart);

}  // namespace common
