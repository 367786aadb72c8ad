// Moving between records: the steps of 1 and 10, the skipping of free
// records and the landing places at both ends of the list.
#include <gtest/gtest.h>

#include "tests/main/company_fixture.h"

namespace company_test {
namespace {

// Plays browsing keys against small numbered lists and checks which record the form then shows. A
// test writes MANUFACT.LST, queues keys and checks into one script and calls Run, which plays them
// in that order, so a check sees the screen as the keys before it left it. The table cases share
// one test body; the tests after them cover a list without used records, a missing file and the
// layout of the form. The scripts end with ESC, which leaves the editor.
struct Move {
  plat::KeyString key;
  std::string shownId;  // the ID on the form afterwards; "" a blank form
};

// The list holds `records` records and its capacity is the same.
struct BrowseCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  int records;
  // Record numbers counted from 1. The other records stay in use with IDs made from their number,
  // such as C02 for record 2.
  std::vector<int> freeRecords;
  // Played in order from the first used record, where the form opens: with record 1 free it opens
  // on C02 and one PgDn gives C03.
  std::vector<Move> moves;
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const BrowseCase& c, std::ostream* os) {
  *os << c.name;
}

class CompanyBrowse : public CompanyScenario, public ::testing::WithParamInterface<BrowseCase> {};

TEST_P(CompanyBrowse, LandsOnTheRecordsInTurn) {
  const BrowseCase& c = GetParam();
  WriteList("MANUFACT.LST", NumberedList(c.records, c.freeRecords));
  // End and Ctrl-PgDn take their limit from this number, so it has to match the list before Run
  // starts.
  state.cfg[common::kCapManufact] = std::to_string(c.records);
  for (size_t i = 0; i < c.moves.size(); ++i) {
    Keys({c.moves[i].key});
    // The check runs inside Run, after this loop has ended, so i is copied. The parameter outlives
    // the test body, so c can stay a reference.
    Check([this, i, &c] {
      EXPECT_EQ(Shown(2, 10), common::Fit(c.moves[i].shownId, 10)) << "after move " << i + 1;
    });
  }
  Keys({kEsc});
  Run();
}

// From 45 a step of 10 would give 55, past the capacity, so it lands on 50. From 3 it gives 13,
// which is free, and the form shows 4, the next used record after 3. With 4 to 50 free there is no
// such record and the form stays on 3.
INSTANTIATE_TEST_SUITE_P(
    Moves, CompanyBrowse,
    ::testing::Values(
        BrowseCase{"CtrlPgDnFrom45Of50UsedLandsOnTheCapacity",
                   50,
                   {},
                   {{kCtrlPgDn, "C11"},
                    {kCtrlPgDn, "C21"},
                    {kCtrlPgDn, "C31"},
                    {kCtrlPgDn, "C41"},
                    {kPgDn, "C42"},
                    {kPgDn, "C43"},
                    {kPgDn, "C44"},
                    {kPgDn, "C45"},
                    {kCtrlPgDn, "C50"},
                    {kCtrlPgDn, "C50"},
                    {kPgDn, "C50"}}},
        BrowseCase{"CtrlPgDnOnAFreeRecordFallsBackToTheNextUsed",
                   50,
                   {13},
                   {{kPgDn, "C02"}, {kPgDn, "C03"}, {kCtrlPgDn, "C04"}}},
        BrowseCase{
            "PgDnSkipsFreeRecords", 8, {3, 4, 5}, {{kPgDn, "C02"}, {kPgDn, "C06"}, {kPgDn, "C07"}}},
        BrowseCase{"PgDnOnTheLastUsedRecordStaysThere",
                   50,
                   {4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                    20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35,
                    36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50},
                   {{kPgDn, "C02"}, {kPgDn, "C03"}, {kPgDn, "C03"}, {kCtrlPgDn, "C03"}}},
        // End reads the capacity; when that one is free the record before
        // it is shown, whatever it holds.
        BrowseCase{
            "EndOnAFreeLastRecordShowsTheOneBefore", 5, {4, 5}, {{kEnd, ""}, {kPgUp, "C03"}}},
        BrowseCase{"EndOnAUsedLastRecordShowsIt", 5, {2}, {{kEnd, "C05"}, {kHome, "C01"}}},
        BrowseCase{"HomeWithRecordOneFreeGoesToTheFirstUsed",
                   6,
                   {1},
                   {{kPgDn, "C03"}, {kPgDn, "C04"}, {kHome, "C02"}}},
        BrowseCase{"PgUpAndCtrlPgUpStopAtRecordOne",
                   50,
                   {},
                   {{kCtrlPgDn, "C11"},
                    {kPgDn, "C12"},
                    {kPgUp, "C11"},
                    {kCtrlPgUp, "C01"},
                    {kPgDn, "C02"},
                    {kCtrlPgUp, "C01"},
                    {kPgUp, "C01"}}},
        // A free record before the current one sends the search forward
        // from it, which finds the current record again.
        BrowseCase{"PgUpOverAFreeRecordSearchesForwardFromIt",
                   6,
                   {4},
                   {{kPgDn, "C02"}, {kPgDn, "C03"}, {kPgDn, "C05"}, {kPgUp, "C05"}}}),
    [](const ::testing::TestParamInfo<BrowseCase>& info) { return std::string(info.param.name); });

TEST_F(CompanyScenario, AListWithoutUsedRecordsOpensOnABlankForm) {
  WriteList("MANUFACT.LST", NumberedList(4, {1, 2, 3, 4}));
  Check([this] {
    // Field 1 holds the mark of use and is not on the form, so the fields checked start at 2.
    for (int field = 2; field <= 12; ++field)
      EXPECT_EQ(Shown(field, 10), std::string(10, ' ')) << "field " << field;
    EXPECT_TRUE(console.contains("MANUFACTURER LISTINGS"));
    EXPECT_TRUE(console.contains("Hit F1 for Menu  -  Hit <ESC> to QUIT to Main Menu"));
  });
  Keys({kPgDn, kPgUp, kEsc});
  Run();
  // Paging with nothing to show must not write a record either.
  EXPECT_EQ(ListBytes("MANUFACT.LST"), Bytes(NumberedList(4, {1, 2, 3, 4})));
}

TEST_F(CompanyScenario, AMissingListFileIsCreatedEmpty) {
  // Only the directory is made here: the editor creates a missing list file but reports a missing
  // directory as an error.
  testing_support::fs::create_directories("DATA");
  Check([this] { EXPECT_EQ(Shown(3, 40), std::string(40, ' ')); });
  Keys({kPgDn, kEsc});
  Run();
  EXPECT_TRUE(testing_support::fs::exists("DATA/MANUFACT.LST"));
  EXPECT_EQ(ListBytes("MANUFACT.LST"), "");
}

TEST_F(CompanyScenario, TheFormShowsEveryFieldOfTheRecordAtItsPlace) {
  // The values go to fields 2 to 12 in this order. Character 255 stands between the area code and
  // the number.
  const Company acme{"ACME",
                     "Acme Valve Works",
                     "12 Forge Lane",
                     "Springfield",
                     "IL",
                     "62701",
                     "(217)" + std::string(1, char(255)) + "555-0134",
                     "Jo Ames",
                     "12",
                     "(217)" + std::string(1, char(255)) + "555-0135",
                     "99"};
  WriteList("MANUFACT.LST", {UsedRecord(acme)});
  Check([&] {
    const common::Record r = UsedRecord(acme);
    for (int field = 2; field <= 12; ++field)
      EXPECT_EQ(Shown(field, int(r.get(field).size())), r.get(field)) << "field " << field;
    EXPECT_EQ(console.text(17, 14, 14), "Extension... :");
    EXPECT_EQ(console.text(15, 6, 22), "Company Phone Number :");
    // The current field in the highlight attribute, the others in window text.
    EXPECT_EQ(console.attr(9, 29), state.cfg.attrs.highlight);
    // Field f stands on row f + 7, so field 2 is on row 9 and field 12 on row 19.
    EXPECT_EQ(console.attr(10, 29), state.cfg.attrs.windowText);
  });
  Keys({kDown});
  Check([this] {
    EXPECT_EQ(console.attr(9, 29), state.cfg.attrs.windowText);
    EXPECT_EQ(console.attr(10, 29), state.cfg.attrs.highlight);
  });
  // From field 3 the first Up gives field 2 and the second wraps round to field 12; the Down after
  // it wraps back.
  Keys({kUp, kUp});
  Check([this] { EXPECT_EQ(console.attr(19, 29), state.cfg.attrs.highlight); });
  Keys({kDown});
  Check([this] { EXPECT_EQ(console.attr(9, 29), state.cfg.attrs.highlight); });
  Keys({kEsc});
  Run();
}

}  // namespace
}  // namespace company_test
