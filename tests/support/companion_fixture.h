// A small installation for the companion programs' scenario tests:
// MASTER.CFG with every data directory "DATA\", records built from field
// values, and the printed lines read back.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/layouts.h"
#include "platform/recordfile.h"
#include "tests/support/harness.h"
#include "tests/support/master_cfg.h"

namespace testing_support {

struct CompanionInstall {
  std::string plantName = "ACME WIDGET CO.";
  std::string capacity = "50";
  std::string usersLog = "Y";
  std::string security = "N";
};

// A record of `layout` with status `status` and the given fields.
inline common::Record MakeRecord(const common::Layout& layout, char status,
                                 const std::map<int, std::string>& fields) {
  common::Record r(layout);
  r.set(1, std::string(1, status));
  for (const auto& [field, text] : fields) r.set(field, text);
  return r;
}

class CompanionScenario : public ScenarioTest {
 protected:
  void Install(const CompanionInstall& inst = {}) {
    MasterCfg cfg;
    cfg.plantName = inst.plantName;
    for (int e = 16; e <= 23; ++e) cfg.capacities[e] = inst.capacity;
    cfg.usersLog = inst.usersLog;
    cfg.security = inst.security;
    InstallMasterCfg(cfg);
  }
  void SetLevel(const std::string& levelText) {
    WriteFile("USER.TMP", CrLf({levelText, "TESTER"}));
  }

  static void WriteRecords(const std::string& dosName, const std::vector<common::Record>& records) {
    plat::RecordFile f;
    f.open(dosName, records.empty() ? 1 : records.front().layout().length);
    long n = 0;
    for (const common::Record& r : records) r.write(f, ++n);
  }
  static common::Record ReadRecord(const std::string& dosName, const common::Layout& layout,
                                   long n) {
    plat::RecordFile f;
    f.open(dosName, layout.length);
    common::Record r(layout);
    r.read(f, n);
    return r;
  }

  void Key(const plat::KeyString& k) { console.pushKey(k); }
  void Keys(const std::string& plain) { console.pushKeys(plain); }
  void Then(std::function<void()> f) { console.pushAction(std::move(f)); }

  // From the main screen: open the menu and choose title t, item i.
  void Choose(int title, int item) {
    Key(keys::kF1);
    for (int t = 1; t < title; ++t) Key(keys::kRight);
    Key(keys::kEnter);
    for (int i = 1; i < item; ++i) Key(keys::kDown);
    Key(keys::kEnter);
  }

  // Every printed line, CR LF removed.
  std::vector<std::string> Printed() const {
    std::vector<std::string> lines;
    const std::string& out = printer.output;
    size_t start = 0;
    for (size_t end; (end = out.find("\r\n", start)) != std::string::npos; start = end + 2)
      lines.push_back(out.substr(start, end - start));
    return lines;
  }
  static std::string LinesOf(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
  }
};

}  // namespace testing_support
