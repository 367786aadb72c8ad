// The printout of a history: a six-line head per page, three lines per
// entry, sixteen entries a page.
#include <string>

#include "common/history_log.h"
#include "common/lineprinter.h"
#include "common/numbers.h"
#include "platform/clock.h"
#include "platform/speaker.h"
#include "ui/screen.h"

namespace common {

namespace {

// Reads the history from entry 1 to its end and prints the live entries in file order, with a new
// head at the top of each page. PrintHistory keeps the place on the page and the page number,
// while PrintHead and PrintEntry only lay out lines. A full page takes 6 + 16 * 3 = 54 lines, so a
// line added to either layout lengthens every full page.
constexpr int kEntriesPerPage = 16;
constexpr int kRightColumn = 72;
constexpr int kPageColumn = 70;

void PrintHead(LinePrinter& p, const HistoryLog& h, const Record& entry, int page) {
  const std::string& plant = (*h.cfg)[kPlantName];
  const int plantColumn = ui::CenterColumn(plant);
  p.print(PrintLine()
              .text(plat::DateText())
              .tab(plantColumn)
              .text(plant)
              .tab(kRightColumn)
              .text(plat::TimeText()));
  p.print(PrintLine().tab(plantColumn).text(std::string(plant.size(), '~')));
  // The owner comes from the entry that opens the page, not from the log's own number.
  const std::string title = h.printTitle + Trim(entry.get(kHistoryOwner));
  p.print(PrintLine()
              .tab(ui::CenterColumn(title))
              .text(title)
              .tab(kPageColumn)
              .text("Page " + SignedText(page) + " "));
  p.print(PrintLine().text("Task # 1 ").tab(50).text("Date Completed "));
  p.print(PrintLine()
              .text("Cost ")
              .tab(12)
              .text("Meter Reading")
              .tab(30)
              .text("Priority")
              .tab(43)
              .text("Man Hrs.")
              .tab(55)
              .text("Completed By"));
  p.print(std::string(79, '-'));
}

// The tab stops must match those of PrintHead. Under its headings, field 6 prints as the meter
// reading, field 7 as man-hours, field 8 as completed by and field 9 as priority, whatever the
// constants are called.
void PrintEntry(LinePrinter& p, const Record& e) {
  p.print(PrintLine().text(e.get(kHistoryTask)).tab(50).text(e.get(kHistoryDate)));
  p.print(PrintLine()
              .text(e.get(kHistoryCost))
              .tab(12)
              .text(e.get(kHistoryHours))
              .tab(30)
              .text(e.get(kHistoryExtra))
              .tab(43)
              .text(e.get(kHistoryCompletedBy))
              .tab(55)
              .text(e.get(kHistoryPriority)));
  p.print(std::string(60, '-'));
}

}  // namespace

void PrintHistory(HistoryLog& h) {
  if (!OpenHistory(h)) return;
  LinePrinter p;
  int line = 1, page = 1;
  Record entry(kValveHistoryLayout);
  for (long n = 1;; ++n) {
    entry.read(*h.file, n);
    if (h.file->eof()) break;
    if (!IsPrintedEntry(entry)) continue;
    // The head waits for an entry to print, so a history without live entries gets none.
    if (line == 1) PrintHead(p, h, entry, page);
    PrintEntry(p, entry);
    // Here line counts entries, not printed lines: after the 16th it reaches 17 and goes back to
    // 1, which makes the next live entry print a head.
    if (++line == kEntriesPerPage + 1) {
      line = 1;
      plat::speaker().beep();
      ++page;
      p.formFeed();
    }
  }
  h.file->close();
  p.formFeed();
  p.end();
}

}  // namespace common
