// A receipt or a use is one change of two files: the part record and a
// line of the year's transaction file.  It goes through the suite's
// posting journal, so a program stopped half way (this one or a posting of
// the task program) finishes it at the next start, exactly once.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/companion_screen.h"
#include "common/posting.h"
#include "common/posting_journal.h"
#include "common/transactions.h"
#include "companions/trans/trans.h"
#include "platform/dosname.h"

namespace trans {

namespace {

// The kill tests' setting, as the posting reads it.
int KillAfter() {
  const char* value = std::getenv(common::kPostingKillSetting);
  return value == nullptr ? -1 : std::atoi(value);
}

// Where the line goes: the end of the file now (a new file: 0).
long long SizeOf(const std::string& dosName) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(plat::HostPath(dosName), ec);
  return ec ? 0 : static_cast<long long>(size);
}

}  // namespace

bool BookMovement(TransState& s, long partRecord, const common::PartMovement& m) {
  if (!m.fits) {
    common::CompanionMessage(s.c, "The new figures of " + s.form.number + " do not fit PARTS.LST",
                             "Nothing was booked");
    return false;
  }
  std::vector<common::PostingStep> steps(1);
  steps[0].kind = common::PostingStep::Kind::Record;
  steps[0].file = PartsFileName(s);
  steps[0].recordLength = common::kPartLayout.length;
  steps[0].record = partRecord;
  steps[0].bytes = m.part.bytes();
  if (!m.transactionLine.empty()) {
    common::PostingStep line;
    line.kind = common::PostingStep::Kind::Append;
    line.file = common::TransactionFileName(s.c.cfg);
    line.offset = SizeOf(line.file);
    line.bytes = common::LineStartBefore(line.file) + m.transactionLine + "\r\n";
    steps.push_back(line);
  }
  common::StoreJournal(steps);
  common::ApplyJournal(steps, nullptr, KillAfter());
  return true;
}

}  // namespace trans
