// The journal of a posting: the records it writes with their final bytes
// and the lines it appends with their file position, stored before the
// first write and removed after the last.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/posting.h"

namespace common {

struct PostingStep {
  enum class Kind { Record, Append, Reorder, MaintenanceDue };
  Kind kind = Kind::Record;
  std::string file;      // DOS name (Record, Append)
  int recordLength = 0;  // Record
  long record = 0;       // Record: 1-based number
  long long offset = 0;  // Append: where the bytes go in the file
  std::string bytes;     // the record, the appended bytes, or the equipment number
  int partLine = 0;      // Reorder
  bool writes() const { return kind == Kind::Record || kind == Kind::Append; }
};

// The journal's text: the writing steps only (notices are not replayed).
std::string EncodeJournal(const std::vector<PostingStep>& steps);
// False when the text is not a whole journal.
bool DecodeJournal(const std::string& text, std::vector<PostingStep>& steps);

// Stores the journal (replacing the file whole, forced to disk).
void StoreJournal(const std::vector<PostingStep>& steps);
// Writes the steps in order (notices are skipped).  `killAfter` >= 0 ends
// the process after that many writes (tests).  Every written file is
// forced to disk before the journal is removed.
void ApplyJournal(const std::vector<PostingStep>& steps, int killAfter = -1);
// Shows the notices of the steps in their order.  The exit key F10 is
// held off meanwhile, as while the writes run.
void ShowNotices(const std::vector<PostingStep>& steps, PostingNotices& notices);

// How a journalled update went.
enum class UpdateOutcome {
  Done,        // planned and written (or nothing to write)
  NotPlanned,  // the plan declined: nothing written
  Busy,        // another program kept the update lock: nothing read or written
};

// One update of the installation through the journal (a posting, a stock
// booking, meter readings), one at a time across every program: the
// installation's update lock is held from before `plan` reads its first
// record until the journal is removed.  A journal found under the lock was
// left by a program that died (the lock goes with its holder) and is
// finished first.  `plan` reads the records afresh and fills the steps, or
// returns false to write nothing.  The steps are stored as the journal,
// written, and the journal removed; then the lock is given back, and only
// then are the notices shown, as they wait for a key.
UpdateOutcome RunJournalled(const std::function<bool(std::vector<PostingStep>&)>& plan,
                            PostingNotices* notices);

}  // namespace common
