// The names of the temporaries that ReplaceFile writes, and the removal of
// those a stopped process left behind.
//
// A name holds the writer's host and process id.  A process of this host
// that no longer runs cannot be writing its temporary any more; one that
// runs (even if its id was reused by another program) keeps it, and the
// processes of other hosts cannot be asked, so theirs are never touched.
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <string_view>

#include "platform/replacefile.h"

namespace plat {

namespace {

constexpr std::string_view kRandomPart = "XXXXXX";
// Room for the host, the id and the random part inside a file name of at
// most 255 bytes; a longer target name is cut in its temporary's name.
constexpr size_t kMaxNameBytes = 255;
constexpr size_t kMaxPidDigits = 10;

bool IsHostCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
}

std::string HostOfThisMachine() {
  char buffer[HOST_NAME_MAX + 1] = {};
  std::string host = gethostname(buffer, sizeof buffer - 1) == 0 ? buffer : "";
  if (host.empty()) host = "localhost";
  std::replace_if(
      host.begin(), host.end(), [](char c) { return !IsHostCharacter(c); }, '_');
  return host;
}

// The last dot-separated part of `rest`, taken off it; false when `rest`
// has no dot.
bool TakeLastPart(std::string_view& rest, std::string_view& part) {
  const size_t dot = rest.rfind('.');
  if (dot == std::string_view::npos) return false;
  part = rest.substr(dot + 1);
  rest = rest.substr(0, dot);
  return true;
}

bool IsRandomPart(std::string_view part) {
  return part.size() == kRandomPart.size() && std::all_of(part.begin(), part.end(), [](char c) {
           return std::isalnum(static_cast<unsigned char>(c));
         });
}

long PidOf(std::string_view digits) {
  if (digits.empty() || digits.size() > kMaxPidDigits) return 0;
  long pid = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (ec != std::errc() || end != digits.data() + digits.size() || pid <= 0 || pid > INT_MAX)
    return 0;
  return pid;
}

// A process that cannot be signalled for want of rights still runs.
bool ProcessRuns(long pid) {
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool IsPlainFile(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

const std::string& TemporaryHostName() {
  static const std::string host = HostOfThisMachine();
  return host;
}

std::string TemporaryName(const std::string& fileName, const std::string& host, long pid) {
  const std::string tail = "." + host + "." + std::to_string(pid) + "." + std::string(kRandomPart);
  const size_t room = kMaxNameBytes > tail.size() + 1 ? kMaxNameBytes - tail.size() - 1 : 0;
  return "." + fileName.substr(0, std::max<size_t>(room, 1)) + tail;
}

TemporaryWriter WriterOfTemporary(const std::string& name) {
  std::string_view rest = name, random, pid, host;
  if (!TakeLastPart(rest, random) || !IsRandomPart(random) || !TakeLastPart(rest, pid) ||
      !TakeLastPart(rest, host) || host.empty() ||
      !std::all_of(host.begin(), host.end(), IsHostCharacter) || rest.size() < 2 ||
      rest.front() != '.')
    return {};
  const long id = PidOf(pid);
  if (id == 0) return {};
  return {std::string(host), id};
}

int RemoveStaleTemporaries(const std::string& dir) {
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = readdir(d)) {
    const std::string name = entry->d_name;
    if (name.empty() || name.front() != '.') continue;
    const TemporaryWriter writer = WriterOfTemporary(name);
    if (writer.pid == 0 || writer.host != TemporaryHostName() || ProcessRuns(writer.pid)) continue;
    const std::string path = dir + "/" + name;
    if (IsPlainFile(path) && unlink(path.c_str()) == 0) ++removed;
  }
  closedir(d);
  return removed;
}

}  // namespace plat
