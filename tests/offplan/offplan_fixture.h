// A small installation for the unscheduled-task program in the test's
// directory: MASTER.CFG, WORK.CFG, the data directory, and records built
// from field values.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/config.h"
#include "common/layouts.h"
#include "common/numbers.h"
#include "offplan/offplan.h"
#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/recordfile.h"
#include "platform/textfile.h"
#include "tests/support/harness.h"
#include "tests/support/master_cfg.h"
#include "tests/support/record_list.h"

namespace offplan_test {

using testing_support::CrLf;
using testing_support::ReadFile;
using testing_support::WriteFile;
using namespace testing_support::keys;

// Readable ctest names for parameterised cases that carry a `name`.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

struct Installation {
  std::string taskCapacity = "50";
  std::string security = "N";
  std::string usersLog = "Y";
  std::string hardCopy = "N";
};

// A task record from field values; unnamed part lines are unused.
struct Task {
  std::string number;
  std::string task1 = "";
  std::string task2 = "";
  std::string task3 = "";
  std::string date = "";
  std::string meter = "";
  std::string times = "";
  std::string priority = "";
  std::string hours = "";
  std::vector<std::pair<std::string, std::string>> parts = {};  // line, estimated quantity
  std::string lastBy = "";
  std::string description = "";
  char status = 'F';
};

struct Item {  // an equipment item, a valve or a part
  char status;
  std::string number;
  std::string description;
  std::string meter = "";
};

class OffplanScenario : public testing_support::ScenarioTest {
 protected:
  void Install(const Installation& inst = {}) {
    testing_support::MasterCfg cfg;
    cfg.capacities[common::kCapOffplan] = inst.taskCapacity;
    cfg.password = "SECRET";
    cfg.usersLog = inst.usersLog;
    cfg.security = inst.security;
    testing_support::InstallMasterCfg(cfg);
    WriteFile("WORK.CFG", CrLf({"1", "0", "0", inst.hardCopy, "01-05-1995"}));
  }
  // Changes one entry of the MASTER.CFG written by Install.  Public, so a
  // table of cases can damage an installation through it.
 public:
  void SetEntry(int entry, const std::string& text) {
    std::vector<std::string> lines = plat::ReadTextLines("MASTER.CFG");
    lines.at(entry - 1) = text;
    WriteFile("MASTER.CFG", CrLf(lines));
  }
  void WriteSession(const std::string& level) { WriteFile("USER.TMP", CrLf({level, "TESTER"})); }

