// The parts form: start-up and exit lines, paging over free records, the
// edits with their rules, the save question, add, copy and delete.
#include <gtest/gtest.h>

#include "tests/parts/parts_fixture.h"

namespace parts_test {
namespace {

// The tests write a parts file, queue keys and Then callbacks, and let Run play them against the
// parts form. Callbacks check the screen between two keys; what was stored or logged is checked
// after Run. Changes are kept by answering "y" to the save question, which comes up on Ctrl-S or
// on leaving a changed part, so the queue must hold a key for each window that opens. Records are
// counted from 1, and free ones keep their place: here record 1 is free, so the form has to open
// on record 2.
TEST_F(PartsScenario, StartsOnTheFirstLivePartAndLogsShellAndExit) {
  Install();
  WriteParts({FreePart(), Part("B-2", "BEARING"), Part("S-3")});
  Then([this] {
    EXPECT_TRUE(console.contains("Parts Inventory"));
    EXPECT_EQ(Shown(kNumber), "B-2");
    EXPECT_EQ(Shown(kDescription), "BEARING");
  });
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  const auto log = UserLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].rfind("  SHELL to Parts Inventory At ", 0), 0u);
  EXPECT_EQ(log[1].rfind("  EXIT From Parts Inventory At ", 0), 0u);
}

}  // namespace
}  // namespace parts_test

namespace parts_test {
namespace {

// Paging over free records: where each key lands from a start record.
struct MoveCase {
  const char* name;
  std::vector<plat::KeyString> keys;
  std::string shown;
};
// GoogleTest finds this by the argument's type and prints the case name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << c.name;
}

class PartsMoves : public PartsScenario, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PartsMoves, LandOnLiveParts) {
  // The capacity equals the number of rows written below, so End and Ctrl-PgDn have a real record
  // at the limit.
  Install({{{common::kCapParts, "14"}}});
  // Live: 2, 5, 13, 14 ("R" kept on record only counts as live).
  std::vector<Row> rows;
  for (int n = 1; n <= 14; ++n) rows.push_back(FreePart());
  // Index 1 is record 2, and so on; the number in the part's name is its record number.
  rows[1] = Part("P02");
  rows[4] = Part("P05");
  rows[12] = Part("P13");
  rows[13] = {'R', {{kNumber, "P14"}}};
  WriteParts(rows);
  Keys(GetParam().keys);
  Then([this] { EXPECT_EQ(Shown(kNumber), GetParam().shown); });
  Key(kEsc);
  Run();
}

