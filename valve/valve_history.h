// The LOG menu: the history log of the current valve.
#pragma once

#include "common/history_log.h"
#include "valve/valve.h"

namespace valve {

// Mode 1 add, 2 edit, 3 delete by date, 4 view, 5 print, 6 search, 7 sort,
// on the history file of the valve on the form, under the history error
// trap.  The caller redraws the form fully afterwards.
void ValveHistory(ValveState& s, int mode);

// The current valve's history as the history log works on it.
common::HistoryLog ValveHistoryLog(ValveState& s);

}  // namespace valve
