// Another program of the installation holding the edit lock of one record
// (another user's editor showing it), for as long as the object lives.
#pragma once

#include <string>

#include "platform/recordfile.h"
#include "tests/support/held_elsewhere.h"

namespace testing_support {

class RecordHeldElsewhere : public HeldElsewhere {
 public:
  RecordHeldElsewhere(const std::string& dosName, int recordLength, long n)
      : HeldElsewhere(RecordShown(dosName, recordLength, n)) {}
};

// Writes record n as another user's save does, beside this program.
inline void WriteRecordElsewhere(const std::string& dosName, long n, const std::string& bytes) {
  plat::RecordFile file;
  file.open(dosName, static_cast<int>(bytes.size()), plat::FileSharing::Unlocked);
  file.write(n, bytes);
}

}  // namespace testing_support
