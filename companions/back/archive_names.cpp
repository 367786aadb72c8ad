// Archive names carry the date and time of the backup, so they sort by
// age and never collide with an older one.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "companions/back/back.h"
#include "platform/clock.h"

namespace back {

namespace {
// Makes, recognises and lists archive names of one fixed shape. ListArchives relies on
// IsArchiveName to pick out the files, so a change to the pattern in ArchiveNameNow has to be made
// there too.
constexpr const char* kPrefix = "RUX-";
constexpr const char* kSuffix = ".TGZ";
// "RUX-" + yyyymmdd + "-" + hhmmss + ".TGZ"
constexpr size_t kNameLength = 4 + 8 + 1 + 6 + 4;
}  // namespace

std::string ArchiveNameNow() {
  plat::Clock& c = plat::clock();
  const long secs = static_cast<long>(c.seconds());
  char name[32];
  // The remainders hold each field to its width: 51907 seconds give "142507".
  std::snprintf(name, sizeof name, "%s%04d%02d%02d-%02ld%02ld%02ld%s", kPrefix, c.year() % 10000,
                c.month() % 100, c.day() % 100, secs / 3600 % 100, secs / 60 % 60, secs % 60,
                kSuffix);
  return name;
}

bool IsArchiveName(const std::string& name) {
  if (name.size() != kNameLength || name.rfind(kPrefix, 0) != 0) return false;
  if (name.compare(name.size() - 4, 4, kSuffix) != 0) return false;
  // Positions 4 to 18 are the date and time, with the dash at 12.
  for (size_t i = 4; i < 19; ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(name[i])) != 0;
    if (i == 12 ? name[i] != '-' : !digit) return false;
  }
  return true;
}

std::vector<ArchiveInfo> ListArchives(const std::string& backupHostDir) {
  std::vector<ArchiveInfo> found;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(backupHostDir, ec)) {
    const std::string name = e.path().filename().string();
    // The error code argument keeps a file that vanishes meanwhile from throwing.
    if (IsArchiveName(name) && e.is_regular_file(ec)) found.push_back({name, e.file_size(ec)});
  }
  // Zero-padded fields from year down to second make descending text order newest first.
  std::sort(found.begin(), found.end(),
            [](const ArchiveInfo& a, const ArchiveInfo& b) { return a.name > b.name; });
  return found;
}

}  // namespace back
