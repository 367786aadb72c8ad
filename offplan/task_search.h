// The task search of the SEARCH menu and Ctrl-L, and the "Searching..."
// progress shared with the work-order number search.
#pragma once

#include "offplan/offplan.h"

namespace offplan {

// A new search (SEARCH 1 by number, SEARCH 2 by Task 1): asks for the
// pattern and searches from record 1.
void TaskSearch(OffplanState& s, int type);
// Ctrl-L: the last search again, after the current record.
void ContinueTaskSearch(OffplanState& s);

// "Searching" and one more "." for every record read, at row 20, column
// 27; past 20 characters the line is blanked and the dots start again.
class SearchProgress {
 public:
  explicit SearchProgress(int attr) : attr_(attr) {}
  void next();

 private:
  int attr_;
  int dots_ = 0;
};

}  // namespace offplan
