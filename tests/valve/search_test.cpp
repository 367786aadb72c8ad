// The valve search: name, number and serial number, the capacity, no
// match, Ctrl-L, the pattern shared with the history search, and the
// "Searching" line.
#include <gtest/gtest.h>

#include "common/pattern_search.h"
#include "tests/valve/history_fixture.h"
#include "ui/screen.h"

namespace valve_test {
namespace {

// Padded to 28 characters, the exact width the tests read back from row 20, so the blanks around
// the text are checked as well.
const char* kNotFound = "       File Not Found       ";

// The order matters to the tests below. GATE matches records 3 and 4 in the description, and SN-7
// matches the same two in the serial number, so V04 has to come up before AB12. The free slot lies
// between the first valve and the matches, so the search must pass over it.
std::vector<Valve> SearchValves() {
  return {{"V01", "BALL VALVE", 'F', "SN-100"},
          FreeSlot(),
          {"V04", "GATE VALVE NORTH", 'F', "SN-779"},
          {"AB12", "Main Gate Valve", 'F', "SN-778"}};
}

struct SearchCase {
  const char* name;
  int item;  // SEARCH item: 1 name, 2 number, 3 serial
  const char* typed;
  const char* found;  // number shown afterwards; "" when nothing matches
  const char* title;
};
void PrintTo(const SearchCase& c, std::ostream* os) {
  *os << c.name;
}

class ValveSearchCases : public HistoryScenario,
                         public ::testing::WithParamInterface<SearchCase> {};

TEST_P(ValveSearchCases, MakeTheFirstMatchCurrent) {
  const SearchCase& c = GetParam();
  Install();
  WriteValves(SearchValves());
  Choose(3, c.item);
  // The steps run inside Run(), after the whole body has queued them. Capturing c by reference
  // works because the parameter outlives the test body.
  Then([this, &c] {
    EXPECT_TRUE(console.contains(c.title));
    EXPECT_EQ(console.text(19, 27, 26), ">>>Enter Search Pattern<<<");
  });
  Type(c.typed);
  Key(kEnter);
  // An empty expected number stands for no match, so its first character decides which way the
  // case goes.
  const bool found = *c.found != 0;
  if (!found) {
    Then([this] { EXPECT_EQ(console.text(20, 27, 28), kNotFound); });
    // The notice waits for a key; without it the Esc below would be spent on the notice instead of
    // ending the program.
    Key("x");
  }
  Then([this, &c, found] {
    EXPECT_TRUE(console.contains("Hit F1 for Menu  -  Hit <ESC> to Quit"));
    // Without a match the record that was current before the search, V01, stays on the form.
    EXPECT_EQ(Shown(valve::kValveNumber), found ? c.found : "V01");
  });
  Key(kEsc);
  Run();
}

// The pattern " GATE" passes over "GATE VALVE NORTH", where no blank precedes the word, and finds
// "Main Gate Valve". BALL finds record 1 although it is already current, so a new search starts at
// the first record and not after the current one.
INSTANTIATE_TEST_SUITE_P(
    Searches, ValveSearchCases,
    ::testing::Values(SearchCase{"NameIgnoresCase", 1, "main gate", "AB12", "Valve Name Search"},
                      SearchCase{"NumberAnywhere", 2, "12", "AB12", "Valve Number Search"},
                      SearchCase{"Serial", 3, "779", "V04", "Valve Serial Number Search"},
                      SearchCase{"LeadingBlanksOfThePatternCount", 1, " GATE", "AB12",
                                 "Valve Name Search"},
                      SearchCase{"FirstRecordMatches", 1, "BALL", "V01", "Valve Name Search"},
                      SearchCase{"NoMatch", 1, "BUTTERFLY", "", "Valve Name Search"}),
    [](const auto& info) { return std::string(info.param.name); });

struct CapacityCase {
  const char* name;
  // Both the number of valves written and the place of the one that matches, which is the last.
  long matchAt;
  bool found;
};
void PrintTo(const CapacityCase& c, std::ostream* os) {
  *os << c.name;
}

class ValveSearchCapacity : public HistoryScenario,
                            public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(ValveSearchCapacity, EndsAtTheCapacity) {
  Install({.valveCapacity = "50"});
  std::vector<Valve> valves = Numbered(GetParam().matchAt);
  valves.back().description = "ONLY MATCH";
  WriteValves(valves);
  Choose(3, 1);
  Type("ONLY");
  Key(kEnter);
  // The key for the notice is sent only when there is one.
  if (!GetParam().found) Key("x");
  Then([this] {
    // VALVE V01 is the description Numbered gives the first record, so seeing it means that the
    // search has not moved.
    EXPECT_EQ(Shown(valve::kValveDesc1), GetParam().found ? "ONLY MATCH" : "VALVE V01");
  });
  Key(kEsc);
  Run();
}

// The capacity itself is still searched: record 50 is found, while record 51 is in the file but
// out of reach.
INSTANTIATE_TEST_SUITE_P(Records, ValveSearchCapacity,
                         ::testing::Values(CapacityCase{"MatchAtTheCapacity", 50, true},
                                           CapacityCase{"MatchBeyondTheCapacity", 51, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class ValveSearchAgain : public HistoryScenario {};

TEST_F(ValveSearchAgain, CtrlLFindsTheNextMatchThenNothing) {
  Install();
  WriteValves(SearchValves());
  Choose(3, 1);
  Type("GATE");
  Key(kEnter);
  Then([this] { EXPECT_EQ(Shown(valve::kValveNumber), "V04"); });
  // The repeated search starts after the current record. Starting at it would find V04 again and
  // never get to AB12.
  Key(kCtrlL);
  Then([this] {
    EXPECT_EQ(Shown(valve::kValveNumber), "AB12");
    EXPECT_TRUE(console.contains("Hit F1 for Menu  -  Hit <ESC> to Quit"));
  });
  Key(kCtrlL);
  Then([this] { EXPECT_EQ(console.text(20, 27, 28), kNotFound); });
  Key("x");
  // The search does not wrap round to V04 after the last match; AB12 stays current.
  Then([this] { EXPECT_EQ(Shown(valve::kValveNumber), "AB12"); });
  // SEARCH / Find Search Pattern Again does the same.
  Key(kHome);
  // Home went back to record 1, so the next match after it is V04 again.
  Choose(3, 4);
  Then([this] { EXPECT_EQ(Shown(valve::kValveNumber), "V04"); });
  Key(kEsc);
  Run();
}

TEST_F(ValveSearchAgain, CtrlLAfterAHistorySearchUsesItsPatternWithTheLastValveSearchType) {
  Install();
  WriteValves(SearchValves());
  WriteHistory({{'S', "SN-7 CHECK"}});
  // This sets the type that the valve search remembers: serial number. The history search further
  // down replaces the pattern but not the type.
  Choose(3, 3);  // a serial search
  Type("SN-1");
  Key(kEnter);
  Then([this] { EXPECT_EQ(Shown(valve::kValveNumber), "V01"); });
  Log(6);
  Type("sn-7");  // typed as it is: the valve search upper-cases it
  Key(kEnter);
  Key(kEsc);
  Key(kCtrlL);
  // SN-7 is looked for in the serial numbers: SN-100 does not contain it, SN-779 does. No
  // description contains it, so a search by name would have left V01 on the form.
  Then([this] { EXPECT_EQ(Shown(valve::kValveNumber), "V04"); });
  Key(kEsc);
  Run();
}

TEST_F(ValveSearchAgain, CtrlLBeforeAnySearchLeavesTheRecord) {
  Install();
  WriteValves(SearchValves());
  Key(kCtrlL);
  // With no pattern yet there is no notice either: the form is there at once, without a key to
  // dismiss anything.
  Then([this] { EXPECT_EQ(Shown(valve::kValveNumber), "V01"); });
  Key(kEsc);
  Run();
}

TEST_F(ValveSearchAgain, AsksToSaveAChangedRecordFirst) {
  Install();
  WriteValves(SearchValves());
  EditField(valve::kValveDesc2, "CHANGED");
  Choose(3, 1);
  // The question comes before the pattern prompt, so y answers it and GATE is the first text the
  // search receives.
  Then([this] { EXPECT_TRUE(console.contains("Should Record Be Saved.   [YES / No]")); });
  Key("y");
  Type("GATE");
  Key(kEnter);
  Key(kEsc);
  Run();
  // The edit went to record 1, although the search then moved on to another valve.
  EXPECT_EQ(common::TrimRight(ValveAt(1).get(valve::kValveDesc2)), "CHANGED");
}

// The line under the pattern after n records of a new search.
struct DotsCase {
  long records;
  std::string line;
};
void PrintTo(const DotsCase& c, std::ostream* os) {
  *os << c.records << " records";
}

class SearchingLine : public testing_support::ScenarioTest,
                      public ::testing::WithParamInterface<DotsCase> {};

// The first record writes the bare word and each later one adds a dot, so 3 records give two dots.
// Record 21 would bring the twentieth dot and blanks the line instead; record 22 starts again with
// the bare word.
TEST_P(SearchingLine, GrowsByOneDotAndStartsAgainPastTwenty) {
  const common::SearchBox box{"T", "T", 14, 79};
  // The key NONE never contains X, so the scan cannot stop early and goes through exactly the
  // given number of records.
  common::ScanForPattern(box, "X", true, 0, GetParam().records, [](long, std::string& key) {
    key = "NONE";
    return true;
  });
  EXPECT_EQ(console.text(20, 27, 29), GetParam().line);
}

// Each expected line is filled up to 29 characters, the nine of the word and twenty more, so that
// leftover dots would show as a difference.
INSTANTIATE_TEST_SUITE_P(Records, SearchingLine,
                         ::testing::Values(DotsCase{1, "Searching" + std::string(20, ' ')},
                                           DotsCase{3, "Searching.." + std::string(18, ' ')},
                                           DotsCase{21, std::string(29, ' ')},
                                           DotsCase{22, "Searching" + std::string(20, ' ')}),
                         [](const auto& info) {
                           // The struct has no name field, so the test name is made from the
                           // count, for example 21Records.
                           return std::to_string(info.param.records) + "Records";
                         });

}  // namespace
}  // namespace valve_test
