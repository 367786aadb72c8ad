// An installation with a manufacturer and a vendor list built from field
// values, and the keys that walk the listings editor.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/layouts.h"
#include "common/numbers.h"
#include "main/company.h"
#include "main/rux.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/textfile.h"
#include "tests/support/harness.h"

namespace company_test {

using testing_support::CrLf;
using testing_support::ReadFile;
using testing_support::WriteFile;
using namespace testing_support::keys;

// Fourteen characters: five for the bracketed area code, the single character 255, then eight for
// the number. NumberedCompany builds phones of the same shape, with 255 where a blank might be
// expected.
inline const std::string kPhoneTemplate = std::string("(   )") + char(255) + "   -    ";

struct Company {
  std::string id, name, address, city, state, zip, phone, contact, extension, fax, faxExtension;
};

// Field 1 gets the "F" that marks a record in use, so the members of Company land in fields 2 to
// 12: id in 2, name in 3, faxExtension in 12. The order of `values` must follow the layout.
inline common::Record UsedRecord(const Company& c) {
  common::Record r(common::kCompanyLayout);
  const std::vector<std::string> values = {"F",       c.id,        c.name, c.address,
                                           c.city,    c.state,     c.zip,  c.phone,
                                           c.contact, c.extension, c.fax,  c.faxExtension};
  for (size_t i = 0; i < values.size(); ++i) r.set(int(i) + 1, values[i]);
  return r;
}

inline common::Record FreeRecord() {
  common::Record r(common::kCompanyLayout);
  r.makeFree();
  return r;
}

// "C07", "Company 07", ... for record 7.
inline Company NumberedCompany(int n) {
  char id[8];
  std::snprintf(id, sizeof id, "C%02d", n);
  // Skips the leading "C", so record 7 gives "07". Numbers up to 99 keep two digits, which keeps
  // the zip at five characters and the phone at fourteen.
  const std::string digits = id + 1;
  return {id,
          "Company " + digits,
          digits + " Mill Road",
          "Milltown",
          "OH",
          "440" + digits,
          "(330)" + std::string(1, char(255)) + "555-01" + digits,
          "Contact " + digits,
          "1" + digits,
          "",
          ""};
}

// `count` records, each used unless its number is in `freeRecords`.
inline std::vector<common::Record> NumberedList(int count,
                                                const std::vector<int>& freeRecords = {}) {
  std::vector<common::Record> list;
  for (int n = 1; n <= count; ++n) {
    bool isFree = false;
    // Numbers outside 1 to `count` have no effect. A free record still takes its place, so
    // NumberedList(3, {2}) is C01, free, C03, and ids keep matching record numbers.
    for (int f : freeRecords) isFree = isFree || f == n;
    list.push_back(isFree ? FreeRecord() : UsedRecord(NumberedCompany(n)));
  }
  return list;
}

// Records are joined with no separator, which is why record n starts at byte (n - 1) * 200 in
// RecordBytes.
inline std::string Bytes(const std::vector<common::Record>& records) {
  std::string s;
  for (const auto& r : records) s += r.bytes();
  return s;
}

// Text placed at printer or screen columns (1-based), blanks between.
inline std::string At(const std::vector<std::pair<int, std::string>>& pieces) {
  std::string line;
  for (const auto& [column, text] : pieces) {
    // Pieces must come in rising column order. {1, "Number"}, {15, "Name"} pads the 6 characters
    // to 14, so the second text starts at column 15; a piece whose column is already passed is
    // simply appended.
    if (line.size() < size_t(column - 1)) line.resize(size_t(column - 1), ' ');
    line += text;
  }
  return line;
}

// A test writes its list files, queues keys and checks on the scripted console, and then calls
// Run, which plays the queue through the editor. The queue must hold the keys that leave the
// editor.
class CompanyScenario : public testing_support::ScenarioTest {
 protected:
  CompanyScenario() {
    // Overtyping mode is set outside this object, so it is set afresh for each test; a typed "Q"
    // then replaces a character and moves nothing along.
    plat::SetInsert(false);
    WriteConfig();
    state.level = 4;
    state.phoneTemplate = kPhoneTemplate;
  }

  void WriteConfig() {
    std::vector<std::string> cfg = {plantName, "1 Mill Road",    "Milltown",  "OH",
                                    "44000",   "(330) 555-0100", "A. Manager"};
    for (int e = 8; e <= 15; ++e) cfg.push_back("DATA\\");
    for (int e = 16; e <= 23; ++e) cfg.push_back("50");
    cfg.insert(cfg.end(), {"", backups, "1", "15", "15", "15", "14", "15", "14", "4", "Y", "N"});
    WriteFile("MASTER.CFG", CrLf(cfg));
    // Entries a test changes directly in state.cfg must be set after this call, because the file
    // is loaded into it again.
    common::LoadMasterConfig(state.cfg);
  }

  void WriteList(const std::string& fileName, const std::vector<common::Record>& records) {
    WriteFile("DATA/" + fileName, Bytes(records));
  }
  std::string ListBytes(const std::string& fileName) { return ReadFile("DATA/" + fileName); }
  // Record n (1-based) of a list file as read back.
  std::string RecordBytes(const std::string& fileName, long n) {
    // Record 2 is bytes 200 to 399. Asking for the record just past the end gives an empty string,
    // and anything further throws.
    return ListBytes(fileName).substr(size_t(n - 1) * 200, 200);
  }
  common::Record ReadRecord(const std::string& fileName, long n) {
    common::Record r(common::kCompanyLayout);
    r.bytes() = RecordBytes(fileName, n);
    return r;
  }
  std::vector<std::string> ConfigLines() { return plat::ReadTextLines("MASTER.CFG"); }

  void Keys(const std::vector<plat::KeyString>& keys) {
    for (const auto& k : keys) console.pushKey(k);
  }
  void Type(const std::string& text) { console.pushKeys(text); }
  // Each text typed into its field editor and ended with Enter.
  void TypeFields(const std::vector<std::string>& values) {
    for (const std::string& v : values) {
      Type(v);
      Keys({kEnter});
    }
  }
  // The function runs when the script reaches it during Run, after the keys queued before it.
  // Locals it captures by reference must still exist then.
  void Check(std::function<void()> f) { console.pushAction(std::move(f)); }
  // The value shown in field n of the form (row n + 7, column 29).
  std::string Shown(int field, int width) { return console.text(field + 7, 29, width); }

  // F1, then the title's list and the item, counted from 1.
  void Menu(int title, int item) {
    Keys({kF1});
    for (int t = 1; t < title; ++t) Keys({kRight});
    Keys({kEnter});
    for (int i = 1; i < item; ++i) Keys({kDown});
    Keys({kEnter});
  }

  void Run(const std::string& selector = "1") { rux::CompanyEditor(state, selector); }

  // Read by WriteConfig only, as is `backups`; a test that changes either has to call WriteConfig
  // again.
  std::string plantName = "ACME WIDGET CO.";
  std::string backups = "0";
  rux::RuxState state;
};

}  // namespace company_test
