// USER.TMP, USER.LOG and RUXERR.LOG, and the common error handler.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/config.h"
#include "platform/envsetting.h"

namespace common {

// Several users may run rux in one installation at once, so USER.TMP
// alone would hand every child the level of whoever logged in last.  Each
// rux session therefore also keeps its own copy of the two lines, named
// in this variable for the programs it starts; a program started without
// it (a companion program, an older caller) reads USER.TMP as before.
inline constexpr const char* kSessionFileVariable = "RUX_SESSION_FILE";

// The session's own file for the life of one rux run: named after the
// host and the process (".USER.TMP.host.pid.LOGGED" beside USER.TMP, so
// the clean-up of stopped processes' temporaries also takes one that a
// killed rux leaves), exported in kSessionFileVariable to the children,
// removed and the variable restored when the run ends.
class OwnSessionFile {
 public:
  OwnSessionFile();
  ~OwnSessionFile();
  OwnSessionFile(const OwnSessionFile&) = delete;
  OwnSessionFile& operator=(const OwnSessionFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  plat::EnvSetting variable_;
};

// The file a program reads its session from: the one its session names,
// else USER.TMP.
std::string SessionFileName();
// Replaces USER.TMP with the level text and the user name, and the
// session's own file when there is one.
void WriteSessionFile(const std::string& levelText, const std::string& userName);
// 4 when security is off, else the numeric value of line 1 of the session
// file (missing file: run-time error 53).
int ReadSessionLevel(const MasterConfig& cfg);
// Appends one line to USER.LOG when the Users Log option is on.
void AppendUserLog(const MasterConfig& cfg, const std::string& line);
// Appends several lines in one open/write/close (the start-up's separator
// and "entered" lines).
void AppendUserLogLines(const MasterConfig& cfg, const std::vector<std::string>& lines);

// Log line texts.
// The line of 40 "-" that starts a session in USER.LOG.
inline const std::string kSeparatorLine(40, '-');
std::string EnteredLine(const std::string& user, const std::string& levelText);
// The separator line, then the "entered" line.
std::vector<std::string> EnteredLines(const std::string& user, const std::string& levelText);
std::string ExitedLine(const std::string& user, double sessionStartSeconds);
std::string AttemptedAccessLine(const std::string& user);
// "  Jump To Color Setup Menu At " + hh:mm:ss and friends: prefix + time.
std::string TimedLine(const std::string& prefix);
// Session length in minutes, rounded half to even (a session that ran
// past midnight counts its real length).
long UsageMinutes(double startSeconds, double nowSeconds);

// Error prefixes of RUXERR.LOG.
inline const char* kRuxErrorPrefix = "RUX.EXE            Error  = ";
inline std::string EditorErrorPrefix(const std::string& fileName) {
  return fileName + ".EXE         Error  = ";
}
inline const char* kOffplanErrorPrefix = "EQUIP.EXE         Error  = ";
inline const char* kValveErrorPrefix = "VALVE.EXE         Error  = ";
inline std::string SortErrorPrefix(const std::string& keyWord) {
  return keyWord + "         Error  = ";
}
std::string ErrorLogLine(const std::string& prefix, int number);

// Steps 1 to 5 of the error handler: beep, black clear screen, the red
// error window with "ERROR ---> n", the RUXERR.LOG line.  Waiting for a key
// and what follows are the caller's (each program differs).
void RunErrorHandler(const std::string& prefix, int number);

// The shell convention: colours, clear, "Type <EXIT> To Return To Program",
// the interactive command interpreter.  The caller redraws or restores.
void ShellToCommandInterpreter(int foreground, int background);

}  // namespace common
