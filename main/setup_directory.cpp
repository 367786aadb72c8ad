// The directory check of the data paths screen: a missing data directory
// is offered for creation before its entry is used.
#include <string>

#include "main/setup.h"
#include "platform/dosname.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace rux {

namespace {

// Asks in its own box over the screen; the screen is given back as it was.
bool UserWantsItCreated() {
  plat::ScreenImage saved;
  ui::SaveScreen(saved);
  ui::DrawWindow(15, 20, 5, 40, kSetupFrameAttr, 2, 4, "Directory Create Menu", 2);
  ui::PrintAt("Directory Does Not Exist.  Create?", 17, 23, kSetupKeyAttr);
  const plat::KeyString key = ui::WaitKey();
  ui::RestoreScreen(saved);
  return key == "Y" || key == "y";
}

}  // namespace

std::string DirectoryWithoutBackslash(const std::string& directory) {
  if (!directory.empty() && (directory.back() == '\\' || directory.back() == '/'))
    return directory.substr(0, directory.size() - 1);
  return directory;
}

// The check asks the file system directly instead of changing into the
// directory and back, so the program's current directory (where
// MASTER.CFG lives) can never be left behind.  Something other than a
// directory under that name is not "missing": it is left for the file
// opens to report.
bool CheckDirectory(const std::string& directory) {
  const std::string path = DirectoryWithoutBackslash(directory);
  // The root of a drive ("C:\") and the current directory always exist.
  if (path.empty() || path.back() == ':') return true;
  if (plat::DirectoryExists(path) || plat::FileExists(path)) return true;
  if (!UserWantsItCreated()) return false;
  plat::MakeDirectory(path);
  return true;
}

}  // namespace rux
