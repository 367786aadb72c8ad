// The box that asks the companion editors for a date ("Due By Date") or a
// year before a list is made.
#pragma once

#include <optional>
#include <string>

#include "common/record_form.h"
#include "common/task_schedule.h"

namespace common {

// A box at row 18 with `title`, the prompt and an 8-character entry
// ("mm-dd-yy"; Enter on a blank gives today).  Nothing on Esc, or after
// the message "INVALID DATE - USE MM-DD-YY" for a date that cannot be read.
std::optional<CalendarDate> AskDate(RecordForm& f, const std::string& title);

// The same box for a four-digit year (blank: this year).
std::optional<int> AskYear(RecordForm& f, const std::string& title);

}  // namespace common
