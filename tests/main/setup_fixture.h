// An installation for the setup screens: the configuration as lines, data
// files built from field values, and the keys that drive the editors.
#pragma once

#include <string>
#include <vector>

#include "common/config.h"
#include "common/layouts.h"
#include "main/rux.h"
#include "platform/dosname.h"
#include "platform/keys.h"
#include "platform/recordfile.h"
#include "platform/textfile.h"
#include "tests/main/rux_scenario.h"

namespace setup_test {

using testing_support::ReadFile;
using testing_support::WriteFile;
using namespace testing_support::keys;

// A record of the layout holding the given field values (field 1 first);
// fields not given are blank.
inline common::Record RecordOf(const common::Layout& layout,
                               const std::vector<std::string>& fields) {
  common::Record r(layout);
  for (size_t i = 0; i < fields.size(); ++i) r.set(int(i) + 1, fields[i]);
  return r;
}

class SetupScenario : public rux_test::RuxScenario {
 protected:
  // The installation's MASTER.CFG as lines.
  std::vector<std::string> ConfigLines() { return plat::ReadTextLines("MASTER.CFG"); }
  // Changes single entries of the installed MASTER.CFG.
  void SetEntries(const std::vector<std::pair<int, std::string>>& entries) {
    std::vector<std::string> lines = ConfigLines();
    for (const auto& [n, text] : entries) {
      if (int(lines.size()) < n) lines.resize(n);
      lines[n - 1] = text;
    }
    plat::WriteTextLines("MASTER.CFG", lines);
  }

  void WriteRecords(const std::string& dosName, const std::vector<common::Record>& records) {
    plat::RecordFile f;
    f.open(dosName, records.front().layout().length);
    long n = 0;
    for (const common::Record& r : records) r.write(f, ++n);
  }
  std::vector<std::string> RecordBytes(const std::string& dosName, int length) {
    return testing_support::RecordsOf(dosName, length);
  }

  // Replaces a field editor's whole text: blank it from the first
  // character, type the text, end with Enter.
  void TypeField(const std::string& text) {
    Key(kHome);
    Key(kCtrlEnd);
    Keys(text);
    Key(kEnter);
  }
  // A typed line ended by Enter.
  void TypeLine(const std::string& text) {
    Keys(text);
    Key(kEnter);
  }
};

}  // namespace setup_test
