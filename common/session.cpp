// USER.TMP and USER.LOG: the session hand-off between the programs and the
// log of who used the system when.
#include "common/session.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "common/numbers.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/replacefile.h"
#include "platform/textfile.h"

namespace common {

namespace {

constexpr const char* kSessionFile = "USER.TMP";
constexpr const char* kUserLogFile = "USER.LOG";
// Six letters in the place of a temporary's random part: the clean-up of
// stopped processes' files recognises the name.
constexpr const char* kOwnSessionMark = "LOGGED";

// The first text item of a line as a sequential read takes it: leading
// blanks skipped, ended by a comma.
std::string FirstItem(const std::string& line) {
  const std::string item = TrimLeft(line);
  return item.substr(0, item.find(','));
}

std::string TimeAndDate() {
  return plat::TimeText() + " On " + plat::DateText();
}

// An absolute path, so a child that changes directory still finds it.
std::string OwnSessionPath() {
  std::string name = plat::TemporaryName(kSessionFile, plat::TemporaryHostName(), getpid());
  name.replace(name.size() - 6, 6, kOwnSessionMark);
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::current_path(ec);
  return ec ? name : (dir / name).string();
}

}  // namespace

OwnSessionFile::OwnSessionFile()
    : path_(OwnSessionPath()), variable_(kSessionFileVariable, path_) {}

OwnSessionFile::~OwnSessionFile() {
  std::error_code ec;
  std::filesystem::remove(path_, ec);
}

std::string SessionFileName() {
  const char* own = std::getenv(kSessionFileVariable);
  return own != nullptr && *own != '\0' ? own : kSessionFile;
}

void WriteSessionFile(const std::string& levelText, const std::string& userName) {
  plat::WriteTextLines(kSessionFile, {levelText, userName});
  if (const std::string own = SessionFileName(); own != kSessionFile)
    plat::WriteTextLines(own, {levelText, userName});
}

int ReadSessionLevel(const MasterConfig& cfg) {
  if (!cfg.security()) return 4;
  const std::string file = SessionFileName();
  const std::vector<std::string> lines = plat::ReadTextLines(file);
  if (lines.empty()) throw plat::RuntimeError(plat::kInputPastEnd, file);
  return IntegerOf(FirstItem(lines[0]));
}

void AppendUserLog(const MasterConfig& cfg, const std::string& line) {
  AppendUserLogLines(cfg, {line});
}

void AppendUserLogLines(const MasterConfig& cfg, const std::vector<std::string>& lines) {
  if (cfg.usersLog()) plat::AppendTextLines(kUserLogFile, lines);
}

std::string EnteredLine(const std::string& user, const std::string& levelText) {
  return user + " Entered System At " + TimeAndDate() + " Level = " + levelText;
}

std::vector<std::string> EnteredLines(const std::string& user, const std::string& levelText) {
  return {kSeparatorLine, EnteredLine(user, levelText)};
}

std::string ExitedLine(const std::string& user, double sessionStartSeconds) {
  const long minutes = UsageMinutes(sessionStartSeconds, plat::clock().seconds());
  return user + " Exited System At " + TimeAndDate() + "  Total Usage = " + SignedText(minutes);
}

std::string AttemptedAccessLine(const std::string& user) {
  return user + " " + TimeAndDate() + " Atempted Access Using ";
}

std::string TimedLine(const std::string& prefix) {
  return prefix + plat::TimeText();
}

// The start is kept in single precision, as the session start always was.
// A session that runs past midnight still counts its real length.
long UsageMinutes(double startSeconds, double nowSeconds) {
  float seconds = static_cast<float>(nowSeconds) - static_cast<float>(startSeconds);
  if (seconds < 0) seconds += static_cast<float>(plat::kSecondsPerDay);
  return RoundHalfEven(seconds / 60.0f);
}

}  // namespace common
