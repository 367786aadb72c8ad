// Add, Copy and Delete of parts, the level gates, search and sort.
#include <gtest/gtest.h>

#include "platform/command.h"
#include "tests/parts/parts_fixture.h"

namespace parts_test {
namespace {

// Record 2 is free between two live parts, so the new part must land there and the file must not
// grow. The part number and the manufacturer code are typed in small letters and stored as
// capitals, while the description stays as typed.
TEST_F(PartsScenario, AddTakesTheFirstFreeRecord) {
  Install();
  WriteParts({Part("A-1"), FreePart(), Part("C-3")});
  WriteCompanies("MANUFACT.LST", {{"M1", "ACME"}});
  Key(kCtrlA);
  Then([this] { EXPECT_TRUE(console.contains("Add Record to Database")); });
  AddKeys(Spec(), {{kNumber, "new-2"},
                   {kDescription, "Gasket"},
                   {kManufacturer, "m1"},
                   {kReorderPoint, "5"},
                   {kOnHand, "2"}});
  Then([this] { EXPECT_EQ(Shown(kNumber), "NEW-2"); });
  Key(kEsc);
  Run();
  const common::Record r = PartAt(2);
  EXPECT_EQ(r.status(), 'F');
  EXPECT_EQ(Field(r, kNumber), "NEW-2");
  EXPECT_EQ(Field(r, kDescription), "Gasket");
  EXPECT_EQ(Field(r, kManufacturer), "M1");
  EXPECT_EQ(Field(r, kReorderPoint), "5");
  EXPECT_EQ(Field(r, kOnHand), "2");
  // The part's fields are followed by ten blank bytes up to the end of the record, which makes it
  // 416 bytes long.
  EXPECT_EQ(r.bytes().substr(406), std::string(10, ' '));
  EXPECT_EQ(Parts().size(), 3u);
}

// Both records allowed by the capacity are in use, so the part is appended as record 3 and the
// entry in MASTER.CFG goes from 2 to 3.
TEST_F(PartsScenario, AddToAFullFileRaisesTheCapacityEntry) {
  Install({{{common::kCapParts, "2"}}});
  WriteParts({Part("A-1"), Part("B-2")});
  Key(kCtrlA);
  AddKeys(Spec(), {{kNumber, "C-3"}});
  Key(kEsc);
  Run();
  ASSERT_EQ(Parts().size(), 3u);
  EXPECT_EQ(Field(PartAt(3), kNumber), "C-3");
  const auto cfg = plat::ReadTextLines("MASTER.CFG");
  // Raising one entry rewrites a line of the file; the number of lines must stay 36.
  ASSERT_EQ(cfg.size(), 36u);
  // Entries are numbered from 1 and the vector from 0, hence the - 1.
  EXPECT_EQ(cfg[common::kCapParts - 1], "3");
}

// The number is compared after it is turned into capitals, so "a-1" collides with A-1. Once the
// message is dismissed the Add is still waiting for a number: AddKeys goes on without another
// Ctrl-A.
TEST_F(PartsScenario, AddRefusesANumberInUseAndAsksAgain) {
  Install();
  WriteParts({Part("A-1"), FreePart()});
  Key(kCtrlA);
  Type("a-1");
  Key(kEnter);
  Then([this] { EXPECT_TRUE(console.contains("NUMBER ALREADY EXISTS")); });
  Key("x");
  AddKeys(Spec(), {{kNumber, "A-2"}});
  Key(kEsc);
  Run();
  EXPECT_EQ(Field(PartAt(2), kNumber), "A-2");
}

// A copy carries over what describes the part, including its location and reorder point, but
// leaves blank what belongs to the stock of the original: on hand, issued quantity and last issue
// date. The original keeps its own figures.
TEST_F(PartsScenario, CopyTakesTheDescriptionsButNotTheStock) {
  Install();
  WriteParts({Part("A-1", "V-BELT",
                   {{kLocation, "BIN 4"},
                    {kOnHand, " 7"},
                    {kIssuedQuantity, " 30"},
                    {kReorderPoint, " 5"},
                    {kLastIssueDate, "01-02-26"}}),
              FreePart()});
  Key(kCtrlC);
  Type("A-1X");
  Key(kEnter);
  Then([this] { EXPECT_TRUE(console.contains("Should Record Be Saved.")); });
  Key("y");
  Key(kEsc);
  Run();
  const common::Record copy = PartAt(2);
  EXPECT_EQ(copy.status(), 'F');
  EXPECT_EQ(Field(copy, kNumber), "A-1X");
  EXPECT_EQ(Field(copy, kDescription), "V-BELT");
  EXPECT_EQ(Field(copy, kLocation), "BIN 4");
  EXPECT_EQ(Field(copy, kReorderPoint), " 5");
  EXPECT_EQ(Field(copy, kOnHand), "");
  EXPECT_EQ(Field(copy, kIssuedQuantity), "");
  EXPECT_EQ(Field(copy, kLastIssueDate), "");
  EXPECT_EQ(Field(PartAt(1), kOnHand), " 7");
}

// A blank number ends the copy without the save question, so the next key can already be a new
// Ctrl-C. Answering "n" leaves the free record free and the form back on A-1.
TEST_F(PartsScenario, CopyWithABlankNumberOrAnsweredNoWritesNothing) {
  Install();
  WriteParts({Part("A-1"), FreePart()});
  Key(kCtrlC);
  Key(kEnter);  // number left blank
  Key(kCtrlC);
  Type("A-9");
  Key(kEnter);
  Key("n");
  Then([this] { EXPECT_EQ(Shown(kNumber), "A-1"); });
  Key(kEsc);
  Run();
  EXPECT_EQ(PartAt(2).status(), 'T');
}

// Only "y" deletes; Enter takes the default, NO. A deleted record keeps its place in the file with
// status 'T' and a blank number, so B-2 is still record 2.
TEST_F(PartsScenario, DeleteAsksAndFreesTheRecord) {
  Install();
  WriteParts({Part("A-1"), Part("B-2")});
  Key(kCtrlD);
  Then([this] { EXPECT_TRUE(console.contains("Should Record Be Deleted. [Yes / NO]")); });
  Key(kEnter);  // not "Y": kept
  Key(kCtrlD);
  Key("y");
  Key(kPgDn);
  Then([this] { EXPECT_EQ(Shown(kNumber), "B-2"); });
  Key(kEsc);
  Run();
  EXPECT_EQ(PartAt(1).status(), 'T');
  EXPECT_EQ(PartAt(1).get(kNumber), std::string(25, ' '));
}

// The level gates: the keys of each level, and what they leave on file.
struct GateCase {
  const char* name;
  std::string level;
  std::vector<plat::KeyString> keys;
  bool changesFile;
};
void PrintTo(const GateCase& c, std::ostream* os) {
  *os << c.name;
}
class PartsGates : public PartsScenario, public ::testing::WithParamInterface<GateCase> {};

// The bytes of the whole file are compared before and after the keys. The free second record gives
// a copy a place to land, so a level that lets it through shows up as a change.
TEST_P(PartsGates, RefusedKeysDoNothing) {
  const GateCase& c = GetParam();
  // The levels count only with security set to "Y"; the level itself is given as text.
  Install({.capacities = {}, .security = "Y", .levelText = c.level});
  WriteParts({Part("A-1"), FreePart()});
  const std::string before = ReadFile("DATA/PARTS.LST");
  Keys(c.keys);
  Run();
  // Checked both ways: a refused key must leave the file alone, and an allowed one must really
  // change it.
  EXPECT_EQ(ReadFile("DATA/PARTS.LST") != before, c.changesFile);
}

// Each case ends the program itself (Esc, and the answer to a save
// question where one comes).
INSTANTIATE_TEST_SUITE_P(
    Levels, PartsGates,
    ::testing::Values(GateCase{"TypingAtLevel2", "2", {"Z", kEnter, kEsc}, false},
                      GateCase{"TypingAtLevel3", "3", {"Z", kEnter, kEsc, "y"}, true},
                      GateCase{"EnterAtLevel2", "2", {kEnter, kEsc}, false},
                      GateCase{"DelAtLevel2", "2", {kDel, kEsc}, false},
                      GateCase{"AddAtLevel2", "2", {kCtrlA, kEsc}, false},
                      GateCase{"CopyAtLevel2", "2", {kCtrlC, kEsc}, false},
                      GateCase{"CopyAtLevel3", "3", {kCtrlC, "Q", kEnter, "y", kEsc}, true},
                      GateCase{"DeleteAtLevel3", "3", {kCtrlD, kEsc}, false},
                      GateCase{"DeleteAtLevel4", "4", {kCtrlD, "y", kEsc}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// At level 1 the sort is refused without a message to dismiss, since the next keys already open
// the search menu. The search is allowed and finds "belt" inside "DRIVE BELT", whatever the case
// of the letters.
TEST_F(PartsScenario, SortAndSearchFollowTheirLevels) {
  Install({.capacities = {}, .security = "Y", .levelText = "1"});
  WriteParts({Part("A-1"), Part("B-2", "DRIVE BELT")});
  Choose(2, 1);  // sort: level 2
  Choose(3, 2);  // search by description: level 1
  Type("belt");
  Key(kEnter);
  Then([this] { EXPECT_EQ(Shown(kNumber), "B-2"); });
  Key(kEsc);
  Run();
  // A sort would have been recorded here as a RUXSORT command; an empty list proves that none was
  // started.
  EXPECT_TRUE(commands.commands.empty());
}

// A new search starts at the top of the file: from C-3 the search for "seal" goes to A-1, not on
// to D-4. Ctrl-L repeats the last search behind the part shown, passing over B-2, and when nothing
// is left the form stays where it is. Part of a number is enough, as "b-" finds B-2.
TEST_F(PartsScenario, SearchesByNumberDescriptionAndLocationAndAgain) {
  Install();
  WriteParts({Part("A-1", "SEAL", {{kLocation, "SHELF 2"}}), Part("B-2", "BELT"),
              Part("C-3", "SEAL KIT", {{kLocation, "SHELF 9"}}), Part("D-4", "SEAL")});
  Choose(3, 3);  // location
  Type("shelf 9");
  Key(kEnter);
  Then([this] { EXPECT_EQ(Shown(kNumber), "C-3"); });
  Choose(3, 2);  // description
  Type("seal");
  Key(kEnter);
  Then([this] { EXPECT_EQ(Shown(kNumber), "A-1"); });
  Key(kCtrlL);
  Then([this] { EXPECT_EQ(Shown(kNumber), "C-3"); });
  Key(kCtrlL);
  Then([this] { EXPECT_EQ(Shown(kNumber), "D-4"); });
  Key(kCtrlL);
  Then([this] { EXPECT_TRUE(console.contains("File Not Found")); });
  Key("x");
  Then([this] { EXPECT_EQ(Shown(kNumber), "D-4"); });
  Choose(3, 1);  // number
  Type("b-");
  Key(kEnter);
  Then([this] { EXPECT_EQ(Shown(kNumber), "B-2"); });
  Key(kEsc);
  Run();
}

// The recording runner does not run RUXSORT, so the file keeps its order. What is tested is the
// command line, whose last digit is the chosen menu item, and the return to the first part.
TEST_F(PartsScenario, SortRunsRuxsortWithTheFileClosedAndShowsTheFirstPart) {
  Install();
  WriteParts({Part("A-1"), FreePart(), Part("C-3")});
  // Moves off A-1 first; otherwise seeing A-1 after the sort would prove nothing.
  Key(kPgDn);
  Choose(2, 3);
  Then([this] { EXPECT_EQ(Shown(kNumber), "A-1"); });
  Key(kEsc);
  Run();
  EXPECT_EQ(commands.commands, (std::vector<std::string>{"RUXSORT PARTS3"}));
}

}  // namespace
}  // namespace parts_test

namespace parts_test {
namespace {

// A new installation: the file holds fewer records than its capacity, so
// the first part is record 1 and the capacity stays.
TEST_F(PartsScenario, AddToAFileBelowItsCapacityAppendsWithoutAGap) {
  // No parts are written here, so the first Add starts from a file without records.
  Install();
  Key(kCtrlA);
  AddKeys(Spec(), {{kNumber, "FIRST"}});
  Key(kCtrlA);
  AddKeys(Spec(), {{kNumber, "SECOND"}});
  Key(kEsc);
  Run();
  ASSERT_EQ(Parts().size(), 2u);
  EXPECT_EQ(Field(PartAt(1), kNumber), "FIRST");
  EXPECT_EQ(Field(PartAt(2), kNumber), "SECOND");
  // Two records are well within the capacity of 50, so the entry is not touched.
  EXPECT_EQ(plat::ReadTextLines("MASTER.CFG").at(common::kCapParts - 1), "50");
}

}  // namespace
}  // namespace parts_test

namespace parts_test {
namespace {

// A capacity entry behind the records the file holds (a hand-edited or
// older MASTER.CFG): Add never writes over a live part past the capacity;
// it takes the next free record or the end of the file and raises the
// entry to it.
struct BehindCase {
  const char* name;
  std::string capacity;
  std::vector<Row> parts;
  // Counted from 1, like the record numbers.
  long slot;             // where the new part lands
  std::string raisedTo;  // the entry afterwards
};
void PrintTo(const BehindCase& c, std::ostream* os) {
  *os << c.name;
}

class PartsCapacityBehind : public PartsScenario,
                            public ::testing::WithParamInterface<BehindCase> {};

// The cases differ only in the capacity entry and the parts on file. After one Add, the live parts
// must still be in their old records, the new one in the expected slot, and the entry must equal
// that slot.
TEST_P(PartsCapacityBehind, AddKeepsEveryLivePart) {
  const BehindCase& c = GetParam();
  Install({{{common::kCapParts, c.capacity}}});
  WriteParts(c.parts);
  Key(kCtrlA);
  AddKeys(Spec(), {{kNumber, "NEW"}});
  Key(kEsc);
  Run();
  const std::vector<common::Record> after = Parts();
  // Stops the test if the file shrank, because the loop below indexes it by the old record count.
  ASSERT_GE(after.size(), c.parts.size());
  for (size_t i = 0; i < c.parts.size(); ++i) {
    // Free records are left out of the check: one of them may be the slot the new part took.
    if (c.parts[i].status == 'F') {
      EXPECT_EQ(Field(after[i], kNumber), c.parts[i].fields.at(kNumber)) << "record " << i + 1;
    }
  }
  // at() throws when the file is shorter than the slot, which also fails the test.
  EXPECT_EQ(Field(after.at(c.slot - 1), kNumber), "NEW");
  EXPECT_EQ(plat::ReadTextLines("MASTER.CFG").at(common::kCapParts - 1), c.raisedTo);
}

// In the first case records 1 and 2 are live and the entry is 2, so the search goes on past it to
// free record 4; the entry becomes 4, not 5, although the file holds five records. With no free
// record the part is appended: two parts give slot 3. Zero, a negative figure and text that is no
// number are handled like an entry that is too low.
INSTANTIATE_TEST_SUITE_P(
    Entries, PartsCapacityBehind,
    ::testing::Values(BehindCase{"BelowTheFileWithAFreeRecordPastIt",
                                 "2",
                                 {Part("A-1"), Part("B-2"), Part("C-3"), FreePart(), Part("E-5")},
                                 4,
                                 "4"},
                      BehindCase{
                          "BelowTheFileWithNoFreeRecord", "1", {Part("A-1"), Part("B-2")}, 3, "3"},
                      BehindCase{"Zero", "0", {Part("A-1"), Part("B-2")}, 3, "3"},
                      BehindCase{"NotANumber", "abc", {Part("A-1"), FreePart()}, 2, "2"},
                      BehindCase{"Negative", "-3", {Part("A-1"), Part("B-2")}, 3, "3"}),
    [](const ::testing::TestParamInfo<BehindCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace parts_test
