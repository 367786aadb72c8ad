// The records of a record file read back through a layout, to compare
// their fields.
#pragma once

#include <string>
#include <vector>

#include "common/layouts.h"
#include "tests/support/harness.h"

namespace testing_support {

// Every whole record of the file.
inline std::vector<common::Record> RecordsOf(const std::string& dosName,
                                             const common::Layout& layout) {
  std::vector<common::Record> out;
  for (const std::string& bytes : RecordsOf(dosName, layout.length)) {
    common::Record r(layout);
    r.bytes() = bytes;
    out.push_back(r);
  }
  return out;
}

}  // namespace testing_support
