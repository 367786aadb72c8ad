// When a scheduled task (TASKS.LST / TASKS.VLV) falls due: by its
// frequency since the date it was last done, or by the meter accumulated
// since its last service, whichever comes first.  Shared by the task
// editor's lists and the scheduled work-order program.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/layouts.h"

namespace common {

// Fields of a ScheduledTaskRecord.
enum ScheduledTaskField : int {
  kSchedStatus = 1,
  kSchedNumber = 2,
  kSchedTask1 = 3,
  kSchedTask2 = 4,
  kSchedTask3 = 5,
  kSchedLastDone = 6,
  kSchedMeterReading = 7,
  kSchedMeterInterval = 8,
  kSchedFrequency = 9,  // W, M, Q, S, A or blank (by meter only)
  kSchedPriority = 10,
  kSchedManHours = 11,
  kSchedFirstPartLine = 12,  // part line k is field k + 11
  kSchedFirstQuantity = 21,  // its quantity field k + 20
  kSchedPlanMonth = 30,      // "01" to "12"
  kSchedLastDoneBy = 31,
  kSchedSinceService = 32,  // meter accumulated since the last service
  kSchedDescription = 33,
};
constexpr int kSchedPartLines = 9;

struct CalendarDate {
  int year = 0, month = 0, day = 0;
  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// "mm-dd-yy" (years 00-79 are 2000-2079, 80-99 are 1980-1999) or
// "mm-dd-yyyy"; nothing for a blank or malformed date.
std::optional<CalendarDate> ParseDate(const std::string& text);
// Days since a fixed origin, for comparing and subtracting dates.
long DayNumber(const CalendarDate& d);
std::string ShortDateText(const CalendarDate& d);  // mm-dd-yy

// A frequency letter in upper case, or ' ' for none (any other letter is
// none too: the task is kept by meter only).
char FrequencyOf(const Record& task);
// Times a year of a frequency: W 52, M 12, Q 4, S 2, A 1; 0 for none.
int TimesPerYear(char frequency);
// The date the interval of `frequency` ends after `from`: 7 days, or 1, 3,
// 6 or 12 months (the last day of a shorter month when the day is past it).
CalendarDate AddInterval(const CalendarDate& from, char frequency);

enum class DueReason { NotDue, NeverDone, ByDate, ByMeter };

// Is the task (status "F") due by the date `by`?  A task with a frequency
// that was never done (no readable date last done) is due at once; one
// done is due when its interval ends on or before `by`; any task is due by
// meter when its meter interval is above 0 and the meter accumulated since
// its last service has reached it.
DueReason TaskDueBy(const Record& task, const CalendarDate& by);

// The months (1..12) of `year` in which the task falls due in the yearly
// plan: from its plan month (field 30) when it holds one, else from the
// month its interval ends after the date last done (January for a task
// never done), every interval (a weekly task every month).  A task kept by
// meter only has no months.
std::array<bool, 13> PlannedMonths(const Record& task, int year);

}  // namespace common
