// Growing a database file to a raised capacity: the new record numbers
// become free records, so the record editors find them.
#include <string>

#include "common/layouts.h"
#include "main/setup.h"
#include "platform/recordfile.h"
#include "platform/updatelock.h"

namespace rux {

namespace {

// Free ("T") and never written (a blank or zero status) records are
// the ones a raised capacity turns into free records.  Any other status
// is a record of some program (each file has its own letters for records
// in use), left over from a larger capacity: it is kept, so lowering a
// capacity and raising it again loses nothing.
bool HoldsNoRecord(const common::Record& rec) {
  const char status = rec.status();
  return status == 'T' || status == ' ' || status == '\0';
}

}  // namespace

bool ExtendRecordFile(const std::string& dosName, const common::Layout& layout, long oldCapacity,
                      long newCapacity) {
  plat::RecordFile file;
  file.open(dosName, layout.length);
  const plat::UpdateLock update;
  if (!update.held()) return false;
  common::Record rec(layout);
  // Each record is read first: whatever lies outside the fields keeps
  // its bytes.
  for (long n = oldCapacity + 1; n <= newCapacity; ++n) {
    // Held between the look and the write, so another user's add that
    // fills the record meanwhile is not written over; one that holds it
    // now is filling it.
    if (!file.lockRecord(n)) continue;
    rec.read(file, n);
    if (HoldsNoRecord(rec)) {
      rec.makeFree();
      rec.write(file, n);
    }
    file.unlockRecord(n);
  }
  file.close();
  return true;
}

}  // namespace rux
