// The due rule of the scheduled tasks and the months of the yearly plan.
#include "common/task_schedule.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using common::CalendarDate;
using common::DueReason;

// Checks common::TaskDueBy and common::PlannedMonths from tables of cases. Each row gives the
// texts of one task, MakeTask puts them into a record of the scheduled-task layout, and the answer
// is compared with the row's expected reason or months. The rows fill TaskValues by position and
// leave trailing fields empty, so a new field belongs at the end. No files are used and the rows
// share no state.
struct TaskValues {
  char status = 'F';
  std::string frequency{}, lastDone{}, interval{}, sinceService{}, planMonth{};
};

common::Record MakeTask(const TaskValues& v) {
  common::Record r(common::kScheduledTaskLayout);
  // The status is a bare byte at the start of the record, so it is stored directly while the other
  // values go through their field numbers.
  r.bytes()[0] = v.status;
  r.set(common::kSchedNumber, "P-101");
  r.set(common::kSchedFrequency, v.frequency);
  r.set(common::kSchedLastDone, v.lastDone);
  r.set(common::kSchedMeterInterval, v.interval);
  r.set(common::kSchedSinceService, v.sinceService);
  r.set(common::kSchedPlanMonth, v.planMonth);
  return r;
}

// Reasons are compared as words so that a failed case prints "by date" rather than a bare value. A
// new DueReason needs its own name here, or it comes out as "?".
const char* ReasonName(DueReason r) {
  switch (r) {
    case DueReason::NotDue:
      return "not due";
    case DueReason::NeverDone:
      return "never done";
    case DueReason::ByDate:
      return "by date";
    case DueReason::ByMeter:
      return "by meter";
  }
  return "?";
}

