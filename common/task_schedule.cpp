// The due rule and the yearly plan of the scheduled tasks.
#include "common/task_schedule.h"

#include <cctype>
#include <cstdio>

#include "common/numbers.h"

namespace common {

namespace {

// The length test comes first, so the loop stays inside the text; the cast keeps isdigit defined
// for bytes above 127.
bool Digits(const std::string& text, size_t at, size_t count) {
  if (text.size() < at + count) return false;
  for (size_t i = at; i < at + count; ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

// Needs a month from 1 to 12, as it indexes the table; February has 29 days in 2000 but 28 in
// 1900.
int DaysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

// A week is no whole number of months, so 'W' gives 0 like an unknown letter and callers must test
// for it first.
int MonthsOf(char frequency) {
  switch (frequency) {
    case 'M':
      return 1;
    case 'Q':
      return 3;
    case 'S':
      return 6;
    case 'A':
      return 12;
    default:
      return 0;
  }
}

float ValueOf(const std::string& text) {
  return static_cast<float>(LeadingNumber(text));
}

}  // namespace

std::optional<CalendarDate> ParseDate(const std::string& raw) {
  const std::string text = Trim(raw);
  // Two digits at 3 prove at least five characters; with exactly five, text[5] reads the
  // terminating null and the date is refused.
  if (!Digits(text, 0, 2) || !Digits(text, 3, 2) || text[2] != '-' || text[5] != '-')
    return std::nullopt;
  CalendarDate d;
  d.month = std::stoi(text.substr(0, 2));
  d.day = std::stoi(text.substr(3, 2));
  if (text.size() == 10 && Digits(text, 6, 4)) {
    d.year = std::stoi(text.substr(6, 4));
  } else if (text.size() == 8 && Digits(text, 6, 2)) {
    const int yy = std::stoi(text.substr(6, 2));
    d.year = yy < 80 ? 2000 + yy : 1900 + yy;
  } else {
    return std::nullopt;
  }
  // The month is tested before DaysInMonth uses it as an index.
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month))
    return std::nullopt;
  return d;
}

long DayNumber(const CalendarDate& d) {
  // Days from civil (proleptic Gregorian), origin 03-01-0000.
  const int y = d.month <= 2 ? d.year - 1 : d.year;
  const long era = y / 400;
  const long yoe = y - era * 400;
  // Years start in March here, which puts the leap day last. For 01-01-2000, y is 1999, era 4, yoe
  // 399 and doy 306, giving day 730425.
  const long doy = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

std::string ShortDateText(const CalendarDate& d) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d-%02d-%02d", d.month, d.day, d.year % 100);
  return buffer;
}

char FrequencyOf(const Record& task) {
  const std::string f = Upper(Trim(task.get(kSchedFrequency)));
  if (f.empty() || (f[0] != 'W' && MonthsOf(f[0]) == 0)) return ' ';
  return f[0];
}

int TimesPerYear(char frequency) {
  return frequency == 'W' ? 52 : MonthsOf(frequency) ? 12 / MonthsOf(frequency) : 0;
}

CalendarDate AddInterval(const CalendarDate& from, char frequency) {
  if (frequency == 'W') {
    CalendarDate d = from;
    d.day += 7;
    // Carries the days over month and year ends: 12-28-2023 plus a week is day 35, then
    // 01-04-2024.
    while (d.day > DaysInMonth(d.year, d.month)) {
      d.day -= DaysInMonth(d.year, d.month);
      if (++d.month > 12) d.month = 1, ++d.year;
    }
    return d;
  }
  // Months are counted from zero so the year carries by division: 11-30-2023 plus a quarter is
  // 24289, month 2 of 2024, and day 30 is cut to 29.
  const int months = from.year * 12 + (from.month - 1) + MonthsOf(frequency);
  CalendarDate d{months / 12, months % 12 + 1, from.day};
  if (d.day > DaysInMonth(d.year, d.month)) d.day = DaysInMonth(d.year, d.month);
  return d;
}

DueReason TaskDueBy(const Record& task, const CalendarDate& by) {
  if (task.status() != 'F') return DueReason::NotDue;
  const char frequency = FrequencyOf(task);
  if (frequency != ' ') {
    const std::optional<CalendarDate> last = ParseDate(task.get(kSchedLastDone));
    if (!last) return DueReason::NeverDone;
    if (DayNumber(AddInterval(*last, frequency)) <= DayNumber(by)) return DueReason::ByDate;
  }
  const float interval = ValueOf(task.get(kSchedMeterInterval));
  // Without the test above 0, a task with no meter interval could be due at once.
  if (interval > 0 && ValueOf(task.get(kSchedSinceService)) >= interval) return DueReason::ByMeter;
  return DueReason::NotDue;
}

std::array<bool, 13> PlannedMonths(const Record& task, int year) {
  std::array<bool, 13> months{};
  const char frequency = FrequencyOf(task);
  if (task.status() != 'F' || frequency == ' ') return months;
  const int step = frequency == 'W' ? 1 : MonthsOf(frequency);
  int first = 1;  // month index counted from January of `year`
  const int planMonth = static_cast<int>(LeadingNumber(task.get(kSchedPlanMonth)));
  if (planMonth >= 1 && planMonth <= 12) {
    first = planMonth;
  } else if (const std::optional<CalendarDate> last = ParseDate(task.get(kSchedLastDone))) {
    const CalendarDate next = AddInterval(*last, frequency);
    // Last done 11-15-2023 with 'Q', planned for 2024, gives 2 and so months 2, 5, 8 and 11; an
    // interval ending after `year` gives over 12 and marks nothing.
    first = (next.year - year) * 12 + next.month;
    // A task overdue since an earlier year is planned in the same months.
    while (first < 1) first += step;
  }
  for (int m = first; m <= 12; m += step) months[m] = true;
  return months;
}

}  // namespace common
