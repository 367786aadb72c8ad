// Growing a database file to a raised capacity: the new record numbers
// become free records, so the record editors find them.
#include <string>

#include "common/layouts.h"
#include "main/setup.h"
#include "platform/recordfile.h"

namespace rux {

void ExtendRecordFile(const std::string& dosName, const common::Layout& layout, long oldCapacity,
                      long newCapacity) {
  plat::RecordFile file;
  file.open(dosName, layout.length);
  common::Record rec(layout);
  // Each record is read first: whatever lies outside the fields (or a
  // record that is already there) keeps its bytes.
  for (long n = oldCapacity + 1; n <= newCapacity; ++n) {
    rec.read(file, n);
    rec.makeFree();
    rec.write(file, n);
  }
  file.close();
}

}  // namespace rux
