// The task form: adding a task with its look-ups, the checks of the
// schedule fields, the sorts of both sides.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/tasks/tasks_fixture.h"

namespace tasks_test {
namespace {

// Number, frequency and part are typed in lower case, so the upper-case values expected below show
// that the form converts them as well as looking them up.
TEST_F(TasksScenario, AddLooksUpTheItemAndThePartLines) {
  Setup();
  WriteTasks({Task("P-101", "GREASE", "M", "11-20-26")});
  Key(kCtrlA);
  // The keys go out in the form's own field order, not the order of this list, and each field not
  // named here is passed with Esc. The extra blank closes the message box that the unmatched
  // second part line raises; without it the next field's keys would go to that box.
  AddKeys(Spec(),
          {{kSchedNumber, "p-101"},
           {kSchedTask1, "CHECK SEAL"},
           {kSchedFrequency, "q"},
           {kSchedPriority, "3"},
           {kSchedFirstPartLine, "brg-1"},
           {kSchedFirstPartLine + 1, "WRENCH 12"},
           {kSchedFirstQuantity, "2"}},
          {{kSchedFirstPartLine + 1, {" "}}});  // "Part Number Not Found"
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  const auto tasks = Tasks();
  ASSERT_EQ(tasks.size(), 2u);
  // The seeded task is record 1, so the added one is at index 1.
  const Record& t = tasks[1];
  EXPECT_EQ(t.status(), 'F');
  EXPECT_EQ(Field(t, kSchedNumber), "P-101");
  EXPECT_EQ(Field(t, kSchedDescription), "PROCESS PUMP");
  // Field trims only on the right, so the leading blank is part of the stored reading.
  EXPECT_EQ(Field(t, kSchedMeterReading), " 1200");
  EXPECT_EQ(Field(t, kSchedFrequency), "Q");
  // A part that is found is stored with its description, one that is not stays as typed, and a
  // line passed with Esc gets the filler text.
  EXPECT_EQ(Field(t, kSchedFirstPartLine), "BRG-1, BEARING");
  EXPECT_EQ(Field(t, kSchedFirstPartLine + 1), "WRENCH 12");
  EXPECT_EQ(Field(t, kSchedFirstPartLine + 2), "** Not Used **");
  EXPECT_EQ(Field(t, kSchedFirstQuantity), "2");
}

TEST_F(TasksScenario, CopyToAnotherItemTakesItsDescriptionAndMeter) {
  Setup();
  // These values differ from those of P-102, so the checks can tell what is looked up afresh
  // (description, meter), what is cleared (last done and by whom) and what is carried over
  // (priority).
  WriteTasks({Task("P-101", "GREASE", "M", "11-20-26",
                   {{kSchedDescription, "PROCESS PUMP"},
                    {kSchedMeterReading, " 1200"},
                    {kSchedLastDoneBy, "MORALES"},
                    {kSchedPriority, "2"}})});
  Key(kCtrlC);
  Type("p-102");
  Key(kEnter);
  Type("GREASE COUPLING");
  Key(kEnter);
  Key("y");
  Key(kEsc);
  Run();
  const auto tasks = Tasks();
  ASSERT_EQ(tasks.size(), 2u);
  EXPECT_EQ(Field(tasks[1], kSchedNumber), "P-102");
  EXPECT_EQ(Field(tasks[1], kSchedTask1), "GREASE COUPLING");
  EXPECT_EQ(Field(tasks[1], kSchedDescription), "SECOND PUMP");
  EXPECT_EQ(Field(tasks[1], kSchedMeterReading), " 800");
  EXPECT_EQ(Field(tasks[1], kSchedLastDone), "");
  EXPECT_EQ(Field(tasks[1], kSchedLastDoneBy), "");
  EXPECT_EQ(Field(tasks[1], kSchedPriority), "2");
  EXPECT_EQ(Field(tasks[0], kSchedNumber), "P-101");
}

TEST_F(TasksScenario, NotesOfATaskAreKeptApartFromTheUnscheduledTasksNotes) {
  for (const char* side : {"1", "2"}) {
    Setup(side);
    // side is a plain char pointer; the std::string makes this a comparison of text, not of
    // addresses.
    WriteTasks({Task(side == std::string("1") ? "P-101" : "V-7", "GREASE", "M", "11-20-26")});
    Key(kCtrlN);
    Key(kEnter);
    Type("USE THE LONG GREASE GUN");
    Key(kEnter);
    Key(kEsc);
    Key(kEsc);
    Run();
    const auto notes =
        RecordsOf(side == std::string("1") ? "PMNOTES.LST" : "PMNOTES.VLV", kTaskNotesLayout);
    // Guards notes[0]; a failure here ends the whole test, so side 2 is then not tried.
    ASSERT_EQ(notes.size(), 1u) << "side " << side;
    EXPECT_EQ(Field(notes[0], 3), "GREASE");
    EXPECT_EQ(Field(notes[0], 4), "USE THE LONG GREASE GUN");
    EXPECT_FALSE(
        plat::FileExists(side == std::string("1") ? "DATA\\NOTES.LST" : "DATA\\NOTES.VLV"));
  }
}

TEST_F(TasksScenario, AnUnknownItemNumberIsRefused) {
  Setup();
  WriteTasks({Task("P-101", "GREASE", "M", "11-20-26")});
  Type("X-9");
  Key(kEnter);
  // The check is queued between the keys, so it runs while the message is still on the screen; the
  // blank after it closes the message.
  Then([this] { EXPECT_TRUE(console.contains("NO NUMBER MATCH IN DATABASE")); });
  Key(" ");
  Key(kEsc);
  Run();
  EXPECT_EQ(Field(Tasks()[0], kSchedNumber), "P-101");
}

TEST_F(TasksScenario, TheValveSideLooksUpValvesAndKeepsNoMeter) {
  Setup("2");
  WriteTasks({Task("V-7", "EXERCISE", "Q", "")});
  Key(kCtrlA);
  AddKeys(Spec(), {{kSchedNumber, "v-7"}, {kSchedTask1, "STROKE TEST"}});
  Key(kEsc);
  Run();
  // With at, a task that was not added gives an exception instead of a read past the end.
  const Record t = Tasks().at(1);
  EXPECT_EQ(Field(t, kSchedNumber), "V-7");
  EXPECT_EQ(Field(t, kSchedDescription), "FEED ISOLATION");
  EXPECT_EQ(Field(t, kSchedMeterReading), "");
}

struct FieldCase {
  const char* name;
  int field;
  const char* typed;
  const char* message;  // nullptr: accepted
  // The field's value after the run in both cases; for a refused entry that is the seeded value,
  // so month 13 leaves 04.
  const char* stored;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of FieldCase;
// failures then show the case's name.
void PrintTo(const FieldCase& c, std::ostream* os) {
  *os << c.name;
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ScheduleFields : public TasksScenario, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(ScheduleFields, AreCheckedWhenTyped) {
  const FieldCase& c = GetParam();
  Setup();
  // The refused cases expect exactly these values back (M, 2, 04, 11-20-26), so change them
  // together with the table.
  WriteTasks(
      {Task("P-101", "GREASE", "M", "11-20-26", {{kSchedPriority, "2"}, {kSchedPlanMonth, "04"}})});
  Down(StepsTo(c.field));
  Type(c.typed);
  Key(kEnter);
  if (c.message) {
    // The captured reference is good because the action runs inside Run below, before this
    // function returns.
    Then([this, &c] { EXPECT_TRUE(console.contains(c.message)) << c.message; });
    Key(" ");
    Key(kEsc);
  } else {
    // Leaving after an accepted change takes a y as well; the refused branch sends none.
    Key(kEsc);
    Key("y");
  }
  Run();
  EXPECT_EQ(Field(Tasks()[0], c.field), c.stored);
}

// Each name becomes part of a test name, so it must be unique and made of letters and digits. A
// one-digit month alone is filled up, 9 to 09, but a one-digit day inside a date is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScheduleFields,
    ::testing::Values(
        FieldCase{"FrequencyInUpperCase", kSchedFrequency, "w", nullptr, "W"},
        FieldCase{"FrequencyUnknown", kSchedFrequency, "x", "FREQUENCY: W, M, Q, S, A OR BLANK",
                  "M"},
        FieldCase{"PriorityFive", kSchedPriority, "5", nullptr, "5"},
        FieldCase{"PrioritySix", kSchedPriority, "6", "PRIORITY MUST BE 1 TO 5", "2"},
        FieldCase{"PlanMonthGetsItsZero", kSchedPlanMonth, "9", nullptr, "09"},
        FieldCase{"PlanMonthThirteen", kSchedPlanMonth, "13", "MONTH MUST BE 01 TO 12", "04"},
        FieldCase{"LastDoneTwoDigitYear", kSchedLastDone, "12-01-25", nullptr, "12-01-25"},
        // A date nobody can read would make the task due every day as
        // never done.
        FieldCase{"LastDoneMonthThirteen", kSchedLastDone, "13-45-26",
                  "INVALID DATE - USE MM-DD-YY", "11-20-26"},
        FieldCase{"LastDoneCutShort", kSchedLastDone, "12-1-26", "INVALID DATE - USE MM-DD-YY",
                  "11-20-26"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TasksScenario, SortsPassTheKeyWordsOfTheirSide) {
  for (const char* side : {"1", "2"}) {
    // The runner's list lasts through both passes; uncleared, side 2 would be compared with six
    // commands instead of three.
    commands.commands.clear();
    Setup(side);
    WriteTasks({Task("P-101", "GREASE", "M", "11-20-26")});
    // Each choice opens the menu anew: item 3 is F1, Right, Enter, Down twice, Enter.
    for (int item = 1; item <= 3; ++item) Choose(2, item);
    Key(kEsc);
    Run();
    const std::vector<std::string> expected =
        side == std::string("1")
            ? std::vector<std::string>{"RUXSORT TASKS1", "RUXSORT TASKS2", "RUXSORT TASKS3"}
            : std::vector<std::string>{"RUXSORT TASKS4", "RUXSORT TASKS5", "RUXSORT TASKS6"};
    EXPECT_EQ(commands.commands, expected) << "side " << side;
  }
}

}  // namespace
}  // namespace tasks_test
