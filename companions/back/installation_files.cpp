// The files a backup takes: the installation directory's own files (the
// configuration, users, logs) and every data directory of MASTER.CFG.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "companions/back/back.h"
#include "platform/dosname.h"
#include "platform/errors.h"

namespace back {

namespace {

namespace fs = std::filesystem;

// The same directory reached by two spellings counts once.
std::string Identity(const fs::path& dir) {
  std::error_code ec;
  const fs::path real = fs::canonical(dir, ec);
  return ec ? fs::absolute(dir).lexically_normal().string() : real.string();
}

// Archives and the temporary files of one being written.
bool IsBackupWork(const std::string& name) {
  return IsArchiveName(name) ||
         (name.size() > 1 && name[0] == '.' && name.find(".TGZ.") != std::string::npos);
}

// Regular files only, the transient ones left out, in name order so archives list alike every time.
void AddDirectory(const fs::path& dir, const std::string& archiveDir, bool isBackupDir,
                  std::vector<SourceFile>& out) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) throw plat::RuntimeError(plat::kPathNotFound, dir.string());
  std::vector<SourceFile> found;
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
    const std::string name = e.path().filename().string();
    if (!e.is_regular_file(ec) || (isBackupDir && IsBackupWork(name))) continue;
    const std::string archivePath = archiveDir.empty() ? name : archiveDir + "/" + name;
    if (IsTransientFile(archivePath)) continue;
    found.push_back({e.path().string(), archivePath});
  }
  if (ec) throw plat::RuntimeError(plat::kPathFileAccessError, dir.string());
  std::sort(found.begin(), found.end(),
            [](const SourceFile& a, const SourceFile& b) { return a.archivePath < b.archivePath; });
  out.insert(out.end(), found.begin(), found.end());
}

}  // namespace

std::string ArchiveDirectoryOf(const std::string& hostDir) {
  fs::path p = fs::path(hostDir).lexically_normal();
  std::string text = p.string();
  while (!text.empty() && text.back() == '/') text.pop_back();
  if (text == ".") return "";
  // A directory outside the installation goes by its absolute path.
  if (!p.is_absolute() && text.rfind("..", 0) == 0) {
    text = fs::absolute(p).lexically_normal().string();
    while (!text.empty() && text.back() == '/') text.pop_back();
    return "ROOT" + text;
  }
  if (p.is_absolute()) return "ROOT" + text;
  return text;
}

std::vector<SourceFile> InstallationFiles(const common::MasterConfig& cfg,
                                          const std::string& backupHostDir,
                                          MissingDirectory missing) {
  std::vector<SourceFile> files;
  std::set<std::string> seen;
  const std::string backupDir = backupHostDir.empty() ? "" : Identity(backupHostDir);
  auto add = [&](const std::string& hostDir) {
    const fs::path dir = hostDir.empty() ? fs::path(".") : fs::path(hostDir);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
      if (missing == MissingDirectory::Skip) return;
      throw plat::RuntimeError(plat::kPathNotFound, hostDir);
    }
    const std::string id = Identity(dir);
    if (!seen.insert(id).second) return;
    AddDirectory(dir, ArchiveDirectoryOf(dir.string()), id == backupDir, files);
  };
  add("");
  for (int entry = common::kDirManufact; entry <= common::kDirValve; ++entry) {
    const std::string dos = cfg[entry];
    add(dos.empty() ? "" : plat::HostPath(dos));
  }
  return files;
}

}  // namespace back
