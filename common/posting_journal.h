// The journal of a posting: the records it writes with their final bytes
// and the lines it appends with their file position, stored before the
// first write and removed after the last.
#pragma once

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
// Runs the steps in order: the writes, and the notices when `notices` is
// given.  `killAfter` >= 0 ends the process after that many writes (tests).
// Every written file is forced to disk before the journal is removed.
void ApplyJournal(const std::vector<PostingStep>& steps, PostingNotices* notices,
                  int killAfter = -1);

}  // namespace common
