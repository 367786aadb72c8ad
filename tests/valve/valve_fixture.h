// A small valve installation in the test's directory, built from field
// values, and key scripts that drive the valve program.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/layouts.h"
#include "common/numbers.h"
#include "platform/dosname.h"
#include "platform/keys.h"
#include "platform/recordfile.h"
#include "platform/textfile.h"
#include "tests/support/harness.h"
#include "tests/support/master_cfg.h"
#include "tests/support/record_list.h"
#include "valve/valve.h"

namespace valve_test {

using testing_support::CrLf;
using testing_support::ReadFile;
using testing_support::WriteFile;
using namespace testing_support::keys;

// One VALVE.LST record by its values; an empty number with status "T" is
// a free slot.
struct Valve {
  std::string number;
  std::string description = "";
  char status = 'F';
  std::string serial = "";
  std::string manufacturer = "";
};
inline Valve FreeSlot() {
  return {"", "", 'T'};
}

struct Installation {
  std::string valveCapacity = "50";
  std::string security = "N";
  std::string levelText = "4";  // USER.TMP line 1 when security is on
  std::string usersLog = "Y";
};

inline const char* kData = "DATA/";

// The text of VALVENUM.JRN naming a number change: the slot, the two
// numbers and the record as saved, in hexadecimal.
inline std::string NumberJournalText(long slot, const std::string& oldNumber,
                                     const std::string& newNumber, const std::string& record) {
  static const char* digits = "0123456789ABCDEF";
  std::string hex;
  for (unsigned char c : record) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return CrLf({std::to_string(slot), oldNumber, newNumber, hex});
}

class ValveScenario : public testing_support::ScenarioTest {
 public:
  void Install(const Installation& inst = {}) {
    testing_support::MasterCfg cfg;
    cfg.capacities[common::kCapValve] = inst.valveCapacity;
    cfg.usersLog = inst.usersLog;
    cfg.security = inst.security;
    testing_support::InstallMasterCfg(cfg);
    if (inst.security != "N") WriteFile("USER.TMP", CrLf({inst.levelText, "TESTER"}));
  }

  static common::Record ValveRecord(const Valve& v) {
    common::Record r(common::kValveLayout);
    r.bytes()[0] = v.status;
    r.set(valve::kValveNumber, v.number);
    r.set(valve::kValveDesc1, v.description);
    r.set(valve::kValveSerial, v.serial);
    r.set(valve::kValveManufacturer, v.manufacturer);
    if (v.status == 'F') {
      r.set(valve::kValveType, "GATE");
      r.set(valve::kValveLocation, "PUMP ROOM");
    }
    return r;
  }
  void WriteValves(const std::vector<Valve>& valves) {
    plat::RecordFile f;
    plat::RemoveFileIfExists("DATA\\VALVE.LST");
    f.open("DATA\\VALVE.LST", common::kValveLayout.length);
    long n = 0;
    for (const Valve& v : valves) ValveRecord(v).write(f, ++n);
  }
  // Valves numbered V01.. in record order, the given records free.
  static std::vector<Valve> Numbered(int count, const std::vector<int>& freeRecords = {}) {
    std::vector<Valve> list;
    for (int n = 1; n <= count; ++n) {
      bool free = false;
      for (int f : freeRecords) free |= f == n;
      char number[16];
      std::snprintf(number, sizeof number, "V%02d", n);
      list.push_back(free ? FreeSlot() : Valve{number, std::string("VALVE ") + number});
    }
    return list;
  }
  std::vector<common::Record> Valves() {
    return RecordsOf("DATA\\VALVE.LST", common::kValveLayout);
  }
  common::Record ValveAt(long n) { return Valves().at(n - 1); }

  // Task records naming valve numbers (field 2); status "F".
  void WriteTasks(const std::string& file, const common::Layout& layout,
                  const std::vector<std::string>& numbers) {
    plat::RecordFile f;
    plat::RemoveFileIfExists(std::string("DATA\\") + file);
    f.open(std::string("DATA\\") + file, layout.length);
    long n = 0;
    for (const std::string& number : numbers) {
      common::Record r(layout);
      r.bytes()[0] = 'F';
      r.set(2, number);
      r.set(3, "TASK FOR " + number);
      r.write(f, ++n);
    }
  }
  std::vector<std::string> TaskNumbers(const std::string& file, const common::Layout& layout) {
    std::vector<std::string> out;
    for (const common::Record& r : RecordsOf(std::string("DATA\\") + file, layout))
      out.push_back(common::TrimRight(r.get(2)));
    return out;
  }

  struct Company {
    std::string id, name;
    char status = 'F';
  };
  void WriteCompanies(const std::string& file, const std::vector<Company>& list) {
    plat::RecordFile f;
    f.open(std::string("DATA\\") + file, common::kCompanyLayout.length);
    long n = 0;
    for (const Company& c : list) {
      common::Record r(common::kCompanyLayout);
      r.bytes()[0] = c.status;
      r.set(2, c.id);
      r.set(3, c.name);
      r.write(f, ++n);
    }
  }

  static std::vector<common::Record> RecordsOf(const std::string& dosName,
                                               const common::Layout& layout) {
    return testing_support::RecordsOf(dosName, layout);
  }

  void Key(const plat::KeyString& k) { console.pushKey(k); }
  void Keys(const std::vector<plat::KeyString>& ks) {
    for (const auto& k : ks) Key(k);
  }
  void Type(const std::string& plain) { console.pushKeys(plain); }
  void Then(std::function<void()> f) { console.pushAction(std::move(f)); }
  // From the form: open the menu and choose title t, item i.
  void Choose(int title, int item) {
    Key(kF1);
    for (int t = 1; t < title; ++t) Key(kRight);
    Key(kEnter);
    for (int i = 1; i < item; ++i) Key(kDown);
    Key(kEnter);
  }
  // Moves the highlight down from field 2 to `field`, then Enter.
  void EditField(int field, const std::string& typed, const plat::KeyString& end = kEnter) {
    for (int f = valve::kFirstFormField; f < field; ++f) Key(kDown);
    Key(kEnter);
    Key(kCtrlEnd);  // the editor's clear to the end of the field
    Type(typed);
    Key(end);
    for (int f = valve::kFirstFormField; f < field; ++f) Key(kUp);
  }

  // The keys of an Add after Ctrl-A: the typed text of each field, Esc for
  // the others.  A manufacturer or vendor that is not found gives a
  // message box, which takes one key.
  void AddKeys(const std::map<int, std::string>& typed, bool companiesFound = false) {
    for (int f = valve::kFirstFormField; f <= valve::kLastFormField; ++f) {
      const auto it = typed.find(f);
      if (it == typed.end()) {
        Key(kEsc);
      } else {
        Type(it->second);
        Key(kEnter);
      }
      if ((f == valve::kValveManufacturer || f == valve::kValveVendor) && !companiesFound) Key("x");
    }
  }

  int Run() { return valve::RunValve(); }

  // The value shown for a field on the form.
  std::string Shown(int field) {
    return common::TrimRight(console.text(valve::FieldRow(field), valve::kValueColumn,
                                          common::kValveLayout.widths[field - 1]));
  }
  std::vector<std::string> UserLog() {
    if (!plat::FileExists("USER.LOG")) return {};
    return plat::ReadTextLines("USER.LOG");
  }
  std::vector<std::string> NumberList() { return plat::ReadTextLines("DATA\\VALVE.HST"); }
  int Clicks() const {
    int n = 0;
    for (const std::string& e : speaker.events)
      if (e.rfind("tone 4000", 0) == 0) ++n;
    return n;
  }
};

}  // namespace valve_test
