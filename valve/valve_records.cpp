// VALVE.LST as the program reads it: one record buffer, the live test,
// the first live record and the history file names.
#include "common/history_log.h"
#include "common/numbers.h"
#include "valve/valve.h"

namespace valve {

void ReadValve(ValveState& s, long n) {
  s.current = n;
  s.record.read(s.valves, n);
  // A slot past the end of the file shows as blanks, not as zero bytes.
  if (s.valves.eof()) s.record = common::Record(common::kValveLayout);
  common::ShowRecord(s.valves, s.held, n, s.record.bytes());
}

void WriteValve(ValveState& s, long n) {
  s.record.write(s.valves, n);
  common::RecordSaved(s.held, n, s.record.bytes());
}

bool TellIfOthersHave(ValveState& s) {
  const bool wasLive = IsLive(s.record);
  const common::RecordHold hold = common::RetakeRecord(s.valves, s.held);
  if (hold == common::RecordHold::TakenNow) {
    ReadValve(s, s.current);
    ShowValveFields(s);
    // Deleted meanwhile: what is typed now must not bring it back as a
    // valve of blank fields.
    if (wasLive && !IsLive(s.record)) {
      TellRecordRefused(s, common::kRecordChangedText);
      return true;
    }
  }
  if (hold != common::RecordHold::OthersHave) return false;
  TellRecordRefused(s, common::kRecordInUseText);
  return true;
}

void TellRecordRefused(ValveState& s, const std::string& text) {
  MessageBox(s, text, 17 + (42 - static_cast<int>(text.size())) / 2);
}

bool IsLive(const common::Record& r) {
  return r.status() == 'F';
}

long FirstLiveRecord(ValveState& s) {
  common::Record r(common::kValveLayout);
  for (long n = 1; n <= s.valveCapacity; ++n) {
    r.read(s.valves, n);
    if (s.valves.eof()) break;
    if (IsLive(r)) return n;
  }
  return 0;
}

std::string HistoryFileName(const ValveState& s, const std::string& number) {
  return common::HistoryFileName(s.cfg[common::kDirValve], number);
}

}  // namespace valve
