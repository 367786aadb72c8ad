// The parts and tools screen: cursor cells, Del, typed part numbers looked
// up in PARTS.LST, quantities, Space back to the form, Esc and the idle
// screen saver.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/offplan/offplan_fixture.h"

namespace offplan_test {
namespace {

// Exercises the second screen of a task, which edits the part and quantity lines of the same
// record the form shows. The tests start from a task with two filled lines, go over with Space,
// play keys and then read the record back from the file. A change made here stays pending until
// the question on leaving, whether the program is left from this screen or from the form after
// another Space. A case that expects no change therefore queues no answer and compares the whole
// record.
Task WithTwoParts() {
  Task t{"P-101"};
  t.task1 = "REPLACE SEAL";
  t.description = "PROCESS WATER PUMP";
  t.parts = {{"BRG-1, BALL BEARING", " 2"}, {"SEAL-9, SHAFT SEAL", " 1"}};
  return t;
}

// Each entry stands for one outcome of the lookup: status F and R are found, T is not. The last
// one is missed because typed text is turned into capitals, and "BRG-LC" does not match "brg-lc".
const std::vector<Item> kStock = {{'T', "GONE-1", "DELETED PART"},
                                  {'F', "BRG-1", "BALL BEARING"},
                                  {'R', "RES-4", "RESERVED PART"},
                                  {'F', "brg-lc", "STORED IN LOWER CASE"}};

// The two flags also shape the script: notFound adds a key to close the message, and changed adds
// the "y" for the save question. A wrong flag puts the later keys out of step.
struct PartsCase {
  const char* name;
  std::vector<plat::KeyString> keys;  // on the parts screen, cursor on line 1, part column
  int line;
  std::string partLine, quantity;  // line `line` afterwards
  bool changed;
  bool notFound = false;
};

std::ostream& operator<<(std::ostream& os, const PartsCase& c) {
  return os << c.name;
}

class PartsScreen : public OffplanScenario, public ::testing::WithParamInterface<PartsCase> {};

TEST_P(PartsScreen, ChangesTheLineInTheRecord) {
  const PartsCase& c = GetParam();
  Install();
  WriteTasks({WithTwoParts()});
  WriteParts(kStock);
  Key(kSpace);
  Then([this] {
    EXPECT_TRUE(console.contains("Hit <SPACE> to Switch Screens - Hit <ESC> to Quit"));
  });
  Keys(c.keys);
  bool message = false;
  // The message waits for a key, so it is read first and then closed with the "x", which does not
  // reach the field.
  if (c.notFound) {
    Then([&] { message = console.contains("   Part Number Not Found    "); });
    Key("x");
  }
  Keys({kSpace, kEsc});
  if (c.changed) Key("y");
  Run();
  EXPECT_EQ(message, c.notFound);
  const common::Record r = Tasks()[0];
  EXPECT_EQ(common::TrimRight(r.get(offplan::kFirstPartLine + c.line - 1)), c.partLine);
  EXPECT_EQ(common::TrimRight(r.get(offplan::kFirstQuantity + c.line - 1)), c.quantity);
  if (!c.changed) {
    EXPECT_EQ(r.bytes(), TaskRecord(WithTwoParts()).bytes());
  }
}

// Typing overwrites the old text from its first character, so the rest must be cut off. On an
// unused line "b" gives "b* Not Used **" and this key leaves "b"; on the quantity " 2" a "5" gives
// "52" and then "5".
const plat::KeyString kClearRest = kCtrlEnd;

// A number that is found becomes "number, description"; one that is not found stays in the line in
// capitals and still counts as a change. Emptying a part line, by Del or by clearing the text,
// also empties its quantity. Typing "B" over the "B" of "BRG-1, BALL BEARING" leaves the text
// equal, so there is neither a lookup message nor a save question.
INSTANTIATE_TEST_SUITE_P(
    Parts, PartsScreen,
    ::testing::Values(
        PartsCase{"DelEmptiesTheLine", {kDel}, 1, "** Not Used **", "", true},
        PartsCase{"TypedNumberIsLookedUp",
                  {kDown, kDown, "b", kClearRest, "r", "g", "-", "1", kEnter},
                  3,
                  "BRG-1, BALL BEARING",
                  "",
                  true},
        PartsCase{"ReservedPartIsFound",
                  {kDown, kDown, "r", kClearRest, "e", "s", "-", "4", kEnter},
                  3,
                  "RES-4, RESERVED PART",
                  "",
                  true},
        PartsCase{"FreePartIsNotFound",
                  {kDown, kDown, "g", kClearRest, "o", "n", "e", "-", "1", kEnter},
                  3,
                  "GONE-1",
                  "",
                  true,
                  true},
        PartsCase{"PartStoredInLowerCaseIsNotFound",
                  {kDown, kDown, "b", kClearRest, "r", "g", "-", "l", "c", kEnter},
                  3,
                  "BRG-LC",
                  "",
                  true,
                  true},
        PartsCase{"DoubleQuoteIsKeptAsTyped",
                  {kDown, kDown, "a", kClearRest, "\"", "b", kEnter},
                  3,
                  "A\"B",
                  "",
                  true,
                  true},
        PartsCase{
            "ClearedLineIsUnused", {"x", kHome, kClearRest, kEnter}, 1, "** Not Used **", "", true},
        PartsCase{"SameTextChangesNothing", {"B", kEnter}, 1, "BRG-1, BALL BEARING", " 2", false},
        PartsCase{"QuantityDigitEdits",
                  {kRight, "5", kClearRest, kEnter},
                  1,
                  "BRG-1, BALL BEARING",
                  "5",
                  true},
        PartsCase{"QuantityTakesNoLetter", {kRight, "a"}, 1, "BRG-1, BALL BEARING", " 2", false},
        PartsCase{"UpFromTheFirstLineWrapsToTheNinth",
                  {kUp, kRight, "7", kEnter},
                  9,
                  "** Not Used **",
                  "7",
                  true},
        PartsCase{"LeftBackToThePartColumn",
                  {kDown, kRight, kLeft, kDel},
                  2,
                  "** Not Used **",
                  "",
                  true}),
    CaseName<PartsCase>);

TEST_F(OffplanScenario, PartsScreenShowsTheLinesAndHighlightsTheCursorCell) {
  Install();
  WriteTasks({WithTwoParts()});
  Key(kSpace);
  Then([this] {
    EXPECT_EQ(console.text(8, 8, 37), "Equipment : P-101, PROCESS WATER PUMP");
    // Part line n is on screen row n + 10, its text starts at column 8 after the line number, and
    // its quantity is at column 67.
    EXPECT_EQ(console.text(11, 5, 22), "1) BRG-1, BALL BEARING");
    EXPECT_EQ(console.text(11, 67, 2), " 2");
    EXPECT_EQ(console.text(13, 5, 17), "3) ** Not Used **");
    EXPECT_EQ(console.attr(11, 8), 4 * 16 + 15) << "the part line under the cursor";
  });
  Key(kRight);
  Then([this] {
    EXPECT_EQ(console.attr(11, 67), 4 * 16 + 15);
    // The old cell must lose the highlight, or two cells would look selected.
    EXPECT_NE(console.attr(11, 8), 4 * 16 + 15);
  });
  Keys({kSpace, kEsc});
  Run();
}

TEST_F(OffplanScenario, EscOnThePartsScreenEndsTheProgramAfterTheQuestion) {
  Install();
  WriteTasks({WithTwoParts()});
  Keys({kSpace, kDel, kEsc});
  bool asked = false;
  Then([&] { asked = console.contains("Should Record Be Saved."); });
  Key("y");
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(asked);
  // With the script used up, the Esc here ended the program directly, without going back to the
  // form first.
  EXPECT_TRUE(console.script.empty());
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix
  // and leaves the time out.
  EXPECT_EQ(UserLog().back().rfind("  EXIT From ", 0), 0u);
}

TEST_F(OffplanScenario, F10OnThePartsScreenRunsTheExitSequence) {
  Install();
  WriteTasks({WithTwoParts()});
  // Del makes a change, so F10 has to ask before it ends; the "n" drops the change and the file
  // keeps its old bytes.
  Keys({kSpace, kDel, kF10, "n"});
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Tasks()[0].bytes(), TaskRecord(WithTwoParts()).bytes()) << "answered No";
  EXPECT_EQ(UserLog().back().rfind("  EXIT From ", 0), 0u);
}

TEST_F(OffplanScenario, PartsScreenSaverComesOnceAfter120SecondsAndTheTimeStartsAnew) {
  Install();
  WriteTasks({WithTwoParts()});
  int savers = 0;
  Key(kSpace);
  // The time moves in one step and the screen is read in the next, so that the program gets a turn
  // in between to notice the idle time.
  Then([this] { clock.advance(121); });
  Then([&] { savers += console.contains("HIT ANY KEY"); });
  Key("k");  // ends the screen saver
  Then([&] {
    EXPECT_TRUE(console.contains("Hit <SPACE> to Switch Screens - Hit <ESC> to Quit"));
    // 221 seconds have now passed in all, but only 100 since the key that ended the screen saver.
    // A second one would appear here if that key did not start the count again.
    clock.advance(100);
  });
  Then([&] { savers += console.contains("HIT ANY KEY"); });
  Keys({kSpace, kEsc});
  Run();
  EXPECT_EQ(savers, 1);
}

TEST_F(OffplanScenario, LevelTwoCannotChangeParts) {
  Install({.security = "Y"});
  WriteSession("2");
  WriteTasks({WithTwoParts()});
  WriteParts(kStock);
  // Tries both Del and a typed letter. No answer is queued after the last Esc, since refused
  // changes must not lead to the save question.
  Keys({kSpace, kDel, kDown, "r", kEnter, kSpace, kEsc});
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Tasks()[0].bytes(), TaskRecord(WithTwoParts()).bytes());
}

}  // namespace
}  // namespace offplan_test
