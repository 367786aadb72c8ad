// The MASTER.CFG of a small test installation, every data directory
// "DATA\", from the few entries the tests vary.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace testing_support {

struct MasterCfg {
  std::string plantName = "Test Plant";
  std::map<int, std::string> capacities = {};  // by entry (16-23); the others hold "50"
  std::string password = "";
  std::string backups = "0";
  std::string usersLog = "Y";
  std::string security = "N";
};

// The 35 lines: plant address, directories, capacities, password, backups,
// colours, users' log and security.
inline std::vector<std::string> MasterCfgLines(const MasterCfg& c) {
  std::vector<std::string> lines = {c.plantName, "1 Mill Road",    "Milltown",  "OH",
                                    "44000",     "(330) 555-0100", "A. Manager"};
  for (int e = 8; e <= 15; ++e) lines.push_back("DATA\\");
  for (int e = 16; e <= 23; ++e) lines.push_back(c.capacities.count(e) ? c.capacities.at(e) : "50");
  lines.insert(lines.end(), {c.password, c.backups, "1", "15", "15", "15", "14", "15", "14", "4"});
  lines.push_back(c.usersLog);
  lines.push_back(c.security);
  return lines;
}

// MASTER.CFG (CR LF lines) and the data directory in `dir`.
inline void InstallMasterCfg(const MasterCfg& c, const std::filesystem::path& dir = ".") {
  std::filesystem::create_directories(dir / "DATA");
  std::ofstream out(dir / "MASTER.CFG", std::ios::binary);
  for (const std::string& line : MasterCfgLines(c)) out << line << "\r\n";
}

}  // namespace testing_support
