// Listing page header and paging shared by the printouts of the suite.
#include "common/listing_page.h"

#include "common/numbers.h"
#include "platform/clock.h"
#include "platform/speaker.h"

namespace common {

namespace {

constexpr int kRightColumn = 72;
const std::string kRule(79, '-');

void PrintCentredWithRule(LinePrinter& p, const std::string& text) {
  const int column = PrintCentreColumn(text);
  p.print(PrintLine().tab(column).text(text));
  p.print(PrintLine().tab(column).text(std::string(text.size(), '~')));
}

}  // namespace

// Halves round to the even column: 11 characters give 34.5 and so 34, 13 give 33.5 and also 34.
// From 79 characters on the result is below 1, which tab takes as column 1.
int PrintCentreColumn(const std::string& text) {
  return static_cast<int>(RoundHalfEven(40.0 - static_cast<double>(text.size()) / 2.0));
}

void PrintListingHeader(LinePrinter& p, const ListingHeader& h, int page) {
  const int plantColumn = PrintCentreColumn(h.plantName);
  // A plant name that reaches past column 71 pushes the time onto a line of its own, because tab
  // wraps.
  p.print(PrintLine()
              .text(plat::DateText())
              .tab(plantColumn)
              .text(h.plantName)
              .tab(kRightColumn)
              .text(plat::TimeText()));
  PrintLine underline;
  underline.tab(plantColumn).text(std::string(h.plantName.size(), '~'));
  if (h.numbered) underline.tab(kRightColumn).text("Page " + SignedText(page) + " ");
  p.print(underline);
  PrintCentredWithRule(p, h.title);
  if (!h.columnLine.empty()) p.print(h.columnLine);
  p.print(kRule);
}

// Both printer and header are kept by reference, so they must outlive this object.
ListingPages::ListingPages(LinePrinter& p, const ListingHeader& h, int perPage)
    : p_(p), header_(h), perPage_(perPage) {
  PrintListingHeader(p_, header_, page_);
}

void ListingPages::beforeEntry(int units) {
  // With perPage 50 and 48 units used, an entry of 3 starts a new page, which then counts 3.
  if (onPage_ > 0 && onPage_ + units > perPage_) {
    p_.formFeed();
    PrintListingHeader(p_, header_, ++page_);
    onPage_ = 0;
  }
  onPage_ += units;
}

void FinishListing(LinePrinter& p) {
  plat::speaker().beep();
  p.formFeed();
  p.end();
}

}  // namespace common
