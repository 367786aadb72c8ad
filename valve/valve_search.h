// SEARCH and Ctrl-L: the next valve whose name, number or serial number
// contains the pattern.
#pragma once

#include "valve/valve.h"

namespace valve {

enum SearchType : int { kSearchName = 1, kSearchNumber, kSearchSerial };

// A new search (find-again off) asks for the pattern and starts before
// record 1; a continued one starts after the current record with the
// pattern last typed here or in the history search.  A match becomes the
// current record.  The caller redraws the form fully.
void ValveSearch(ValveState& s);

}  // namespace valve
