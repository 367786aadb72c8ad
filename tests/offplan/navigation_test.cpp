// Moving between task records: by 1 and by 10 over free and never-written
// records, Home and End, within the capacity; an empty file; the field
// cursor's order.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/offplan/offplan_fixture.h"

namespace offplan_test {
namespace {

// Checks which record or which form line the program stands on after a series of keys. The
// movement tests write a file from a pattern of record states, play the keys and read the number
// from the form before Esc ends the program. Since only records in use carry a number, "R<n>"
// tells which record is shown and an empty text means that none in use was found. The cursor test
// reads the position from the screen colours instead.
struct MoveCase {
  const char* name;
  const char* pattern;  // F in use, T free, . never written; record n is "R<n>"
  std::string capacity;
  std::vector<plat::KeyString> keys;
  const char* shown;  // number on the form after the keys
};

std::ostream& operator<<(std::ostream& os, const MoveCase& c) {
  return os << c.name;
}

class Movement : public OffplanScenario, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Movement, EndsOnTheExpectedRecord) {
  const MoveCase& c = GetParam();
  Install({.taskCapacity = c.capacity});
  WritePattern(c.pattern);
  Keys(c.keys);
  std::string shown;
  // The number is taken here because the form is still on the screen; after the Esc it may be
  // gone.
  Then([&] { shown = ShownNumber(); });
  Key(kEsc);
  Run();
  EXPECT_EQ(shown, c.shown);
}

// Twelve records leave room for a move by ten from both ends: from 1 to 11 and from 12 to 2, with
// a neighbour left beyond each landing place.
const std::string k12 = "12";

// A move by ten that lands on a free record goes on in its own direction: 1 to 11, free, gives 12,
// and 12 to 2, free, gives 1. With nothing in use further on, it falls back to the last record in
// use, so five used records give R5. Capacity limits the search too: with 5, End ignores the used
// record 6, finds 5 free and takes 4. The cases with capacity 99999999 and three records need a
// search bounded by the file's size.
INSTANTIATE_TEST_SUITE_P(
    TaskForm, Movement,
    ::testing::Values(
        MoveCase{"StartShowsFirstInUse", "TTFF", "50", {}, "R3"},
        MoveCase{"PgDnSkipsFreeRecords", "FTTF", "50", {kPgDn}, "R4"},
        MoveCase{"PgDnSkipsNeverWrittenRecords", "F..F", "50", {kPgDn}, "R4"},
        MoveCase{"PgDnOnLastInUseStays", "FFTT", "50", {kPgDn, kPgDn}, "R2"},
        MoveCase{"PgUpSkipsFreeRecords", "FTTF", "50", {kEnd, kPgUp}, "R1"},
        MoveCase{"PgUpOnFirstInUseGoesForward", "TFF", "50", {kPgUp}, "R2"},
        MoveCase{"CtrlPgDnMovesTen", "FFFFFFFFFFFF", k12, {kCtrlPgDn}, "R11"},
        MoveCase{"CtrlPgDnOnFreeTakesNextInUse", "FFFFFFFFFFTF", k12, {kCtrlPgDn}, "R12"},
        MoveCase{"CtrlPgDnPastTheLastFallsBack", "FFFFFTTTTTTT", k12, {kCtrlPgDn}, "R5"},
        MoveCase{"CtrlPgDnStopsAtTheCapacity", "FFFFF", "3", {kCtrlPgDn}, "R3"},
        MoveCase{"CtrlPgUpMovesTen", "FFFFFFFFFFFF", k12, {kEnd, kCtrlPgUp}, "R2"},
        MoveCase{"CtrlPgUpStopsAtRecordOne", "FFFFF", "50", {kEnd, kCtrlPgUp}, "R1"},
        MoveCase{"CtrlPgUpOnFreeTakesPreviousInUse", "FTFFFFFFFFFF", k12, {kEnd, kCtrlPgUp}, "R1"},
        MoveCase{"EndTakesLastInUseWithinCapacity", "FFFFTF", "5", {kEnd}, "R4"},
        MoveCase{"EndOverNeverWrittenTail", "FF..", "50", {kEnd}, "R2"},
        MoveCase{"EndWithAHugeCapacityStopsAtTheFile", "FFF", "99999999", {kEnd}, "R3"},
        MoveCase{"CtrlPgDnWithAHugeCapacityFallsBack", "FFF", "99999999", {kCtrlPgDn}, "R3"},
        MoveCase{"HomeTakesFirstInUse", "TTFFF", "50", {kEnd, kHome}, "R3"},
        MoveCase{"NothingInUseStaysOnRecordOne", "TTT", "50", {kPgDn, kEnd, kCtrlPgUp}, ""}),
    CaseName<MoveCase>);

struct NamedKey {
  const char* name;
  plat::KeyString key;
};

std::ostream& operator<<(std::ostream& os, const NamedKey& k) {
  return os << k.name;
}

class EmptyTaskFile : public OffplanScenario, public ::testing::WithParamInterface<NamedKey> {};

TEST_P(EmptyTaskFile, ShowsBlankRecordOneAndEveryMoveStaysThere) {
  Install();
  Key(GetParam().key);
  std::string shown;
  Then([&] { shown = console.text(9, 22, 42); });
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  // The first line joins number and description with a comma, so a blank record shows the comma
  // alone, filled up to 42 columns.
  EXPECT_EQ(shown, common::Fit(",", 42));
  EXPECT_TRUE(Tasks().empty()) << "moving must not write a record";
}

INSTANTIATE_TEST_SUITE_P(TaskForm, EmptyTaskFile,
                         ::testing::Values(NamedKey{"PgDn", kPgDn}, NamedKey{"PgUp", kPgUp},
                                           NamedKey{"CtrlPgDn", kCtrlPgDn},
                                           NamedKey{"CtrlPgUp", kCtrlPgUp}, NamedKey{"Home", kHome},
                                           NamedKey{"End", kEnd}),
                         CaseName<NamedKey>);

TEST_F(OffplanScenario, ARecordTypedIntoAnEmptyFileIsWrittenWithBlanks) {
  Install();
  Keys({kDown, "W", kEnter, kEsc, "y"});
  Run();
  ASSERT_EQ(Tasks().size(), 1u);
  // Built straight from the layout and not with TaskRecord, which would also put the text for
  // unused lines into the part fields. Comparing all bytes then covers the fields that were not
  // typed.
  common::Record expected(common::kUnscheduledTaskLayout);
  expected.set(offplan::kTaskStatus, "F");
  expected.set(offplan::kTask1, "W");
  EXPECT_EQ(Tasks()[0].bytes(), expected.bytes()) << "no zero bytes in the text fields";
}

// The line under the cursor is the one shown in highlight.
int HighlightedLine(const plat::MemoryConsole& console, int highlight) {
  for (int line = 2; line <= 11; ++line)
    if (console.attr(line + 7, 22) == highlight) return line;
  return 0;
}

TEST_F(OffplanScenario, CursorGoesDownOverEveryLineButTheMeterReadingAndWraps) {
  Install();
  WritePattern("F");
  const int highlight = 4 * 16 + 15;
  std::vector<int> down, up;
  for (int i = 0; i < 10; ++i) {
    Then([&] { down.push_back(HighlightedLine(console, highlight)); });
    Key(kDown);
  }
  for (int i = 0; i < 10; ++i) {
    Key(kUp);
    Then([&] { up.push_back(HighlightedLine(console, highlight)); });
  }
  Key(kEsc);
  Run();
  EXPECT_EQ(down, (std::vector<int>{2, 3, 4, 5, 6, 8, 9, 10, 11, 2}));
  EXPECT_EQ(up, (std::vector<int>{2, 11, 10, 9, 8, 6, 5, 4, 3, 2}));
}

}  // namespace
}  // namespace offplan_test
