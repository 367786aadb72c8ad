/*
 * Turns DOS-style names into host paths and carries out file and directory operations on them.
 * HostPath is the way in: it refuses unusable names, turns backslashes into slashes, replaces a
 * drive letter by its directory and then matches the components against what is on disk. The
 * operations resolve their names through it first and report host failures as RuntimeError, while
 * the yes/no queries and RemoveFileIfExists swallow that error. Nothing is cached, so the same
 * name can resolve differently once the directory contents, the current directory or the drive
 * settings change.
 */
#include "platform/dosname.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/errors.h"

namespace plat {

namespace {

// Every drive stands for the host root unless RUX_DRIVE_<letter> names
// another directory.
constexpr const char* kDefaultDriveDirectory = "/";

char UpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// lstat does not follow links, so a symbolic link whose target is gone still counts as an existing
// entry.
bool EntryExists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// With wantDirectory false, anything that is not a directory passes, devices and pipes included.
// Links are followed.
bool StatIs(const std::string& path, bool wantDirectory) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) == wantDirectory;
}

std::string DriveDirectory(char letter) {
  const std::string setting = std::string("RUX_DRIVE_") + UpperAscii(letter);
  const char* value = std::getenv(setting.c_str());
  // An empty setting counts as unset, so the result is never empty and WithDriveReplaced may call
  // back() on it.
  return value && *value ? value : kDefaultDriveDirectory;
}

// "C:\DATA\X" -> "<drive directory>/DATA/X"; anything else as it is.
std::string WithDriveReplaced(const std::string& path) {
  if (path.size() < 2 || !IsAsciiLetter(path[0]) || path[1] != ':') return path;
  std::string root = DriveDirectory(path[0]);
  std::string rest = path.substr(2);
  if (root.back() != '/') root += '/';
  // Leading slashes are dropped because root already ends in one. With drive C set to "/srv", both
  // "C:/DATA" and "C:DATA" give "/srv/DATA".
  const size_t first = rest.find_first_not_of('/');
  return first == std::string::npos ? root : root + rest.substr(first);
}

std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    // Empty parts are skipped: "/a//b/" gives "a" and "b". ResolveComponents puts the leading and
    // trailing slash back itself.
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

// The entry of `directory` that matches `name` without regard to case, the
// first in sorted order when several do; "" when none does.
std::string EntryIgnoringCase(const std::string& directory, const std::string& name) {
  DIR* dir = opendir(directory.c_str());
  // A directory that cannot be read looks the same as one without a match.
  if (!dir) return "";
  std::string best;
  while (const dirent* entry = readdir(dir)) {
    const std::string candidate = entry->d_name;
    // readdir promises no order, so the smallest name in byte order is kept to make the choice
    // repeatable: of "Data" and "DATA", "DATA" wins.
    if (SameNameIgnoringCase(candidate, name) && (best.empty() || candidate < best))
      best = candidate;
  }
  closedir(dir);
  return best;
}

std::string JoinPath(const std::string& base, const std::string& name) {
  if (base.empty()) return name;
  return base.back() == '/' ? base + name : base + "/" + name;
}

// Matches each component against the existing entries; once one does not
// exist, the rest cannot either and keep their spelling.
std::string ResolveComponents(const std::string& path) {
  // Reads path[0], so path must not be empty; HostPath sees to that.
  std::string resolved = path[0] == '/' ? "/" : "";
  bool matching = true;
  for (const std::string& part : Components(path)) {
    std::string name = part;
    if (matching && part != "." && part != "..") {
      const std::string exact = JoinPath(resolved, part);
      // The exact spelling is tried first, which also saves reading the directory in the common
      // case.
      if (!EntryExists(exact)) {
        const std::string found = EntryIgnoringCase(resolved.empty() ? "." : resolved, part);
        if (found.empty())
          matching = false;
        else
          name = found;
      }
    }
    resolved = JoinPath(resolved, name);
  }
  if (path.back() == '/' && !resolved.empty() && resolved.back() != '/') resolved += '/';
  return resolved.empty() ? "." : resolved;
}

}  // namespace

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return UpperAscii(x) == UpperAscii(y);
         });
}

std::string HostPath(const std::string& dosName) {
  // A NUL inside the name would cut it short in the C calls and make them act on another file.
  if (dosName.empty() || dosName.find('\0') != std::string::npos)
    throw RuntimeError(kBadFileName, "\"" + dosName + "\"");
  std::string path = dosName;
  std::replace(path.begin(), path.end(), '\\', '/');
  // The backslashes must be gone by now, as the drive and component steps know only "/" as a
  // separator.
  return ResolveComponents(WithDriveReplaced(path));
}

bool FileExists(const std::string& dosName) {
  try {
    return StatIs(HostPath(dosName), false);
  } catch (const RuntimeError&) {
    return false;
  }
}

bool DirectoryExists(const std::string& dosName) {
  try {
    return StatIs(HostPath(dosName), true);
  } catch (const RuntimeError&) {
    return false;
  }
}

void RemoveFile(const std::string& dosName) {
  const std::string path = HostPath(dosName);
  if (unlink(path.c_str()) != 0) ThrowPathError(errno, path);
}

void RemoveFileIfExists(const std::string& dosName) {
  try {
    const std::string path = HostPath(dosName);
    if (StatIs(path, false)) unlink(path.c_str());
  } catch (const RuntimeError&) {
  }
}

void RenameFile(const std::string& from, const std::string& to) {
  const std::string source = HostPath(from);
  struct stat src {};
  // The source is checked before the target, so a missing source is reported even when the target
  // exists.
  if (lstat(source.c_str(), &src) != 0) ThrowPathError(errno, source);
  const std::string target = HostPath(to);
  struct stat dst {};
  // rename would silently replace an existing target, so one is looked for first.
  if (lstat(target.c_str(), &dst) == 0) {
    // Names differing only in case are the same file here, as on the PC.
    if (src.st_dev == dst.st_dev && src.st_ino == dst.st_ino) return;
    throw RuntimeError(kFileAlreadyExists, target);
  }
  if (rename(source.c_str(), target.c_str()) != 0) ThrowPathError(errno, target);
}

void MakeDirectory(const std::string& dosName) {
  const std::string path = HostPath(dosName);
  if (mkdir(path.c_str(), 0777) != 0) ThrowPathError(errno, path);
}

void ChangeDirectory(const std::string& dosName) {
  const std::string path = HostPath(dosName);
  if (chdir(path.c_str()) == 0) return;
  // errno is saved at once, before later calls can change it.
  const int err = errno;
  // ThrowPathError would report a missing last component as 53 when its parent exists; here it has
  // to be 76.
  if (err == ENOENT) throw RuntimeError(kPathNotFound, path);
  ThrowPathError(err, path);
}

std::string CurrentDirectory() {
  std::vector<char> buffer(256);
  while (!getcwd(buffer.data(), buffer.size())) {
    // ERANGE means only that the buffer is too small, so it doubles from 256 to 512 and on; other
    // errors are thrown.
    if (errno != ERANGE) ThrowErrno(errno, "current directory");
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

}  // namespace plat
