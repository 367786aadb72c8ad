// The list of tasks due by a date and the yearly plan, as printed.
#include <gtest/gtest.h>

#include "tests/tasks/tasks_fixture.h"

namespace tasks_test {
namespace {

// Runs the due list and the yearly plan over four tasks, each with a different reason to be due or
// not on 12-23-26. P-101 is due by date, C-301 by its meter (600 run against an interval of 500)
// and F-501 because it was never done; P-102, quarterly and serviced on 12-01-26, is not due. Each
// test queues keys and screen checks first, then Run plays them, and only after that is the
// printed text read.
std::vector<Row> Schedule() {
  return {Task("P-101", "GREASE BEARINGS", "M", "11-20-26"),
          Task("P-102", "CHECK PACKING", "Q", "12-01-26", {{kSchedPlanMonth, "03"}}),
          Task("C-301", "CHANGE OIL", "", "12-01-26",
               {{kSchedMeterInterval, " 500"}, {kSchedSinceService, " 600"}}),
          Task("F-501", "BALANCE FAN", "A", ""),
          {'T', {}}};
}

// The printed text from `from` up to `to` (or the end).
std::string Between(const std::string& out, const std::string& from, const std::string& to) {
  const size_t a = out.find(from);
  if (a == std::string::npos) return "";
  // Searching from a skips any earlier occurrence of the end text.
  const size_t b = out.find(to, a);
  return out.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

TEST_F(TasksScenario, TasksDueByADateListEachDueTaskWithWhy) {
  Setup();
  WriteTasks(Schedule());
  Choose(4, 3);
  Type("12-23-26");
  Key(kEnter);
  Then([this] { EXPECT_TRUE(console.contains("PM Tasks Due Printed")); });
  Key(" ");
  Key(kEsc);
  Run();
  const std::string out = Printed();
  EXPECT_NE(out.find("PM TASKS DUE BY 12-23-26"), std::string::npos);
  EXPECT_NE(out.find("GREASE BEARINGS"), std::string::npos);
  // The due date is the last service plus one month: 11-20-26 gives 12-20-26.
  EXPECT_NE(out.find("12-20-26"), std::string::npos);
  EXPECT_NE(out.find("BY METER"), std::string::npos);
  EXPECT_NE(out.find("NEVER DONE"), std::string::npos);
  EXPECT_EQ(out.find("CHECK PACKING"), std::string::npos);
}

TEST_F(TasksScenario, TasksDueShownOnTheScreenLeadToTheChosenTask) {
  Setup();
  WriteTasks(Schedule());
  Choose(3, 5);
  Type("12-23-26");
  Key(kEnter);
  Then([this] {
    // Three of the four tasks count; P-102 is left out.
    EXPECT_TRUE(console.contains("PM Tasks Due By 12-23-26: 3"));
    EXPECT_TRUE(console.contains("GREASE BEARINGS"));
    EXPECT_TRUE(console.contains("BY METER"));
    EXPECT_TRUE(console.contains("NEVER DONE"));
    EXPECT_FALSE(console.contains("CHECK PACKING"));
  });
  // One step down reaches the second task listed, C-301, which is third in the file, so the choice
  // must follow the list and not the record position.
  Key(kDown);
  Key(kEnter);
  Then([this] { EXPECT_EQ(Shown(Spec(), kSchedNumber), "C-301"); });
  Key(kEsc);
  Run();
  // Showing the list on the screen must leave the printer output empty.
  EXPECT_EQ(Printed(), "");
}

TEST_F(TasksScenario, AnUnreadableDatePrintsNothing) {
  Setup();
  WriteTasks(Schedule());
  Choose(4, 3);
  // Month 13 and day 45 are both out of range.
  Type("13-45-26");
  Key(kEnter);
  Then([this] { EXPECT_TRUE(console.contains("INVALID DATE - USE MM-DD-YY")); });
  // This key answers the message, so that the ESC after it can leave the program.
  Key(" ");
  Key(kEsc);
  Run();
  EXPECT_EQ(Printed(), "");
}

TEST_F(TasksScenario, YearlyPlanListsTheTasksOfEachMonth) {
  Setup();
  WriteTasks(Schedule());
  Choose(4, 4);
  Type("2027");
  Key(kEnter);
  Key(" ");
  Key(kEsc);
  Run();
  const std::string out = Printed();
  EXPECT_NE(out.find("YEARLY PM PLAN 2027"), std::string::npos);
  // Monthly from December's service: every month; quarterly from its plan
  // month March; yearly never done: January; by meter: never planned.
  const std::string january = Between(out, "JANUARY", "FEBRUARY");
  EXPECT_NE(january.find("GREASE BEARINGS"), std::string::npos);
  EXPECT_NE(january.find("BALANCE FAN"), std::string::npos);
  EXPECT_EQ(january.find("CHECK PACKING"), std::string::npos);
  const std::string march = Between(out, "MARCH", "APRIL");
  EXPECT_NE(march.find("CHECK PACKING"), std::string::npos);
  // The yearly task falls in January alone, so it must not come up again in March.
  EXPECT_EQ(march.find("BALANCE FAN"), std::string::npos);
  // Three months on from March is June, and July lies between two quarterly dates.
  EXPECT_NE(Between(out, "JUNE", "JULY").find("CHECK PACKING"), std::string::npos);
  EXPECT_EQ(Between(out, "JULY", "AUGUST").find("CHECK PACKING"), std::string::npos);
  EXPECT_EQ(out.find("CHANGE OIL"), std::string::npos);
}

}  // namespace
}  // namespace tasks_test
