// The work-order screen: what it shows, moving between work orders, the
// completion fields, part lines, the number search, delete, and saving.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/offplan/work_order_fixture.h"

namespace offplan_test {
namespace {

using common::Fit;
using common::TrimRight;

// A test writes its data files, queues keys and Then callbacks, and Run plays the queue against
// the work-order screen. A callback sees the screen as it stands between the keys around it, so
// its place in the queue matters. What it finds goes into a local variable that is checked after
// Run, together with the records and files left on disk. The parameterised groups build on this
// set-up and take their keys and expected results from tables. Work orders are left to the test
// itself, because the mix of used and free records is usually what it is about.
class WorkOrderScreenTest : public WorkOrderScenario {
 protected:
  void SetUp() override {
    Install();
    WriteTasks({{"P-101", "REPLACE SEAL"}});
    // "brg-1" typed as a part is found because of this row; "xyz" has no row and brings up the
    // not-found message.
    WriteParts({{'F', "BRG-1", "BALL BEARING"}});
  }
};

TEST_F(WorkOrderScreenTest, ShowsTheFirstRecordWithItsUsedPartLines) {
  Order o;
  o.completed = "";
  o.parts = {{"** Not Used **", "4"}, {"BRG-1, BALL BEARING", "2"}};
  WriteOrders({o});
  OpenScreen();
  Then([&] {
    EXPECT_EQ(console.text(3, 5, 20), "W. O. #     010595-1");
    EXPECT_EQ(console.text(4, 5, 17), "Equipment # P-101");
    EXPECT_EQ(console.text(4, 40, 21), "Week/Date Printed. : ");
    EXPECT_EQ(console.text(5, 5, 24), "Task 1... : REPLACE SEAL");
    EXPECT_EQ(console.text(8, 17, 29), "[A] Date Completed : mm-dd-yy");  // blank date
    EXPECT_EQ(console.text(11, 17, 21), "[D] Completed By   : ");
    EXPECT_EQ(console.text(15, 3, 2), "  ");  // unused line 1
    EXPECT_EQ(console.text(16, 3, 2), "2)");
    EXPECT_EQ(console.text(16, 6, 19), "BRG-1, BALL BEARING");
    EXPECT_EQ(console.text(16, 70, 1), "2");
    EXPECT_EQ(console.text(24, 2, 67),
              "[N]umber Search..[P] Add Part..[R]eset WO's..[DEL]elete..[ESC] Quit");
    // The help line starts in column 2, so column 3 is the N of [N] and column 48 the D of [DEL].
    // Both key names share one attribute, and it differs from that of the bracket in column 2.
    EXPECT_EQ(console.attr(24, 3), console.attr(24, 48));
    EXPECT_NE(console.attr(24, 3), console.attr(24, 2));
    EXPECT_NE(console.attr(8, 18), console.attr(8, 17));  // the letter in window highlight
  });
  Leave();
  Run();
}

// One character of the pattern stands for one record, so its length is also the number of records
// in the file.
struct MoveCase {
  const char* name;
  const char* pattern;  // "F" in use ("W<n>"), "T" free
  std::vector<plat::KeyString> keys;
  const char* shown;
};

std::ostream& operator<<(std::ostream& os, const MoveCase& c) {
  return os << c.name;
}

class WorkOrderMoves : public WorkOrderScreenTest,
                       public ::testing::WithParamInterface<MoveCase> {};

TEST_P(WorkOrderMoves, SkipFreeRecords) {
  const MoveCase& c = GetParam();
  std::vector<Order> orders;
  for (size_t i = 0; i < std::string(c.pattern).size(); ++i) {
    Order o;
    o.status = c.pattern[i];
    // Numbers follow the record position and count the free records too: "FTTF" gives W1, two
    // blanks and W4. The number shown therefore tells which record the screen is on.
    o.number = c.pattern[i] == 'F' ? "W" + std::to_string(i + 1) : "";
    orders.push_back(o);
  }
  WriteOrders(orders);
  OpenScreen();
  Keys(c.keys);
  std::string shown;
  // Taken before Leave, while the work order is still on the screen.
  Then([&] { shown = ShownOrder(); });
  Leave();
  Run();
  EXPECT_EQ(shown, c.shown);
}

// Ctrl-PgDn from record 1 aims at record 11: in the twelve-record pattern that is W11, not the
// last one, W12. With "FFFT" the aim is past the end and record 4 is free, so the screen settles
// on W3. PgUp on a free first record has nothing before it and turns forward to W2.
const MoveCase kMoves[] = {
    {"PgDnSkipsFree", "FTTF", {kPgDn}, "W4"},
    {"PgDnOnTheLastStays", "FTF", {kPgDn, kPgDn}, "W3"},
    {"CtrlPgDnPastTheEndTakesTheLast", "FFFT", {kCtrlPgDn}, "W3"},
    {"CtrlPgDnStepsByTen", "FTTTTTTTTTFF", {kCtrlPgDn}, "W11"},
    {"PgUpSkipsFree", "FTTF", {kPgDn, kPgUp}, "W1"},
    {"CtrlPgUpStopsAtTheFirst", "FFFFF", {kPgDn, kPgDn, kCtrlPgUp}, "W1"},
    {"PgUpOnAFreeFirstGoesForward", "TFF", {kPgUp}, "W2"},
    {"HomeGoesBackToTheFirst", "FFF", {kPgDn, kPgDn, kHome}, "W1"},
};
INSTANTIATE_TEST_SUITE_P(Keys, WorkOrderMoves, ::testing::ValuesIn(kMoves), CaseName<MoveCase>);

// The command letters are sent in both cases, "a" and "c" but "B" and "D", since either must work.
// S then has to write the fields and set the posted mark in one go.
TEST_F(WorkOrderScreenTest, CompletionFieldsAndQuantitiesArePostedBySWithoutAQuestion) {
  Order o;
  o.completed = "";
  o.parts = {{"BRG-1, BALL BEARING", ""}};
  WriteOrders({o});
  OpenScreen();
  Keys({"a", kEnter});  // blank: today's date
  Key("B");
  Type("1234");
  Key(kEnter);
  Key("c");
  Type("2.5");
  Key(kEnter);
  Key("D");
  Type("jones smith");
  Key(kEnter);
  Key("1");
  Type("2");
  Key(kEnter);
  // Starts as true so that the check below passes only if the callback really ran and found no
  // question.
  bool asked = true;
  Key("S");
  Then([&] { asked = console.contains("Should Record Be Saved."); });
  Leave();
  Run();
  EXPECT_FALSE(asked);
  const common::Record w = Orders().at(0);
  EXPECT_EQ(w.get(offplan::kWoCompleted), "01-05-95");
  EXPECT_EQ(TrimRight(w.get(offplan::kWoMeter)), "1234");
  EXPECT_EQ(TrimRight(w.get(offplan::kWoManHours)), "2.5");
  // Typed in lower case, stored in capitals.
  EXPECT_EQ(TrimRight(w.get(offplan::kWoCompletedBy)), "JONES SMITH");
  EXPECT_EQ(TrimRight(w.get(offplan::kWoFirstQuantity)), "2");
  EXPECT_EQ(w.get(offplan::kWoPosted), "1");
}

// A, then Enter: the screen shows "mm-dd-yy" for a blank field and for the
// placeholder of an open work order alike, and either becomes today's date.
struct DateCase {
  const char* name;
  const char* stored;
  const char* completed;
};

std::ostream& operator<<(std::ostream& os, const DateCase& c) {
  return os << c.name;
}

// Both tests below run over the same table, so a stored value must end up as the same date whether
// or not the date field was opened.
class DateCompleted : public WorkOrderScreenTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(DateCompleted, EnterKeepsADateAndGivesTodayForNone) {
  Order o;
  o.completed = GetParam().stored;
  WriteOrders({o});
  OpenScreen();
  // A opens the date field, Enter accepts it without typing, and S saves.
  Keys({"A", kEnter, "S"});
  Leave();
  Run();
  EXPECT_EQ(Orders().at(0).get(offplan::kWoCompleted), GetParam().completed);
}

// Posted without A at all: the placeholder is no date to post.
TEST_P(DateCompleted, IsNeverPostedAsThePlaceholder) {
  Order o;
  o.completed = GetParam().stored;
  WriteOrders({o});
  OpenScreen();
  // The "a" here is text for the Completed By field that D has opened, not the date command. The
  // entry gives S a change to save while the date stays untouched.
  Keys({"D", "a", kEnter, "S"});
  Leave();
  Run();
  EXPECT_EQ(Orders().at(0).get(offplan::kWoCompleted), GetParam().completed);
  EXPECT_EQ(Orders().at(0).get(offplan::kWoPosted), "1");
}

// The kept date is two days before the test's today, 01-05-95, so keeping it and replacing it give
// different results.
const DateCase kDates[] = {
    {"BlankIsToday", "", "01-05-95"},
    {"PlaceholderIsToday", "mm-dd-yy", "01-05-95"},
    {"DateIsKept", "01-03-95", "01-03-95"},
};
INSTANTIATE_TEST_SUITE_P(Entries, DateCompleted, ::testing::ValuesIn(kDates), CaseName<DateCase>);

struct SaveCase {
  const char* name;
  plat::KeyString answer;
  bool written;
};

std::ostream& operator<<(std::ostream& os, const SaveCase& c) {
  return os << c.name;
}

class SaveQuestion : public WorkOrderScreenTest, public ::testing::WithParamInterface<SaveCase> {};

// The change to Completed By is what brings up the question; PgDn is the attempt to leave. The
// second work order gives PgDn somewhere to go.
TEST_P(SaveQuestion, IsAskedWhenAChangedOrderIsLeft) {
  WriteOrders({Order{}, Order{'F', "010595- 2"}});
  OpenScreen();
  Key("D");
  Type("ann");
  Key(kEnter);
  bool asked = false;
  Key(kPgDn);
  Then([&] { asked = console.contains("Should Record Be Saved.   [YES / No]"); });
  // The answer has to follow directly after the callback, because the question is waiting for a
  // key at that point.
  Key(GetParam().answer);
  Leave();
  Run();
  EXPECT_TRUE(asked);
  const common::Record w = Orders().at(0);
  EXPECT_EQ(TrimRight(w.get(offplan::kWoCompletedBy)), GetParam().written ? "ANN" : "");
  // Saving from the question also posts, just as S does. After a No the mark is still a blank, not
  // an empty string, as the field is one character wide.
  EXPECT_EQ(w.get(offplan::kWoPosted), GetParam().written ? "1" : " ");
}

// Only "n" in this table throws the change away; Enter counts as a yes.
const SaveCase kSaves[] = {
    {"NoKeepsTheFile", "n", false},
    {"YesSavesAndPosts", "y", true},
    {"AnyOtherKeySaves", kEnter, true},
};
INSTANTIATE_TEST_SUITE_P(Answers, SaveQuestion, ::testing::ValuesIn(kSaves), CaseName<SaveCase>);

// A changed work order is saved into its own record whichever way the
// user moves off it, never into the record moved to.
struct MoveSaveCase {
  const char* name;
  plat::KeyString key;
};

std::ostream& operator<<(std::ostream& os, const MoveSaveCase& c) {
  return os << c.name;
}

class SaveOnMove : public WorkOrderScreenTest,
                   public ::testing::WithParamInterface<MoveSaveCase> {};

TEST_P(SaveOnMove, WritesTheOrderThatWasChanged) {
  // The change is made in the middle record of three, so keys in both directions have a neighbour
  // to move to. A save into the wrong record would land in W1 or W3.
  const std::vector<Order> orders = {Order{'F', "W1"}, Order{'F', "W2"}, Order{'F', "W3"}};
  WriteOrders(orders);
  OpenScreen();
  Key(kPgDn);
  Key("D");
  Type("ann");
  Keys({kEnter, GetParam().key, "y"});
  Leave();
  Run();
  const std::vector<common::Record> after = Orders();
  ASSERT_EQ(after.size(), 3u);
  // The neighbours are compared byte for byte, so a stray write to any of their fields shows up,
  // not just one to Completed By.
  EXPECT_EQ(after[0].bytes(), OrderRecord(orders[0]).bytes());
  EXPECT_EQ(TrimRight(after[1].get(offplan::kWoNumber)), "W2");
  EXPECT_EQ(TrimRight(after[1].get(offplan::kWoCompletedBy)), "ANN");
  EXPECT_EQ(after[1].get(offplan::kWoPosted), "1");
  EXPECT_EQ(after[2].bytes(), OrderRecord(orders[2]).bytes());
}

const MoveSaveCase kMoveSaves[] = {
    {"Home", kHome}, {"PgUp", kPgUp},         {"CtrlPgUp", kCtrlPgUp},
    {"PgDn", kPgDn}, {"CtrlPgDn", kCtrlPgDn},
};
INSTANTIATE_TEST_SUITE_P(Keys, SaveOnMove, ::testing::ValuesIn(kMoveSaves), CaseName<MoveSaveCase>);

// A work order already marked as posted may be edited on the screen, here from quantity 1 to 5,
// but S must refuse to write it a second time.
TEST_F(WorkOrderScreenTest, PostedOrderIsAlreadySavedAndNotWrittenAgain) {
  Order o;
  o.completed = "01-04-95";
  o.posted = "1";
  o.parts = {{"BRG-1, BALL BEARING", "1"}};
  WriteOrders({o});
  WriteParts({{'F', "BRG-1", "BALL BEARING"}});
  // Both files are compared as a whole, so a second posting that touched the parts but not the
  // work order would be noticed too.
  const std::string partsBefore = ReadFile("DATA/PARTS.LST");
  const std::string before = ReadFile("DATA/USWORK.LST");
  OpenScreen();
  Key("1");
  Type("5");
  Key(kEnter);
  bool refused = false;
  Key("S");
  Then([&] {
    refused =
        console.contains("This Work Order Is Already Saved, Go To Individual Databases To Update.");
  });
  // Clears the message. The callback above must come before this key, or the text would be gone.
  Key("x");
  Leave();
  Run();
  EXPECT_TRUE(refused);
  EXPECT_EQ(ReadFile("DATA/USWORK.LST"), before);
  EXPECT_EQ(ReadFile("DATA/PARTS.LST"), partsBefore);
}

struct PartLineCase {
  const char* name;
  std::string typed;
  // An unknown part needs one more key than a known one, to clear the message before the quantity.
  // A blank entry has none, as no quantity is asked for.
  std::vector<plat::KeyString> then;  // keys after the entry
  const char* line;                   // part line 2 afterwards
  const char* quantity;
  bool notFound;  // the message was shown
};

std::ostream& operator<<(std::ostream& os, const PartLineCase& c) {
  return os << c.name;
}

class AddPart : public WorkOrderScreenTest, public ::testing::WithParamInterface<PartLineCase> {};

TEST_P(AddPart, FillsTheFirstUnusedLine) {
  const PartLineCase& c = GetParam();
  Order o;
  o.parts = {{"GSK-4, GASKET", "1"}, {"** Not Used **", "9"}};
  WriteOrders({o});
  OpenScreen();
  Key("p");
  Type(c.typed);
  Key(kEnter);
  bool notFound = false;
  Then([&] { notFound = console.contains("   Part Number Not Found    "); });
  Keys(c.then);
  Key("S");
  Leave();
  Run();
  EXPECT_EQ(notFound, c.notFound);
  const common::Record w = Orders().at(0);
  EXPECT_EQ(w.get(offplan::kWoFirstPartLine + 1), Fit(c.line, 54));
  EXPECT_EQ(TrimRight(w.get(offplan::kWoFirstQuantity + 1)), c.quantity);
  EXPECT_EQ(TrimRight(w.get(offplan::kWoFirstPartLine)), "GSK-4, GASKET");
}

// "brg-1" is found and stored as number and description, "BRG-1, BALL BEARING". "xyz" is not on
// file, so after the message it is kept as typed, in capitals and without a description.
const PartLineCase kPartLines[] = {
    {"KnownPart", "brg-1", {"3", kEnter}, "BRG-1, BALL BEARING", "3", false},
    {"UnknownPartAsTyped", "xyz", {"x", "4", kEnter}, "XYZ", "4", true},
    {"BlankEntryLeavesItUnused", "", {}, "** Not Used **", "", false},
};
INSTANTIATE_TEST_SUITE_P(Entries, AddPart, ::testing::ValuesIn(kPartLines), CaseName<PartLineCase>);

TEST_F(WorkOrderScreenTest, AddPartWithEveryLineUsedDoesNothing) {
  Order o;
  // Nine entries fill all the part lines of a work order.
  for (int k = 1; k <= 9; ++k) o.parts.push_back({"GSK-" + std::to_string(k) + ", GASKET", "1"});
  WriteOrders({o});
  const std::string before = ReadFile("DATA/USWORK.LST");
  OpenScreen();
  Keys({"p", "S"});  // nothing to add, nothing changed to save
  Leave();
  Run();
  // Equal bytes also show that S does not set the posted mark on a work order nobody changed.
  EXPECT_EQ(ReadFile("DATA/USWORK.LST"), before);
}

struct SearchCase {
  const char* name;
  const char* pattern;
  const char* shown;
  bool notFound;
};

std::ostream& operator<<(std::ostream& os, const SearchCase& c) {
  return os << c.name;
}

class NumberSearch : public WorkOrderScreenTest,
                     public ::testing::WithParamInterface<SearchCase> {};

TEST_P(NumberSearch, FindsTheFirstNumberHoldingThePattern) {
  // The blank in "010595- 2" is part of the number. "- 2" fits only record 3, because record 4 has
  // "- 12", and "12" fits only record 4.
  WriteOrders(
      {Order{'F', "010495-1"}, Order{'T', ""}, Order{'F', "010595- 2"}, Order{'F', "010595- 12"}});
  OpenScreen();
  // Moves to record 3 first, so that ending on record 1 after a failed search is a real move and
  // not just staying put.
  Key(kPgDn);
  Key("n");
  Type(GetParam().pattern);
  Key(kEnter);
  bool notFound = false;
  Then([&] { notFound = console.contains("       File Not Found       "); });
  // Clears the message after a failed search. After a hit there is no message, and the key must
  // leave the work order found on the screen.
  Key("x");
  std::string shown;
  Then([&] { shown = ShownOrder(); });
  Leave();
  Run();
  EXPECT_EQ(shown, GetParam().shown);
  EXPECT_EQ(notFound, GetParam().notFound);
}

const SearchCase kSearches[] = {
    {"PartOfTheNumber", "- 2", "010595- 2", false},
    {"DigitsAnywhere", "12", "010595- 12", false},
    {"NotFoundGoesToRecordOne", "0696", "010495-1", true},
};
INSTANTIATE_TEST_SUITE_P(Patterns, NumberSearch, ::testing::ValuesIn(kSearches),
                         CaseName<SearchCase>);

struct DeleteCase {
  const char* name;
  const char* level;
  bool deleted;
};

std::ostream& operator<<(std::ostream& os, const DeleteCase& c) {
  return os << c.name;
}

class DeleteOrder : public WorkOrderScreenTest, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteOrder, FreesTheRecordKeepingItsLastField) {
  // Installs again with security on, so that the level written to the session counts.
  Install({.security = "Y"});
  WriteSession(GetParam().level);
  Order o;
  // A value of its own in the last field, so the comparison of the whole record would show if
  // deleting changed it.
  o.last = "ABCD";
  o.posted = "1";
  WriteOrders({Order{'F', "W1"}, o});
  OpenScreen();
  // The delete is done on record 2, so that the return to record 1 can be seen.
  Keys({kPgDn, kDel});
  std::string shown;
  Then([&] { shown = ShownOrder(); });
  Leave();
  Run();
  const common::Record w = Orders().at(1);
  if (GetParam().deleted) {
    common::Record expected = OrderRecord(o);
    expected.makeFree(offplan::kWoPosted);
    EXPECT_EQ(w.bytes(), expected.bytes());
    EXPECT_EQ(shown, "W1");  // the screen starts again at record 1
  } else {
    EXPECT_EQ(w.bytes(), OrderRecord(o).bytes());
    EXPECT_EQ(shown, "010595-1");
  }
}

// The two levels lie on either side of the limit: 3 may delete, 2 may not.
const DeleteCase kDeletes[] = {
    {"LevelThreeDeletes", "3", true},
    {"LevelTwoCannot", "2", false},
};
INSTANTIATE_TEST_SUITE_P(Levels, DeleteOrder, ::testing::ValuesIn(kDeletes), CaseName<DeleteCase>);

// A record that holds no work order (an empty file, a deleted work order)
// has nothing to complete: the editing keys are ignored and nothing is
// saved, posted or deleted.
struct NotInUseCase {
  const char* name;
  std::vector<Order> orders;
  std::vector<plat::KeyString> keys;
};

std::ostream& operator<<(std::ostream& os, const NotInUseCase& c) {
  return os << c.name;
}

class NotInUse : public WorkOrderScreenTest, public ::testing::WithParamInterface<NotInUseCase> {};

TEST_P(NotInUse, IsNeitherEditedNorPosted) {
  WriteOrders(GetParam().orders);
  const std::string orders = ReadFile("DATA/USWORK.LST");
  const std::string parts = ReadFile("DATA/PARTS.LST");
  OpenScreen();
  Keys(GetParam().keys);
  bool asked = false;
  std::string by;
  Then([&] {
    asked = console.contains("Should Record Be Saved.");
    by = console.text(11, 38, 20);  // a record past the end reads as NULs
    // NULs become blanks before the trim, so an empty field compares equal to "" whether the
    // record was past the end or just blank.
    std::replace(by.begin(), by.end(), '\0', ' ');
    by = TrimRight(by);
  });
  Leave();
  Run();
  EXPECT_FALSE(asked);
  EXPECT_EQ(by, "");
  EXPECT_EQ(ReadFile("DATA/USWORK.LST"), orders);
  EXPECT_EQ(ReadFile("DATA/PARTS.LST"), parts);
}

// Status, number, item, task and date are given outright because a plain Order{} is a work order
// in use, with a number. This has to stand above kNotInUse, which copies it while the file's
// objects are being initialised in order.
const Order kFreeOrder{.status = 'T', .number = "", .item = "", .task1 = "", .completed = ""};
// The keys are those of a complete edit. Since D is ignored here, the letters after it reach the
// screen as keys of their own and not as text.
const NotInUseCase kNotInUse[] = {
    {"EmptyFileSavedByS", {}, {"D", "a", "n", "n", kEnter, "S"}},
    {"EmptyFileLeftByPgDn", {}, {"D", "a", "n", "n", kEnter, kPgDn}},
    {"EmptyFileDeleted", {}, {kDel}},
    {"FreeRecordQuantity", {kFreeOrder}, {"1", "2", kEnter, "S"}},
    {"FreeRecordAddedPart", {kFreeOrder}, {"P", "B", "R", "G", "-", "1", kEnter, "1", kEnter, "S"}},
    {"FreeRecordCompleted", {kFreeOrder}, {"A", kEnter, "S"}},
};
INSTANTIATE_TEST_SUITE_P(Records, NotInUse, ::testing::ValuesIn(kNotInUse), CaseName<NotInUseCase>);

TEST_F(WorkOrderScreenTest, EscReturnsToTheTaskForm) {
  WriteOrders({Order{}});
  OpenScreen();
  Key(kEsc);
  bool form = false;
  // Looks between the two Escs: the first leaves the screen for the task form, the second ends the
  // program.
  Then([&] { form = console.contains("F1 for Menu - <ESC> to Quit - <SPACE> for Parts Screen"); });
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(form);
}

}  // namespace
}  // namespace offplan_test
