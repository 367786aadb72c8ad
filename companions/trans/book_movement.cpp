// A receipt or a use is one change of two files: the part record and a
// line of the year's transaction file.  It goes through the suite's
// posting journal, so a program stopped half way (this one or a posting of
// the task program) finishes it at the next start, exactly once; and like
// every posting it runs alone across the installation, from the part
// record read afresh, so two bookings of one part at once both count.
#include <filesystem>
#include <string>
#include <vector>

#include "common/companion_screen.h"
#include "common/numbers.h"
#include "common/posting_journal.h"
#include "common/transactions.h"
#include "companions/trans/trans.h"
#include "platform/dosname.h"

namespace trans {

namespace {

// Where the line goes: the end of the file now (a new file: 0).
long long SizeOf(const std::string& dosName) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(plat::HostPath(dosName), ec);
  return ec ? 0 : static_cast<long long>(size);
}

std::vector<common::PostingStep> Steps(TransState& s, long partRecord,
                                       const common::PartMovement& m) {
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
  return steps;
}

// Still the part the form shows: another user may have deleted or
// renumbered it since it was looked up.
bool SamePart(const common::Record& part, const std::string& number) {
  return common::IsPartInUse(part) && common::Upper(common::Trim(part.get(common::kPartNumber))) ==
                                          common::Upper(common::Trim(number));
}

enum class Refusal { None, Gone, DoesNotFit };

}  // namespace

bool BookMovement(TransState& s, long partRecord, const PartMove& move,
                  common::PartMovement& booked) {
  Refusal refusal = Refusal::None;
  const common::UpdateOutcome outcome = common::RunJournalled(
      [&](std::vector<common::PostingStep>& steps) {
        const common::Record part = ReadPart(s, partRecord);
        if (s.parts.eof() || !SamePart(part, s.form.number)) {
          refusal = Refusal::Gone;
          return false;
        }
        booked = move(part);
        if (!booked.fits) {
          refusal = Refusal::DoesNotFit;
          return false;
        }
        steps = Steps(s, partRecord, booked);
        return true;
      },
      nullptr);
  if (outcome == common::UpdateOutcome::Busy)
    common::CompanionMessage(s.c, kBookingBusyText, "Nothing was booked");
  else if (refusal == Refusal::Gone)
    common::CompanionMessage(s.c, "Part not found: " + s.form.number, "Nothing was booked");
  else if (refusal == Refusal::DoesNotFit)
    common::CompanionMessage(s.c, "The new figures of " + s.form.number + " do not fit PARTS.LST",
                             "Nothing was booked");
  return outcome == common::UpdateOutcome::Done;
}

}  // namespace trans
