// A receipt or a use is one change of two files: the part record and a
// line of the year's transaction file.  It goes through the journal so a
// program stopped half way finishes it at its next start, exactly once.
#include "common/journal.h"
#include "companions/trans/trans.h"
#include "platform/dosname.h"

namespace trans {

void BookMovement(TransState& s, long partRecord, const common::PartMovement& m) {
  common::JournalChange change;
  change.records.push_back(
      {plat::HostPath(PartsFileName(s)), common::kPartLayout.length, partRecord, m.part.bytes()});
  if (!m.transactionLine.empty()) {
    const std::string path = plat::HostPath(common::TransactionFileName(s.c.cfg));
    change.appends.push_back({path, common::HostFileSize(path), m.transactionLine + "\r\n"});
  }
  common::ApplyJournalled(kJournalFile, change);
}

}  // namespace trans
