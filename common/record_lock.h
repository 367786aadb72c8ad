// The record a record editor shows, held against the edits of other users
// of the installation: its edit lock, and its bytes as they were read, so
// that a save can tell whether someone else has changed it since.
#pragma once

#include <optional>
#include <string>

#include "platform/recordfile.h"
#include "platform/updatelock.h"

namespace common {

struct HeldRecord {
  long number = 0;          // the record shown, 0 before the first
  bool othersHave = false;  // another program held its edit lock when shown
  std::string asRead;       // its bytes when shown, or when last saved
};

inline const char* kRecordInUseText = "IN USE BY ANOTHER USER - VIEW ONLY";
inline const char* kRecordChangedText = "CHANGED BY ANOTHER USER - NOT SAVED";
// The installation's update lock stayed with another program (a long
// posting, a hung save) for the whole wait.
inline const char* kUpdateBusyText = "FILES BUSY WITH ANOTHER USER - NOT SAVED";

// Record n is now the one shown, with these bytes: the lock of the record
// shown before is given back and n's taken if no one else has it.  Tried
// once, so a browse step never waits.
void ShowRecord(plat::RecordFile& file, HeldRecord& held, long n, const std::string& bytes);
// Whether another program still holds the record shown (tried again: it
// may have let go since the record was shown, and then this program takes
// it, and the caller reads the record afresh, as the other may have
// changed it).
enum class RecordHold { Ours, OthersHave, TakenNow };
RecordHold RetakeRecord(plat::RecordFile& file, HeldRecord& held);

// Before record n is written: the text that tells the user why it may not
// be (another user has it, or has changed it since it was shown), or ""
// when it may.  The record is read afresh for the comparison.  A record
// that was not the one shown (the free record of an add) must still be
// free: status "T" or never written.  The caller holds `update` from this
// check until the record is written, so no other program's change comes
// between; the save is refused when it could not be had.
// The update lock of one save, held from its check until the record is
// written and given back before a refusal is told, so that no other
// program's save waits on it while the user reads why.
using SaveLock = std::optional<plat::UpdateLock>;
// Whether the lock was not had: another program kept it for the whole wait.
inline bool FilesBusy(const SaveLock& update) {
  return update && !update->held();
}

std::string SaveRefusal(plat::RecordFile& file, HeldRecord& held, long n,
                        const plat::UpdateLock& update);
// After record n has been written with these bytes.
void RecordSaved(HeldRecord& held, long n, const std::string& bytes);

}  // namespace common
