// The page header of every printed listing of the suite (plant name,
// date and time, title, rules) and the paging that puts a fixed number of
// entries on a page.
#pragma once

#include <string>

#include "common/lineprinter.h"

namespace common {

// Printer column at which a text is centred on the 80-column page:
// 40 - length / 2, halves to the even column.
int PrintCentreColumn(const std::string& text);

struct ListingHeader {
  std::string plantName;   // MASTER.CFG entry 1
  std::string title;       // centred under the plant name
  bool numbered = true;    // "Page n" at column 72 of the second line
  std::string columnLine;  // column captions above the rule; none when empty
};

// Date, plant name centred, time at column 72; the plant name's rule (and
// the page number); the title and its rule; the column captions; 79 "-".
void PrintListingHeader(LinePrinter& p, const ListingHeader& h, int page);

// Pages of a listing: the first header at once, each further one when the
// page before it is full and another entry follows, so no page is left
// with a header alone.  A page holds `perPage` units: entries, or lines
// for entries of different lengths.
class ListingPages {
 public:
  ListingPages(LinePrinter& p, const ListingHeader& h, int perPage);
  // Call before printing each entry of `units`; an entry that does not fit
  // on the page begins the next one (unless it is the page's first).
  void beforeEntry(int units = 1);
  int page() const { return page_; }

 private:
  LinePrinter& p_;
  const ListingHeader& header_;
  int perPage_;
  int page_ = 1;
  int onPage_ = 0;
};

// The end of every listing: the beep, the closing form feed, the job ends.
void FinishListing(LinePrinter& p);

}  // namespace common
