#include "common/record_lock.h"

namespace common {

void ShowRecord(plat::RecordFile& file, HeldRecord& held, long n, const std::string& bytes) {
  if (held.number != 0 && held.number != n) file.unlockRecord(held.number);
  // Taken again even for the same record: a reopened file (after a sort)
  // holds no lock of the old one.
  held.othersHave = !file.lockRecord(n);
  held.number = n;
  held.asRead = bytes;
}

RecordHold RetakeRecord(plat::RecordFile& file, HeldRecord& held) {
  if (!held.othersHave) return RecordHold::Ours;
  if (held.number == 0 || !file.lockRecord(held.number)) return RecordHold::OthersHave;
  held.othersHave = false;
  return RecordHold::TakenNow;
}

std::string SaveRefusal(plat::RecordFile& file, HeldRecord& held, long n,
                        const plat::UpdateLock& update) {
  if (!update.held()) return kUpdateBusyText;
  if (held.number != n) {
    // A record never shown: the free one an add chose, which another
    // user's add may have filled since.
    if (!file.lockRecord(n)) return kRecordInUseText;
    std::string now;
    file.read(n, now);
    if (!file.eof() && now[0] != 'T' && now[0] != '\0') {
      file.unlockRecord(n);
      return kRecordChangedText;
    }
    if (held.number != 0) file.unlockRecord(held.number);
    held = {n, false, ""};
    return "";
  }
  if (held.othersHave && !file.lockRecord(n)) return kRecordInUseText;
  held.othersHave = false;
  std::string now;
  file.read(n, now);
  // Past the end of the file the record was shown blank.
  if (file.eof() || held.asRead.empty()) return "";
  return now == held.asRead ? "" : kRecordChangedText;
}

void RecordSaved(HeldRecord& held, long n, const std::string& bytes) {
  if (held.number == n) held.asRead = bytes;
}

}  // namespace common