 protected:
  static common::Record TaskRecord(const Task& t) {
    common::Record r(common::kUnscheduledTaskLayout);
    r.bytes()[0] = t.status;
    const std::vector<std::pair<int, std::string>> fields = {
        {offplan::kTaskNumber, t.number},
        {offplan::kTask1, t.task1},
        {offplan::kTask2, t.task2},
        {offplan::kTask3, t.task3},
        {offplan::kDateLastDone, t.date},
        {offplan::kMeterReading, t.meter},
        {offplan::kTimesPerYear, t.times},
        {offplan::kPriority, t.priority},
        {offplan::kManHours, t.hours},
        {offplan::kLastDoneBy, t.lastBy},
        {offplan::kDescription, t.description}};
    for (const auto& [field, text] : fields) r.set(field, text);
    for (int k = 1; k <= offplan::kPartLines; ++k) {
      const bool used = k <= static_cast<int>(t.parts.size());
      r.set(offplan::kFirstPartLine + k - 1,
            used ? t.parts[k - 1].first : offplan::kUnusedPartLine);
      r.set(offplan::kFirstQuantity + k - 1, used ? t.parts[k - 1].second : "");
    }
    return r;
  }
  static std::string TaskFile(int mode) {
    return mode == 1 ? "DATA/OFFPLAN.LST" : "DATA/OFFPLAN.VLV";
  }
  void WriteTasks(const std::vector<Task>& tasks, int mode = 1) {
    plat::RemoveFileIfExists(TaskFile(mode));
    plat::RecordFile f;
    f.open(TaskFile(mode), common::kUnscheduledTaskLayout.length);
    long n = 0;
    for (const Task& t : tasks) TaskRecord(t).write(f, ++n);
  }
  // Records "F" (in use, numbered "R<n>"), "T" (free) and "." (zero bytes,
  // never written) from a pattern such as "FT.F".
  void WritePattern(const std::string& pattern, int mode = 1) {
    std::vector<Task> tasks;
    for (size_t i = 0; i < pattern.size(); ++i) {
      Task t{"R" + std::to_string(i + 1)};
      t.status = pattern[i] == '.' ? '\0' : pattern[i];
      if (pattern[i] != 'F') t.number = "";
      tasks.push_back(t);
    }
    WriteTasks(tasks, mode);
    plat::RecordFile f;
    f.open(TaskFile(mode), common::kUnscheduledTaskLayout.length);
    for (size_t i = 0; i < pattern.size(); ++i)
      if (pattern[i] == '.')
        f.write(static_cast<long>(i + 1), std::string(common::kUnscheduledTaskLayout.length, '\0'));
  }
  std::vector<common::Record> Tasks(int mode = 1) {
    return testing_support::RecordsOf(TaskFile(mode), common::kUnscheduledTaskLayout);
  }
  static void WriteItems(const std::string& file, const common::Layout& layout,
                         const std::vector<Item>& items, int meterField = 0) {
    plat::RecordFile f;
    f.open(file, layout.length);
    long n = 0;
    for (const Item& i : items) {
      common::Record r(layout);
      r.bytes()[0] = i.status;
      r.set(2, i.number);
      r.set(3, i.description);
      if (meterField != 0) r.set(meterField, i.meter);
      r.write(f, ++n);
    }
  }
  void WriteEquipment(const std::vector<Item>& items) {
    WriteItems("DATA/EQUIP.LST", common::kEquipmentLayout, items, 18);
  }
  void WriteValves(const std::vector<Item>& items) {
    WriteItems("DATA/VALVE.LST", common::kValveLayout, items);
  }
  void WriteParts(const std::vector<Item>& items) {
    WriteItems("DATA/PARTS.LST", common::kPartLayout, items);
  }

  void Key(const plat::KeyString& k) { console.pushKey(k); }
  void Keys(const std::vector<plat::KeyString>& ks) {
    for (const auto& k : ks) console.pushKey(k);
  }
  void Type(const std::string& plain) { console.pushKeys(plain); }
  void Then(std::function<void()> f) { console.pushAction(std::move(f)); }
  // From the task form: open the menu and choose title t, item i.
  void Choose(int title, int item) {
    Key(kF1);
    for (int t = 1; t < title; ++t) Key(kRight);
    Key(kEnter);
    for (int i = 1; i < item; ++i) Key(kDown);
    Key(kEnter);
  }
  int Run(int mode = 1) { return offplan::RunOffplan(*offplan::ModeFor(std::to_string(mode))); }

  // The number shown on the form's first line (without its description).
  std::string ShownNumber() const {
    const std::string shown = console.text(9, 22, 42);
    return shown.substr(0, shown.find(','));
  }
  // The value column of a form line as shown.
  std::string Shown(int line, int width) const { return console.text(line + 7, 22, width); }
  std::vector<std::string> UserLog() {
    if (!plat::FileExists("USER.LOG")) return {};
    return plat::ReadTextLines("USER.LOG");
  }
  std::vector<std::string> ErrorLog() {
    if (!plat::FileExists("RUXERR.LOG")) return {};
    return plat::ReadTextLines("RUXERR.LOG");
  }
  std::vector<std::string> MasterLines() { return plat::ReadTextLines("MASTER.CFG"); }
};

}  // namespace offplan_test
