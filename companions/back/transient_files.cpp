// The files a backup leaves out and a restore never writes, and the
// journals of changes cut off half way.
#include <algorithm>
#include <string>

#include "common/numbers.h"
#include "common/posting.h"
#include "companions/back/back.h"
#include "platform/replacefile.h"
#include "platform/updatelock.h"

namespace back {

namespace {

constexpr const char* kSessionFile = "USER.TMP";
// Written by the valve program while a changed valve number is carried
// into the other files.
constexpr const char* kValveNumberJournal = "VALVENUM.JRN";

std::string BaseName(const std::string& archivePath) {
  const size_t slash = archivePath.rfind('/');
  return slash == std::string::npos ? archivePath : archivePath.substr(slash + 1);
}

// DOS names are matched without regard to case.
bool SameName(const std::string& a, const char* b) {
  return common::Upper(a) == b;
}

}  // namespace

bool IsTransientFile(const std::string& archivePath) {
  const std::string name = BaseName(archivePath);
  if (plat::WriterOfTemporary(name).pid != 0) return true;
  // The lock and session files live in the installation's own directory.
  const bool top = name.size() == archivePath.size();
  return top && (SameName(name, plat::kUpdateLockFile) || SameName(name, kSessionFile));
}

bool IsJournalFile(const std::string& fileName) {
  const std::string name = BaseName(fileName);
  return SameName(name, common::kPostingJournal) || SameName(name, kValveNumberJournal);
}

}  // namespace back
