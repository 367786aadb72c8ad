// The valve's history log: the current valve, its data directory and the
// program's session state handed to the shared history log.
#include "valve/valve_history.h"

#include "common/session.h"

namespace valve {

namespace {

constexpr char kPrintTitle[] = "VALVE HISTORY FOR #";

}  // namespace

common::HistoryLog ValveHistoryLog(ValveState& s) {
  common::HistoryLog h;
  h.cfg = &s.cfg;
  h.directory = s.cfg[common::kDirValve];
  h.number = s.record.get(kValveNumber);
  h.description = s.record.get(kValveDesc1);
  h.printTitle = kPrintTitle;
  h.errorPrefix = common::kValveErrorPrefix;
  h.windowText = s.attrs.windowText;
  h.prompt = s.attrs.prompt;
  h.level = s.level;
  h.file = &s.history;
  h.formImage = &s.screens[kFormImage];
  h.step = &s.step;
  h.pattern = &s.searchPattern;
  return h;
}

void ValveHistory(ValveState& s, int mode) {
  common::HistoryLog h = ValveHistoryLog(s);
  common::RunHistoryMode(h, mode);
}

}  // namespace valve
