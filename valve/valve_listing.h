// PRINT: the valve listings on the line printer.
#pragma once

#include "valve/valve.h"

namespace valve {

// Mode 'A' every valve in full with its notes, three a page; 'S' a
// summary of number and name, 51 a page; 'T' the valve on the form.  The
// caller redraws the form fully.
void ValveListing(ValveState& s, char mode);

}  // namespace valve
