// The transaction log of a year: every line of its ".TRS" file, then the
// totals by part (used, received, adjusted) and by equipment item (parts
// used), on a scrolling screen or printed under the listing header.
#include <algorithm>
#include <string>
#include <vector>

#include "common/companion_screen.h"
#include "common/lineprinter.h"
#include "common/listing_page.h"
#include "common/numbers.h"
#include "common/screens.h"
#include "companions/trans/trans.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace trans {

namespace {

constexpr int kLinesPerPage = 56;
constexpr int kViewRow = 5, kViewCol = 1, kViewHeight = 19, kViewWidth = 80;
// The frame takes the top and bottom rows, which leaves 17 of the 19 for text.
constexpr int kViewLines = kViewHeight - 2;
constexpr int kEscKey = 27;
constexpr int kYearRow = 18, kYearCol = 28;

// Sets a number flush right: 2.5 in a width of 10 gets seven blanks in front. A number too long
// for its column is not cut but pushes the rest of the line to the right, so no digits are lost.
std::string Amount(double v, size_t width) {
  const std::string t = common::Trim(common::NumberText(v));
  return t.size() >= width ? t : std::string(width - t.size(), ' ') + t;
}

std::string ItemName(const std::string& number) {
  return number.empty() ? "(none)" : number;
}

void AddTransactions(std::vector<std::string>& out, const common::TransactionLog& log) {
  // The headings end where the figures end. Quantity starts at 43 and ends at 50, as does a figure
  // of width 10 from 41; the cost, 12 wide, then ends at 62 under its own heading. Change a width
  // and its tab together.
  out.push_back(common::PrintLine()
                    .text("Date")
                    .tab(11)
                    .text("Part Number")
                    .tab(37)
                    .text("Kind")
                    .tab(43)
                    .text("Quantity")
                    .tab(59)
                    .text("Cost")
                    .tab(65)
                    .text("Item")
                    .str());
  // Keeps the order of the log. The part number is held to 25 characters so that it ends before
  // the kind's column.
  for (const common::Transaction& t : log.lines)
    out.push_back(common::PrintLine()
                      .text(t.date)
                      .tab(11)
                      .text(common::Fit(t.partNumber, 25))
                      .tab(38)
                      .text(std::string(1, t.kind))
                      .tab(41)
                      .text(Amount(t.quantity, 10))
                      .text(Amount(t.cost, 12))
                      .tab(65)
                      .text(t.itemNumber)
                      .str());
  if (log.lines.empty()) out.push_back("No transactions");
  // Tells the reader that the file holds lines which the list above does not show.
  if (log.skippedLines > 0)
    out.push_back("Lines that are not transactions, left out: " + std::to_string(log.skippedLines));
}

void AddPartTotals(std::vector<std::string>& out, const common::TransactionLog& log) {
  out.push_back("");
  out.push_back("Totals by part");
  // The widths below add up to 25, 35, 47, 57, 69 and 78, and each heading ends on its sum. 78 is
  // also the inner width of the view, so a wider column would be cut off on the screen.
  out.push_back(common::PrintLine()
                    .text("Part Number")
                    .tab(32)
                    .text("Used")
                    .tab(44)
                    .text("Cost")
                    .tab(50)
                    .text("Received")
                    .tab(66)
                    .text("Cost")
                    .tab(71)
                    .text("Adjusted")
                    .str());
  for (const auto& [part, t] : log.byPart)
    out.push_back(common::Fit(part, 25) + Amount(t.usedQuantity, 10) + Amount(t.usedCost, 12) +
                  Amount(t.receivedQuantity, 10) + Amount(t.receivedCost, 12) +
                  Amount(t.adjustedQuantity, 9));
}

void AddItemTotals(std::vector<std::string>& out, const common::TransactionLog& log) {
  out.push_back("");
  out.push_back("Totals by equipment item (parts used)");
  out.push_back(
      common::PrintLine().text("Item").tab(15).text("Quantity").tab(31).text("Cost").str());
  // The closing line is summed from the item lines themselves, so it agrees with what is listed
  // above it.
  double quantity = 0, cost = 0;
  for (const auto& [item, t] : log.byItem) {
    out.push_back(common::Fit(ItemName(item), 12) + Amount(t.quantity, 10) + Amount(t.cost, 12));
    quantity += t.quantity;
    cost += t.cost;
  }
  out.push_back(common::Fit("All items", 12) + Amount(quantity, 10) + Amount(cost, 12));
}

// The year to show: today's, or another typed in; 0 on ESC.
int AskYear(TransState& s) {
  // The screen under the window is saved first and put back right after the edit, before ESC or
  // the year is looked at, so no way out leaves the window standing.
  plat::ScreenImage image;
  ui::SaveScreen(image);
  ui::DrawWindow(kYearRow, kYearCol, 3, 26, 79, 2, 2, "Transaction Log", 2);
  ui::PrintAt("Year:", kYearRow + 1, kYearCol + 5, s.c.cfg.attrs.prompt);
  std::string year = std::to_string(plat::clock().year());
  int exitKey = 0;
  ui::EditField(year, kYearRow + 1, kYearCol + 11, s.c.cfg.attrs.edit, 3, exitKey);
  common::KeyClick();
  ui::RestoreScreen(image);
  if (exitKey == kEscKey) return 0;
  // The range is tested after rounding, so what is checked is the year returned. "95" is refused
  // rather than taken for a year of some century.
  const long y = common::RoundHalfEven(common::LeadingNumber(year));
  if (y >= 1000 && y <= 9999) return static_cast<int>(y);
  common::CompanionMessage(s.c, "The year must have four digits: " + common::Trim(year));
  // A refused year gives 0 just as ESC does. No valid year is 0, so the callers need only one
  // test.
  return 0;
}

// Draws the window anew for each key, with `top` as the index of the first line shown.
void DrawView(const TransState& s, const std::vector<std::string>& lines, size_t top, int year) {
  ui::DrawWindow(kViewRow, kViewCol, kViewHeight, kViewWidth, s.c.cfg.attrs.windowText, 2, 0,
                 "Transaction Log " + std::to_string(year), 2);
  for (int i = 0; i < kViewLines; ++i) {
    const size_t n = top + static_cast<size_t>(i);
    // Rows past the end of the list are printed blank.
    const std::string text = n < lines.size() ? lines[n] : std::string();
    ui::PrintAt(common::Fit(text, kViewWidth - 2), kViewRow + 1 + i, kViewCol + 1,
                s.c.cfg.attrs.windowText);
  }
  // Written over the bottom border, row 5 + 19 - 1 = 23.
  ui::PrintAt(" PgUp PgDn Home End - ESC Returns ", kViewRow + kViewHeight - 1, 23,
              s.c.cfg.attrs.windowText);
}

// Where a key moves the top line of the view; false for ESC.
bool Scroll(const plat::KeyString& key, size_t& top, size_t count) {
  const size_t last = count > kViewLines ? count - kViewLines : 0;
  switch (plat::ScanOf(key)) {
    case plat::kDown:
      top = std::min(last, top + 1);
      break;
    case plat::kUp:
      top = top > 0 ? top - 1 : 0;
      break;
    case plat::kPgDn:
      top = std::min(last, top + kViewLines);
      break;
    case plat::kPgUp:
      // Compared before subtracting, because top is unsigned and would wrap round to a huge number
      // instead of going below 0. The up key is guarded in the same way.
      top = top > kViewLines ? top - kViewLines : 0;
      break;
    case plat::kHome:
      top = 0;
      break;
    case plat::kEnd:
      top = last;
      break;
    default:
      // Any other key leaves the view where it is; only ESC ends it.
      return key != "\x1B";
  }
  return true;
}

}  // namespace

