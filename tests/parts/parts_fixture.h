// The parts program on a small installation.
#pragma once

#include "companions/parts/parts.h"
#include "tests/support/form_fixture.h"

namespace parts_test {

using namespace form_test;
using namespace parts;

class PartsScenario : public FormScenario {
 public:
  // Parts by their number, description and further fields; status "F".
  void WriteParts(const std::vector<Row>& rows) {
    WriteRecords("PARTS.LST", common::kPartLayout, rows);
  }
  std::vector<common::Record> Parts() { return RecordsOf("PARTS.LST", common::kPartLayout); }
  common::Record PartAt(long n) { return Parts().at(n - 1); }
  const common::FormSpec& Spec() { return PartsForm(); }
  std::string Shown(int field) { return FormScenario::Shown(Spec(), field); }
  int Run() { return RunParts(); }
};

inline Row Part(const std::string& number, const std::string& description = "", Fields more = {}) {
  more[kNumber] = number;
  more[kDescription] = description.empty() ? "PART " + number : description;
  return {'F', more};
}
inline Row FreePart() {
  return {'T', {}};
}

}  // namespace parts_test