// From P02, PgDn passes the free records 3 and 4 to P05, and a second one passes 6 to 12 to P13.
// At P14 there is nothing further on, so PgDn stays there, and PgUp on P02 finds only the free
// record 1 and stays too.
INSTANTIATE_TEST_SUITE_P(
    Keys, PartsMoves,
    ::testing::Values(MoveCase{"PgDnSkipsFree", {kPgDn}, "P05"},
                      MoveCase{"PgDnTwice", {kPgDn, kPgDn}, "P13"},
                      MoveCase{"EndShowsTheRecordAtTheCapacity", {kEnd}, "P14"},
                      MoveCase{"HomeAfterEnd", {kEnd, kHome}, "P02"},
                      MoveCase{"CtrlPgDnStopsAtTheCapacity", {kCtrlPgDn, kCtrlPgDn}, "P14"},
                      MoveCase{"PgDnOnTheLastTurnsBack", {kEnd, kPgDn}, "P14"},
                      MoveCase{"PgUpOnTheFirstStays", {kPgUp}, "P02"},
                      MoveCase{"CtrlPgUpFromTheEnd", {kEnd, kCtrlPgUp}, "P02"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PartsScenario, TypingStartsTheEditWithTheFieldBlankedAndEnterKeepsIt) {
  Install();
  WriteParts({Part("B-2", "OLD TEXT")});
  // The form starts on the number; one step down is the status, two the description.
  Down(2);  // description
  Type("new text");
  Key(kEnter);
  Then([this] { EXPECT_EQ(Shown(kDescription), "new text"); });
  // Ctrl-S asks the save question and "y" answers it. The Esc after that leaves without a second
  // question, as nothing is unsaved any more.
  Key(kCtrlS);
  Key("y");
  Key(kEsc);
  Run();
  EXPECT_EQ(Field(PartAt(1), kDescription), "new text");
}

TEST_F(PartsScenario, DelBlanksTheFieldAndTheSaveQuestionNoKeepsTheFile) {
  Install();
  WriteParts({Part("B-2", "KEEP ME"), Part("C-3")});
  Down(2);
  Key(kDel);
  Then([this] { EXPECT_EQ(Shown(kDescription), ""); });
  Key(kPgDn);
  Then([this] { EXPECT_TRUE(console.contains("Should Record Be Saved.   [YES / No]")); });
  // No drops the change but the move still goes ahead to C-3, so PgUp is needed to come back and
  // see the old text again.
  Key("n");
  Key(kPgUp);
  Then([this] { EXPECT_EQ(Shown(kDescription), "KEEP ME"); });
  Key(kEsc);
  Run();
  EXPECT_EQ(Field(PartAt(1), kDescription), "KEEP ME");
}

TEST_F(PartsScenario, AnotherPartsNumberIsRefusedInAnyCase) {
  Install();
  WriteParts({Part("B-2"), Part("C-3")});
  // The number on file is "C-3", so the comparison must ignore case to refuse this.
  Type("c-3");
  Key(kEnter);
  Then([this] { EXPECT_TRUE(console.contains("NUMBER ALREADY EXISTS")); });
  // Clears the message; the cursor is still on the number, so the next text typed is a new try at
  // it.
  Key("x");
  Type("D-4");
  Key(kEnter);
  Key(kEsc);
  Key("y");
  Run();
  EXPECT_EQ(Field(PartAt(1), kNumber), "D-4");
  EXPECT_EQ(Field(PartAt(2), kNumber), "C-3");
}

// The company look-ups: a narrow number field keeps the number alone.
struct LookUpCase {
  const char* name;
  int field;
  std::string typed;
  bool found;
  std::string stored;
};
void PrintTo(const LookUpCase& c, std::ostream* os) {
  *os << c.name;
}
class PartsLookUps : public PartsScenario, public ::testing::WithParamInterface<LookUpCase> {};

TEST_P(PartsLookUps, StoreTheNumberOrWarn) {
  const LookUpCase& c = GetParam();
  Install();
  WriteCompanies("MANUFACT.LST", {{"M1", "ACME BEARINGS"}, {"M2", "GEARWORKS"}});
  WriteCompanies("VENDOR.LST", {{"V9", "SUPPLY HOUSE"}});
  WriteParts({Part("B-2")});
  // Counts the steps from the form's own field list, so the test still reaches the field if the
  // order of the form changes.
  int steps = 0;
  for (const auto& f : Spec().fields) {
    if (f.field == c.field) break;
    ++steps;
  }
  Down(steps);
  Type(c.typed);
  Key(kEnter);
  Then([this, c] { EXPECT_EQ(console.contains("NO NUMBER MATCH IN DATABASE"), !c.found); });
  // Only a failed look-up opens a window. Without one the "x" would start a new edit in the field.
  if (!c.found) Key("x");
  Key(kEsc);
  Key("y");
  Run();
  // A missing number is a warning, not a refusal: "m7" is still stored, as "M7".
  EXPECT_EQ(Field(PartAt(1), c.field), c.stored);
}

// M1 is in the manufacturers' file but not in the vendors', so the vendor field must warn about
// it. This shows that the two fields look in different files.
INSTANTIATE_TEST_SUITE_P(
    Companies, PartsLookUps,
    ::testing::Values(LookUpCase{"ManufacturerFound", kManufacturer, "m2", true, "M2"},
                      LookUpCase{"ManufacturerMissing", kManufacturer, "m7", false, "M7"},
                      LookUpCase{"VendorFound", kVendor, "v9", true, "V9"},
                      LookUpCase{"VendorIsNotAManufacturer", kVendor, "M1", false, "M1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PartsScenario, DateFieldLeftBlankTakesTodayAndATypedDateStays) {
  Install();
  WriteParts({Part("B-2")});
  // The fourth of March 2026, which the form must write as 03-04-26: month, day, year.
  clock.set(2026, 3, 4, 9 * 3600.0);
  int steps = 0;
  for (const auto& f : Spec().fields) {
    if (f.field == kLastReceipt) break;
    ++steps;
  }
  Down(steps);
  // This Enter opens the field; the next one accepts it blank.
  Key(kEnter);
  Key(kEnter);  // blank: today
  Key(kDown);   // reorder quantity
  Key(kDown);   // last ordered
  Type("01-02-93");
  Key(kEnter);
  Key(kEsc);
  Key("y");
  Run();
  EXPECT_EQ(Field(PartAt(1), kLastReceipt), "03-04-26");
  EXPECT_EQ(Field(PartAt(1), kLastOrder), "01-02-93");
}

TEST_F(PartsScenario, StatusTakesOnlyStockedOrOnRecord) {
  Install();
  WriteParts({Part("B-2")});
  Key(kDown);
  Type("x");
  Key(kEnter);
  Then([this] { EXPECT_TRUE(console.contains("STATUS MUST BE F R")); });
  // Any key would do to clear the message; the "r" after it is the new entry, stored as a capital.
  Key("k");
  Type("r");
  Key(kEnter);
  Key(kEsc);
  Key("y");
  Run();
  EXPECT_EQ(PartAt(1).status(), 'R');
}

}  // namespace
}  // namespace parts_test

namespace parts_test {
namespace {

TEST_F(PartsScenario, IdleOnTheFormShowsTheScreenSaverThenTheSameRecord) {
  Install();
  WriteParts({Part("A-1"), Part("B-2")});
  // Moves off the first part, so that coming back to B-2 differs from the form simply starting
  // over at A-1.
  Key(kPgDn);
  Then([this] { clock.advance(121); });
  // An empty step, giving the form one more turn between the clock jump and the look at the
  // screen.
  Then([] {});
  Then([this] { EXPECT_TRUE(console.contains("HIT ANY KEY")); });
  // This key only ends the screen saver. Were it taken as typing, the number field would no longer
  // show B-2.
  Key("x");
  Then([this] {
    EXPECT_EQ(Shown(kNumber), "B-2");
    EXPECT_TRUE(console.contains("Hit F1 for Menu  -  Hit <ESC> to Quit"));
  });
  Key(kEsc);
  Run();
}

TEST_F(PartsScenario, F10LeavesFromInsideAnEdit) {
  Install();
  WriteParts({Part("A-1", "KEEP")});
  Down(2);
  // No Enter follows, so the edit is still open when F10 arrives. The program must end without a
  // save question and drop the half-typed text.
  Type("chang");
  Key(kF10);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Field(PartAt(1), kDescription), "KEEP");
  // Leaving this way still writes the exit line to the log.
  EXPECT_EQ(UserLog().back().rfind("  EXIT From Parts Inventory At ", 0), 0u);
}

}  // namespace
}  // namespace parts_test