// Builds one text for both screen and printer. The title and the blank line must stay the first
// two entries, because PrintTransactionLog skips exactly those.
std::vector<std::string> TransactionLogLines(const common::TransactionLog& log, int year) {
  std::vector<std::string> out = {"Transactions of " + std::to_string(year), ""};
  AddTransactions(out, log);
  AddPartTotals(out, log);
  AddItemTotals(out, log);
  return out;
}

void ShowTransactionLog(TransState& s) {
  const int year = AskYear(s);
  if (year == 0) return;
  // Read once, before the keys are handled, so the view does not change if something is booked
  // meanwhile.
  const std::vector<std::string> lines = TransactionLogLines(
      common::ReadTransactionLog(common::TransactionFileName(s.c.cfg, year)), year);
  plat::ScreenImage under;  // the program's screen, for after the saver
  ui::SaveScreen(under);
  size_t top = 0;
  for (;;) {
    DrawView(s, lines, top, year);
    const plat::KeyString key = common::CompanionKey(s.c, plat::clock().seconds());
    // An empty key means that the saver has been on. The program's screen is put back first, then
    // the loop draws the view over it with the same top line.
    if (key.empty()) {
      ui::RestoreScreen(under);
      continue;
    }
    common::KeyClick();
    if (!Scroll(key, top, lines.size())) return;
  }
}

void PrintTransactionLog(TransState& s) {
  const int year = AskYear(s);
  if (year == 0) return;
  const std::vector<std::string> lines = TransactionLogLines(
      common::ReadTransactionLog(common::TransactionFileName(s.c.cfg, year)), year);
  // The year goes into the page header here, which is why the list's own title is not printed.
  const common::ListingHeader header{s.c.cfg[common::kPlantName],
                                     "INVENTORY TRANSACTIONS " + std::to_string(year), true, ""};
  common::LinePrinter p;
  common::ListingPages pages(p, header, kLinesPerPage);
  // Starts at 2 to pass over the title and the blank line that TransactionLogLines puts first.
  for (size_t i = 2; i < lines.size(); ++i) {
    // Called before each line so that a page change falls ahead of the line, not after it.
    pages.beforeEntry();
    p.print(lines[i]);
  }
  common::FinishListing(p);
}

}  // namespace trans
