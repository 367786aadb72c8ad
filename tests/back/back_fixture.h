// A small installation for the backup program: configuration and logs in
// the test's directory, data files in DATA\, the backup directory BACKUP\.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/layouts.h"
#include "companions/back/back.h"
#include "tests/main/rux_scenario.h"
#include "tests/support/file_tree.h"

namespace back_test {

namespace fs = std::filesystem;
using namespace rux_test;
using testing_support::ErrorOf;

using testing_support::Tree;
using testing_support::TreeOf;

inline std::vector<std::string> NamesOf(const Tree& tree) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : tree) names.push_back(name);
  return names;
}

class BackScenario : public RuxScenario {
 protected:
  BackScenario() {
    Install();
    WriteBackupCfg({"01-04-1995", "7", "BACKUP\\", ""});
    WriteFile("USER.DAT", std::string("ANN            SECRET         52") + std::string(3, '\0'));
    WriteFile("WORK.CFG", CrLf({"12", "", "", "Y"}));
    WriteFile("LABOR.LST", CrLf({"ANN,21.50", "BOB,19.00"}));
    WriteFile("USER.LOG", CrLf({"ANN Entered System At 07:00:00 On 01-05-1995 Level = 4"}));
    WriteFile("DATA/PARTS.LST",
              PartRecord("P-100", "BEARING 6205") + PartRecord("P-200", "V-BELT"));
    WriteFile("DATA/P-101.HST", std::string(162, 'x') + std::string(162, '\0'));
    WriteFile("DATA/2026.TRS", CrLf({"P-100         U             4"}));
  }
  static std::string PartRecord(const std::string& number, const std::string& description) {
    common::Record r(common::kPartLayout);
    r.set(1, "F");
    r.set(2, number);
    r.set(3, description);
    return r.bytes();
  }
  void WriteBackupCfg(const std::vector<std::string>& lines) {
    WriteFile("BACKUP.CFG", CrLf(lines));
  }
  // The installation as a backup sees it (the backup and restore
  // directories left out).
  Tree Installation() { return TreeOf(dir.path(), {"BACKUP", "RESTORE", "ELSEWHERE"}); }
  std::vector<back::ArchiveInfo> Archives() { return back::ListArchives("BACKUP"); }
  // Everything in the backup directory, hidden work files included.
  std::vector<std::string> BackupDirectory() {
    std::vector<std::string> names;
    if (!fs::exists("BACKUP")) return names;
    for (const auto& e : fs::directory_iterator("BACKUP")) names.push_back(e.path().filename());
    return names;
  }
  void SetLevel(const std::string& levelText) {
    const std::string backupCfg = ReadFile("BACKUP.CFG");
    Install({.security = "Y"});
    WriteFile("BACKUP.CFG", backupCfg);
    WriteFile("USER.TMP", CrLf({levelText, "ANN"}));
  }
  int Run() { return back::RunBack(); }
  // From the main screen: F1, then title t item i.
  void Menu(int title, int item) { Choose(title, item); }
};

}  // namespace back_test
