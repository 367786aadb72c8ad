// One history mode under the history error trap.
#include "common/history_log.h"
#include "common/session.h"
#include "platform/errors.h"
#include "ui/screen.h"

namespace common {

namespace {

void RunMode(HistoryLog& h, int mode) {
  switch (mode) {
    case kHistoryAdd:
      return AddHistoryEntry(h);
    case kHistoryEdit:
      return BrowseHistory(h, true);
    case kHistoryDeleteByDate:
      return DeleteHistoryByDate(h);
    case kHistoryView:
      return BrowseHistory(h, false);
    case kHistoryPrint:
      return PrintHistory(h);
    case kHistorySearch:
      return SearchHistory(h);
    case kHistorySort:
      return SortHistory(h);
  }
}

}  // namespace

void RunHistoryMode(HistoryLog& h, int mode) {
  try {
    RunMode(h, mode);
  } catch (const plat::RuntimeError& error) {
    h.file->close();
    // The sort of a history without live entries reads past the end of
    // its sorted lines: it leaves the file as it is, without a word.
    if (mode == kHistorySort && error.number == plat::kInputPastEnd) return;
    RunErrorHandler(h.errorPrefix, error.number);
    ui::WaitKey();
  }
  // Open, the file would keep other users' rewrites of it out, and hold
  // the edit lock of the entry last shown.
  h.file->close();
}

}  // namespace common
