// A small installation in the test's directory and key scripts that walk
// the main program's screens.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/layouts.h"
#include "common/numbers.h"
#include "main/rux.h"
#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/recordfile.h"
#include "platform/textfile.h"
#include "tests/support/harness.h"

namespace rux_test {

using testing_support::CrLf;
using testing_support::ReadFile;
using testing_support::WriteFile;
using namespace testing_support::keys;

struct Installation {
  std::string security = "N";
  std::string usersLog = "Y";
  std::string lastBackup = "01-04-1995";  // the fake clock's day before
  std::string backupInterval = "7";
};

struct User {
  std::string name, password, levelCode;
};

class RuxScenario : public testing_support::ScenarioTest {
 protected:
  void Install(const Installation& inst = {}) {
    std::vector<std::string> cfg = {"Test Plant", "1 Mill Road",    "Milltown",  "OH",
                                    "44000",      "(330) 555-0100", "A. Manager"};
    for (int e = 8; e <= 15; ++e) cfg.push_back("DATA\\");
    for (int e = 16; e <= 23; ++e) cfg.push_back("50");
    cfg.insert(cfg.end(), {"", "0", "1", "15", "15", "15", "14", "15", "14", "4"});
    cfg.push_back(inst.usersLog);
    cfg.push_back(inst.security);
    WriteFile("MASTER.CFG", CrLf(cfg));
    std::filesystem::create_directories("DATA");
    WriteBackup(inst.lastBackup, inst.backupInterval);
  }
  void WriteBackup(const std::string& date, const std::string& interval) {
    WriteFile("BACKUP.CFG", CrLf({date, interval, "A:\\", "DATA\\"}));
  }
  // Users in record order; an empty name leaves a blank (free) record.
  void WriteUsers(const std::vector<User>& users) {
    plat::RecordFile f;
    f.open("USER.DAT", common::kUserLayout.length);
    long n = 0;
    for (const User& u : users) {
      common::Record rec(common::kUserLayout);
      rec.set(1, u.name);
      rec.set(2, u.password);
      rec.set(3, u.levelCode);
      rec.write(f, ++n);
    }
  }
  std::vector<std::string> UserRecords() {
    return testing_support::RecordsOf("USER.DAT", common::kUserLayout.length);
  }

  void Key(const plat::KeyString& k) { console.pushKey(k); }
  void Keys(const std::string& plain) { console.pushKeys(plain); }
  void Then(std::function<void()> f) { console.pushAction(std::move(f)); }
  // From the main screen: open the menu and choose title t, item i.
  void Choose(int title, int item) {
    Key(kF1);
    MenuKeys(title, item);
  }
  void ChooseExit() { Choose(8, 1); }
  // Inside the menu already (MainMenu called directly).
  void MenuKeys(int title, int item) {
    for (int t = 1; t < title; ++t) Key(kRight);
    Key(kEnter);
    for (int i = 1; i < item; ++i) Key(kDown);
    Key(kEnter);
  }
  // A session state as the start-up leaves it, for screens run alone.
  rux::RuxState Session(int level, const std::string& user = "") {
    rux::RuxState s;
    common::LoadMasterConfig(s.cfg);
    s.level = level;
    s.levelText = std::to_string(level);
    s.userName = user;
    return s;
  }

  int Run() { return rux::RunRux(); }

  std::vector<std::string> UserLog() {
    if (!plat::FileExists("USER.LOG")) return {};
    return plat::ReadTextLines("USER.LOG");
  }
  int Clicks() const {
    int n = 0;
    for (const std::string& e : speaker.events)
      if (e.rfind("tone 4000", 0) == 0) ++n;
    return n;
  }
  bool Played(const std::string& prefix) const {
    for (const std::string& e : speaker.events)
      if (e.rfind(prefix, 0) == 0) return true;
    return false;
  }
};

}  // namespace rux_test
