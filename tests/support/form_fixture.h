// An installation for the companion record forms, built from field
// values, and key scripts that drive a form.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/layouts.h"
#include "common/numbers.h"
#include "common/record_form.h"
#include "platform/dosname.h"
#include "platform/keys.h"
#include "platform/recordfile.h"
#include "platform/textfile.h"
#include "tests/support/harness.h"

namespace form_test {

using testing_support::CrLf;
using testing_support::ReadFile;
using testing_support::WriteFile;
using namespace testing_support::keys;

struct Installation {
  std::map<int, std::string> capacities;  // entry -> text; others "50"
  std::string security = "N";
  std::string levelText = "4";
  std::string usersLog = "Y";
};

// A record by its field values.
using Fields = std::map<int, std::string>;
struct Row {
  char status;
  Fields fields;
};

class FormScenario : public testing_support::ScenarioTest {
 public:
  // Every key of the script was read: a key left over means the program
  // ended early and the checks behind it never ran.
  void TearDown() override {
    size_t keysLeft = 0;
    for (const auto& step : console.script) keysLeft += step.key.empty() ? 0 : 1;
    EXPECT_EQ(keysLeft, 0u) << "keys left in the script";
  }

  void Install(const Installation& inst = {}) {
    std::vector<std::string> cfg = {"Test Plant", "1 Mill Road",    "Milltown",  "OH",
                                    "44000",      "(330) 555-0100", "A. Manager"};
    for (int e = 8; e <= 15; ++e) cfg.push_back("DATA\\");
    for (int e = 16; e <= 23; ++e) {
      const auto it = inst.capacities.find(e);
      cfg.push_back(it == inst.capacities.end() ? "50" : it->second);
    }
    cfg.insert(cfg.end(), {"", "0", "1", "15", "15", "15", "14", "15", "14", "4"});
    cfg.push_back(inst.usersLog);
    cfg.push_back(inst.security);
    WriteFile("MASTER.CFG", CrLf(cfg));
    std::filesystem::create_directories("DATA");
    if (inst.security != "N") WriteFile("USER.TMP", CrLf({inst.levelText, "TESTER"}));
  }

  static common::Record Make(const common::Layout& layout, char status, const Fields& fields) {
    common::Record r(layout);
    r.bytes()[0] = status;
    for (const auto& [field, text] : fields) r.set(field, text);
    return r;
  }
  void WriteRecords(const std::string& file, const common::Layout& layout,
                    const std::vector<Row>& rows) {
    plat::RemoveFileIfExists(std::string("DATA\\") + file);
    plat::RecordFile f;
    f.open(std::string("DATA\\") + file, layout.length);
    long n = 0;
    for (const Row& row : rows) Make(layout, row.status, row.fields).write(f, ++n);
  }
  static std::vector<common::Record> RecordsOf(const std::string& file,
                                               const common::Layout& layout) {
    std::vector<common::Record> out;
    for (const std::string& bytes :
         testing_support::RecordsOf(std::string("DATA\\") + file, layout.length)) {
      common::Record r(layout);
      r.bytes() = bytes;
      out.push_back(r);
    }
    return out;
  }
  struct Company {
    std::string id, name;
  };
  void WriteCompanies(const std::string& file, const std::vector<Company>& list) {
    std::vector<Row> rows;
    for (const Company& c : list) rows.push_back({'F', {{2, c.id}, {3, c.name}}});
    WriteRecords(file, common::kCompanyLayout, rows);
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
  // Moves the cursor from the first field down `steps` fields.
  void Down(int steps) {
    for (int i = 0; i < steps; ++i) Key(kDown);
  }

  // The keys of an Add: each field of the form's order typed (Enter) or
  // left (Esc); `answers` are keys for the message boxes after a field.
  void AddKeys(const common::FormSpec& spec, const Fields& typed,
               const std::map<int, std::vector<plat::KeyString>>& answers = {},
               const std::vector<int>& preset = {}) {
    for (const common::FormField& field : spec.fields) {
      if (field.rule == common::FieldRule::Status) continue;
      if (std::find(preset.begin(), preset.end(), field.field) != preset.end()) continue;
      const auto it = typed.find(field.field);
      if (it == typed.end()) {
        Key(kEsc);
      } else {
        Type(it->second);
        Key(kEnter);
      }
      const auto a = answers.find(field.field);
      if (a != answers.end()) Keys(a->second);
    }
  }

  // The text shown in a field's place on the form.
  std::string Shown(const common::FormSpec& spec, int field) {
    for (const common::FormField& f : spec.fields)
      if (f.field == field)
        return common::TrimRight(
            console.text(f.row, f.valueColumn, spec.layout->widths[field - 1]));
    return "?";
  }
  std::vector<std::string> UserLog() {
    if (!plat::FileExists("USER.LOG")) return {};
    return plat::ReadTextLines("USER.LOG");
  }
  std::string Printed() const { return printer.output; }
};

inline std::string Field(const common::Record& r, int field) {
  return common::TrimRight(r.get(field));
}

}  // namespace form_test
