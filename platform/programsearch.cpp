// Finding the program a command line names, as the interpreter did: the
// name without regard to case, an ".EXE", ".COM" or ".BAT" ending allowed.
// The directory of this executable is searched first (the suite's own
// programs lie together), then each PATH directory.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/command.h"
#include "platform/dosname.h"

namespace plat {

namespace {

constexpr std::array<std::string_view, 3> kProgramEndings = {".EXE", ".COM", ".BAT"};

std::string WithoutProgramEnding(const std::string& name) {
  for (auto ending : kProgramEndings) {
    if (name.size() > ending.size() &&
        SameNameIgnoringCase(std::string_view(name).substr(name.size() - ending.size()), ending)) {
      return name.substr(0, name.size() - ending.size());
    }
  }
  return name;
}

std::string OwnDirectory() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? "" : exe.parent_path().string();
}

std::vector<std::string> SearchDirectories() {
  std::vector<std::string> dirs;
  if (auto own = OwnDirectory(); !own.empty()) dirs.push_back(own);
  const char* path = getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    size_t colon = rest.find(':');
    std::string_view dir = rest.substr(0, colon);
    // An empty entry would mean the current directory, where data files
    // and not programs belong.
    if (!dir.empty()) dirs.emplace_back(dir);
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return dirs;
}

// The exact spelling first, then any spelling that differs only in case
// (the first in name order, so the choice does not depend on the disk).
std::string FindInDirectory(const std::string& dir, const std::string& name) {
  if (std::string exact = dir + "/" + name; IsProgramFile(exact)) return exact;
  DIR* d = opendir(dir.c_str());
  if (!d) return "";
  std::vector<std::string> matches;
  while (dirent* e = readdir(d)) {
    if (SameNameIgnoringCase(e->d_name, name)) matches.emplace_back(e->d_name);
  }
  closedir(d);
  std::sort(matches.begin(), matches.end());
  for (const auto& m : matches) {
    if (std::string p = dir + "/" + m; IsProgramFile(p)) return p;
  }
  return "";
}

}  // namespace

bool IsProgramFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

std::string FindProgram(const std::string& name) {
  if (name.empty() || name.find_first_of("/\\:") != std::string::npos) return "";
  if (name == "." || name == "..") return "";
  std::string bare = WithoutProgramEnding(name);
  for (const auto& dir : SearchDirectories()) {
    if (auto p = FindInDirectory(dir, bare); !p.empty()) return p;
    if (bare != name) {
      if (auto p = FindInDirectory(dir, name); !p.empty()) return p;
    }
  }
  return "";
}

}  // namespace plat
