// Editing form lines in place: the rule of each line, the priority box,
// the number look-up in both modes and its message, the double quote.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/offplan/offplan_fixture.h"

namespace offplan_test {
namespace {

Task StoredTask() {
  Task t{"P-101"};
  t.task1 = "REPLACE SEAL";
  t.task2 = "CHECK SLEEVE";
  t.task3 = "ALIGN";
  t.date = "12-14-94";
  t.meter = " 18420";
  t.times = " 2";
  t.priority = "2";
  t.hours = " 6.5";
  t.lastBy = "MORALES";
  t.description = "PROCESS WATER PUMP";
  return t;
}

// Down presses from line 2 to a form line.
std::vector<plat::KeyString> ToLine(int line) {
  std::vector<plat::KeyString> keys;
  for (int l = 2; l != line; l = offplan::NextFormLine(l)) keys.push_back(kDown);
  return keys;
}

struct LineCase {
  const char* name;
  int line;
  std::vector<plat::KeyString> keys;  // on that line
  int field;
  std::string stored;  // the field afterwards
  // True also where the stored text ends up the same, as with Del on the priority line.
  bool changed;        // the save question comes at the exit
};

std::ostream& operator<<(std::ostream& os, const LineCase& c) {
  return os << c.name;
}

class LineEdit : public OffplanScenario, public ::testing::WithParamInterface<LineCase> {};

// Each case goes to its line, plays its keys and leaves with Esc. The answer "y" is queued just
// for a changed record, since otherwise no question would read it.
TEST_P(LineEdit, StoresByTheRuleOfTheLine) {
  const LineCase& c = GetParam();
  Install();
  WriteTasks({StoredTask()});
  Keys(ToLine(c.line));
  Keys(c.keys);
  bool asked = false;
  Key(kEsc);
  Then([&] { asked = console.contains("Should Record Be Saved.   [YES / No]"); });
  if (c.changed) Key("y");
  EXPECT_EQ(Run(), 0);
  // Without a question the program ends before the check comes up.
  EXPECT_EQ(asked, c.changed);
  ASSERT_EQ(Tasks().size(), 1u);
  // Stored fields are padded with blanks on the right, so those are cut. Leading blanks count: an
  // untouched times field is " 2", not "2".
  EXPECT_EQ(common::TrimRight(Tasks()[0].get(c.field)), c.stored);
}

// Pressed after the first typed character to drop the old text behind it: "n", this key, "e", "w"
// gives "new". It must stay defined above the case tables, which copy it during static
// initialisation.
const plat::KeyString kClearRest = kCtrlEnd;

// The first key on a line both opens the editor and is its first input. A key the line refuses
// opens nothing, so those cases have no Enter and Esc leaves at once. A typed date is not checked:
// "7" over "12-14-94" stores "72-14-94", while an emptied one becomes the current day. On the
// priority line "p" opens the box and the next key chooses, with "x" giving "4".
INSTANTIATE_TEST_SUITE_P(
    TaskForm, LineEdit,
    ::testing::Values(
        LineCase{"Task1TypedCharacterReplacesTheFirst",
                 3,
                 {"x", kEnter},
                 offplan::kTask1,
                 "xEPLACE SEAL",
                 true},
        LineCase{"Task2KeepsCaseAsTyped",
                 4,
                 {"n", kClearRest, "e", "w", kEnter},
                 offplan::kTask2,
                 "new",
                 true},
        LineCase{"Task3", 5, {"Z", kClearRest, kEnter}, offplan::kTask3, "Z", true},
        LineCase{"ManHours", 10, {"8", kClearRest, kEnter}, offplan::kManHours, "8", true},
        LineCase{
            "UnchangedTextAsksNothing", 3, {"R", kEnter}, offplan::kTask1, "REPLACE SEAL", false},
        LineCase{
            "DateStartsWithTypedSeven", 6, {"7", kEnter}, offplan::kDateLastDone, "72-14-94", true},
        LineCase{"DateIgnoresALetter", 6, {"A"}, offplan::kDateLastDone, "12-14-94", false},
        LineCase{"DateClearedIsToday",
                 6,
                 {"1", kHome, kClearRest, kEnter},
                 offplan::kDateLastDone,
                 "01-05-95",
                 true},
        LineCase{"TimesPerYearTakesNoLetters",
                 8,
                 {"4", kClearRest, "x", "5", kEnter},
                 offplan::kTimesPerYear,
                 "45",
                 true},
        LineCase{"TimesPerYearIgnoresALetter", 8, {"q"}, offplan::kTimesPerYear, " 2", false},
        LineCase{"PriorityDigit", 9, {"p", "3"}, offplan::kPriority, "3", true},
        LineCase{"PrioritySameDigitAsksNothing", 9, {"p", "2"}, offplan::kPriority, "2", false},
        LineCase{"PriorityOtherKeyIsRoutine", 9, {"p", "x"}, offplan::kPriority, "4", true},
        LineCase{"LastDoneByInUpperCase",
                 11,
                 {"j", kClearRest, "o", "n", "e", "s", kEnter},
                 offplan::kLastDoneBy,
                 "JONES",
                 true},
        LineCase{"DelBlanksTheField", 4, {kDel}, offplan::kTask2, "", true},
        LineCase{"DelOnLastDoneByBlanksNames", 11, {kDel}, offplan::kLastDoneBy, "", true},
        LineCase{"DelOnPriorityBlanksNothing", 9, {kDel}, offplan::kPriority, "2", true}),
    CaseName<LineCase>);

// The first check runs while the box waits for its choice, the second once the form is back. The
// form already shows 3 there, though the file still holds 2 after the answer No.
TEST_F(OffplanScenario, PriorityBoxListsTheChoicesAndTheFormNamesTheChoice) {
  Install();
  WriteTasks({StoredTask()});
  Keys(ToLine(9));
  Key("p");
  Then([this] {
    EXPECT_EQ(console.text(10, 33, 14), "[1] Emergency!");
    EXPECT_EQ(console.text(14, 33, 15), "[5] Contingency");
  });
  Key("3");
  Then([this] { EXPECT_EQ(Shown(9, 15), "3 - Important  "); });
  Key(kEsc);
  Key("n");
  Run();
  EXPECT_EQ(Tasks()[0].get(offplan::kPriority), "2") << "answered No: nothing written";
}

// The order of the two records matters: the first puts "Important" on the screen, and paging to
// priority "x" replaces the character but finds no name to draw over the old one.
TEST_F(OffplanScenario, AnUnknownPriorityKeepsTheNameShownLast) {
  Install();
  Task important = StoredTask();
  important.priority = "3";
  Task odd = StoredTask();
  odd.priority = "x";
  WriteTasks({important, odd});
  Key(kPgDn);
  Then([this] { EXPECT_EQ(Shown(9, 15), "x - Important  "); });
  Key(kEsc);
  Run();
}

// The first Esc closes the menu and the second leaves the program. No answer is queued, as nothing
// was changed.
TEST_F(OffplanScenario, EnterOpensTheMenuAndDoesNotEdit) {
  Install();
  WriteTasks({StoredTask()});
  Keys(ToLine(3));
  Key(kEnter);
  Then([this] { EXPECT_TRUE(console.contains("Press ESC to Quit")); });
  Key(kEsc);
  Key(kEsc);
  Run();
  EXPECT_EQ(Tasks()[0].get(offplan::kTask1), common::Fit("REPLACE SEAL", 40));
}

struct LookUpCase {
  const char* name;
  int mode;
  std::vector<Item> items;  // of EQUIP.LST (mode 1) or VALVE.LST (mode 2)
  std::string typed;
  // An item found gives its own spelling, so "P-LOW" stores "p-low". With none found the typed
  // number is kept in upper case, and meter and description are emptied.
  std::string number, meter, description;  // stored afterwards
  bool notFound;
};

std::ostream& operator<<(std::ostream& os, const LookUpCase& c) {
  return os << c.name;
}

class NumberLookUp : public OffplanScenario, public ::testing::WithParamInterface<LookUpCase> {};

// The first character replaces the start of "P-101" and the rest is cleared before typing goes on.
// Each case changes the number, so the save question always comes and "y" is always queued.
TEST_P(NumberLookUp, TakesNumberMeterAndDescriptionOfTheItemFound) {
  const LookUpCase& c = GetParam();
  Install();
  WriteTasks({StoredTask()}, c.mode);
  if (c.mode == 1)
    WriteEquipment(c.items);
  else
    WriteValves(c.items);
  Type(c.typed.substr(0, 1));
  Key(kClearRest);
  Type(c.typed.substr(1));
  Key(kEnter);
  bool message = false;
  Then([&] {
    message = console.contains(c.mode == 1 ? "Equipment Number Not Found    "
                                           : "Valve Number Not Found    ");
  });
  if (c.notFound) Key("x");
  Key(kEsc);
  Key("y");
  Run(c.mode);
  EXPECT_EQ(message, c.notFound);
  const common::Record r = Tasks(c.mode)[0];
  EXPECT_EQ(common::TrimRight(r.get(offplan::kTaskNumber)), c.number);
  EXPECT_EQ(common::TrimRight(r.get(offplan::kMeterReading)), c.meter);
  EXPECT_EQ(common::TrimRight(r.get(offplan::kDescription)), c.description);
}

// P-200 is listed twice, with the 'T' item first: the look-up has to pass over it and take the 'F'
// one.
const std::vector<Item> kEquipment = {{'T', "P-200", "OLD PUMP", " 5"},
                                      {'F', "P-200", "FEED PUMP", " 1200"},
                                      {'C', "M-7", "PUMP MOTOR", " 300"},
                                      {'F', "p-low", "STORED IN LOWER CASE", " 9"}};
// Status 'f' counts like 'F'. A 'C' item is found among equipment but not among valves.
const std::vector<Item> kValves = {{'f', "V-10", "GATE VALVE"}, {'C', "V-11", "COMPONENT"}};

// A valve brings no meter reading, so the task's old " 18420" must be gone after V-10 is found.
INSTANTIATE_TEST_SUITE_P(
    TaskForm, NumberLookUp,
    ::testing::Values(
        LookUpCase{"EquipmentTypedInLowerCase", 1, kEquipment, "p-200", "P-200", " 1200",
                   "FEED PUMP", false},
        LookUpCase{"EquipmentComponent", 1, kEquipment, "M-7", "M-7", " 300", "PUMP MOTOR", false},
        LookUpCase{"EquipmentStoredInLowerCase", 1, kEquipment, "P-LOW", "p-low", " 9",
                   "STORED IN LOWER CASE", false},
        LookUpCase{"EquipmentUnknown", 1, kEquipment, "x-1", "X-1", "", "", true},
        LookUpCase{"ValveWithLowerCaseStatus", 2, kValves, "v-10", "V-10", "", "GATE VALVE", false},
        LookUpCase{"ValveComponentIsNoValve", 2, kValves, "V-11", "V-11", "", "", true}),
    CaseName<LookUpCase>);

// Compared without trimming, as 32 characters fill the whole field.
TEST_F(OffplanScenario, DescriptionOfTheItemIsCutToThirtyTwoCharacters) {
  Install();
  WriteTasks({StoredTask()});
  WriteEquipment({{'F', "B-1", std::string(40, 'D'), " 1"}});
  Keys({"b", kClearRest, "-", "1", kEnter, kEsc, "y"});
  Run();
  EXPECT_EQ(Tasks()[0].get(offplan::kDescription), std::string(32, 'D'));
}

// Enter on a"b does not accept the number but reopens the editor at the quote, one column after
// the field's start at 22. Del there removes a single character, where on a form line it blanks
// the field, and the second Enter looks up "AB".
TEST_F(OffplanScenario, NumberWithADoubleQuoteIsEditedAgainOnTheQuote) {
  Install();
  WriteTasks({StoredTask()});
  WriteEquipment({{'F', "AB", "AGITATOR", " 1"}});
  Keys({"a", kClearRest, "\"", "b", kEnter});
  Then([this] { EXPECT_EQ(console.cursorCol, 22 + 1) << "the editor is open on the quote"; });
  Keys({kDel, kEnter, kEsc, "y"});
  Run();
  EXPECT_EQ(common::TrimRight(Tasks()[0].get(offplan::kTaskNumber)), "AB");
  EXPECT_EQ(common::TrimRight(Tasks()[0].get(offplan::kDescription)), "AGITATOR");
}

}  // namespace
}  // namespace offplan_test