// The name becomes part of the GoogleTest test name, so it must be unique in its suite and hold
// only letters and digits.
struct DueCase {
  const char* name;
  TaskValues task;
  const char* by;
  DueReason expected;
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of DueCase; otherwise
// a failure dumps the bytes of the struct.
void PrintTo(const DueCase& c, std::ostream* os) {
  *os << c.name;
}

class DueRule : public ::testing::TestWithParam<DueCase> {};

TEST_P(DueRule, TaskDueBy) {
  const DueCase& c = GetParam();
  const std::optional<CalendarDate> by = common::ParseDate(c.by);
  // A mistyped date in the table stops the case here, before the empty optional would be
  // dereferenced.
  ASSERT_TRUE(by);
  EXPECT_EQ(std::string(ReasonName(common::TaskDueBy(MakeTask(c.task), *by))),
            ReasonName(c.expected));
}

// These rows leave the meter fields empty, so only the date can make a task due. The due day
// itself counts: 12-28-26 plus 7 days is 01-04-27. Months are added by calendar and cut to the
// month's last day, so 01-31-26 plus one month gives 02-28-26, and 02-29-24 plus a year gives
// 02-28-25.
INSTANTIATE_TEST_SUITE_P(
    Frequencies, DueRule,
    ::testing::Values(
        DueCase{"WeeklyOnTheSeventhDay", {'F', "W", "12-16-26"}, "12-23-26", DueReason::ByDate},
        DueCase{"WeeklyOnTheSixthDay", {'F', "W", "12-17-26"}, "12-22-26", DueReason::NotDue},
        DueCase{"WeeklyOverTheYearEnd", {'F', "W", "12-28-26"}, "01-04-27", DueReason::ByDate},
        DueCase{"MonthlyFromTheLastDayOfJanuary",
                {'F', "M", "01-31-26"},
                "02-28-26",
                DueReason::ByDate},
        DueCase{"MonthlyADayEarly", {'F', "M", "01-31-26"}, "02-27-26", DueReason::NotDue},
        DueCase{"MonthlyInLowerCase", {'F', "m", "11-20-26"}, "12-20-26", DueReason::ByDate},
        DueCase{"QuarterlyOnTheDay", {'F', "Q", "10-15-26"}, "01-15-27", DueReason::ByDate},
        DueCase{"QuarterlyADayEarly", {'F', "Q", "10-15-26"}, "01-14-27", DueReason::NotDue},
        DueCase{"TwiceAYear", {'F', "S", "06-30-26"}, "12-30-26", DueReason::ByDate},
        DueCase{"TwiceAYearFiveMonthsOn", {'F', "S", "06-30-26"}, "11-30-26", DueReason::NotDue},
        DueCase{"YearlyOnTheDay", {'F', "A", "12-23-25"}, "12-23-26", DueReason::ByDate},
        DueCase{"YearlyFromLeapDay", {'F', "A", "02-29-24"}, "02-28-25", DueReason::ByDate},
        DueCase{"YearlyADayEarly", {'F', "A", "12-23-25"}, "12-22-26", DueReason::NotDue}),
    [](const auto& info) { return std::string(info.param.name); });

// A meter equal to its interval is due: 500 of 500 is, 499 is not. Either rule suffices, and an
// empty interval switches the meter off even at 9999. A missing or unreadable date means never
// done only where the frequency is known; with "X" or none, 50 of 100 simply waits. Status 'T'
// overrides everything.
INSTANTIATE_TEST_SUITE_P(
    MeterAndNeverDone, DueRule,
    ::testing::Values(
        DueCase{"MeterReachedTheInterval",
                {'F', "", "12-01-26", " 500", " 500"},
                "12-02-26",
                DueReason::ByMeter},
        DueCase{
            "MeterOneShort", {'F', "", "12-01-26", " 500", " 499"}, "12-02-26", DueReason::NotDue},
        DueCase{"MeterFirstThoughDateNotYet",
                {'F', "A", "12-01-26", " 500", " 750"},
                "12-02-26",
                DueReason::ByMeter},
        DueCase{"DateFirstThoughMeterNotYet",
                {'F', "W", "11-01-26", " 500", " 10"},
                "12-02-26",
                DueReason::ByDate},
        DueCase{"NoMeterIntervalNeverByMeter",
                {'F', "", "12-01-26", "", " 9999"},
                "12-02-26",
                DueReason::NotDue},
        DueCase{"UnknownFrequencyIsMeterOnly",
                {'F', "X", "", " 100", " 50"},
                "12-02-26",
                DueReason::NotDue},
        DueCase{"NeverDoneWithAFrequency", {'F', "Q", ""}, "12-02-26", DueReason::NeverDone},
        DueCase{"UnreadableDateCountsAsNeverDone",
                {'F', "M", "mm-dd-yy"},
                "12-02-26",
                DueReason::NeverDone},
        DueCase{"NeverDoneMeterOnlyWaitsForTheMeter",
                {'F', "", "", " 100", " 20"},
                "12-02-26",
                DueReason::NotDue},
        DueCase{"FreeRecordNeverDue", {'T', "W", ""}, "12-02-26", DueReason::NotDue}),
    [](const auto& info) { return std::string(info.param.name); });

// The months are listed in ascending order, because the test collects them from 1 to 12 and
// compares the lists in order. An empty list expects no month at all.
struct PlanCase {
  const char* name;
  TaskValues task;
  int year;
  std::vector<int> months;
};

void PrintTo(const PlanCase& c, std::ostream* os) {
  *os << c.name;
}

class YearlyPlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(YearlyPlan, PlannedMonths) {
  const PlanCase& c = GetParam();
  // Thirteen entries let the month number serve as the index; entry 0 is not looked at.
  const std::array<bool, 13> planned = common::PlannedMonths(MakeTask(c.task), c.year);
  std::vector<int> months;
  for (int m = 1; m <= 12; ++m)
    if (planned[m]) months.push_back(m);
  EXPECT_EQ(months, c.months);
}

// A plan steps on from the last service: 05-20-26 quarterly passes 8 and 11 of 2026 and lands on
// 2, 5, 8 and 11 of 2027. With no service date it starts at the plan month, or in January without
// one. A yearly task done 12-01-27 falls in 2028, so 2027 stays empty.
INSTANTIATE_TEST_SUITE_P(
    Plans, YearlyPlan,
    ::testing::Values(
        PlanCase{"QuarterlyFromItsPlanMonth", {'F', "Q", "", "", "", "02"}, 2027, {2, 5, 8, 11}},
        PlanCase{"TwiceAYearFromTheLastService", {'F', "S", "03-10-27"}, 2027, {9}},
        PlanCase{"YearlyDoneLastYear", {'F', "A", "04-02-26"}, 2027, {4}},
        PlanCase{"MonthlyOverdueFromAnEarlierYear",
                 {'F', "M", "10-15-25"},
                 2027,
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        PlanCase{"QuarterlyOverdueKeepsItsRhythm", {'F', "Q", "05-20-26"}, 2027, {2, 5, 8, 11}},
        PlanCase{"WeeklyEveryMonth",
                 {'F', "W", "12-30-26"},
                 2027,
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        PlanCase{"NeverDoneStartsInJanuary", {'F', "S", ""}, 2027, {1, 7}},
        PlanCase{"MeterOnlyHasNoMonths", {'F', "", "01-01-27", " 500"}, 2027, {}},
        PlanCase{"DueNextYearNotThisOne", {'F', "A", "12-01-27"}, 2027, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
