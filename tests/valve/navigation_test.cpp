// Paging through the valves: steps of 1 and 10, free slots skipped, the
// turn at the capacity and at record 1.
#include <gtest/gtest.h>

#include "tests/valve/valve_fixture.h"

namespace valve_test {
namespace {

struct Move {
  plat::KeyString key;
  std::string shown;  // the number on the form afterwards; "" a blank form
};

struct NavigationCase {
  const char* name;
  int records;
  int capacity;
  std::vector<int> freeRecords;
  std::vector<Move> moves;
};

void PrintTo(const NavigationCase& c, std::ostream* os) {
  *os << c.name;
}

class ValveNavigation : public ValveScenario,
                        public ::testing::WithParamInterface<NavigationCase> {};

TEST_P(ValveNavigation, LandsOnTheRecordsInTurn) {
  const NavigationCase& c = GetParam();
  Install({.valveCapacity = std::to_string(c.capacity)});
  WriteValves(Numbered(c.records, c.freeRecords));
  for (size_t i = 0; i < c.moves.size(); ++i) {
    Key(c.moves[i].key);
    Then([this, i, &c] {
      EXPECT_EQ(Shown(valve::kValveNumber), c.moves[i].shown) << "after move " << i + 1;
    });
  }
  Key(kEsc);
  Run();
}

std::vector<int> Range(int from, int to) {
  std::vector<int> r;
  for (int n = from; n <= to; ++n) r.push_back(n);
  return r;
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ValveNavigation,
    ::testing::Values(
        NavigationCase{"PgDnSkipsFreeSlots", 8, 8, {3, 4, 5}, {{kPgDn, "V02"}, {kPgDn, "V06"}}},
        NavigationCase{"CtrlPgDnFrom45LandsOnTheCapacity",
                       50,
                       50,
                       {},
                       {{kCtrlPgDn, "V11"},
                        {kCtrlPgDn, "V21"},
                        {kCtrlPgDn, "V31"},
                        {kCtrlPgDn, "V41"},
                        {kPgDn, "V42"},
                        {kPgDn, "V43"},
                        {kPgDn, "V44"},
                        {kPgDn, "V45"},
                        {kCtrlPgDn, "V50"},
                        {kPgDn, "V50"}}},
        // The forward search reaches the capacity, then steps back.
        NavigationCase{"PgDnOnTheLastLiveRecordComesBackToIt",
                       50,
                       50,
                       Range(4, 50),
                       {{kPgDn, "V02"}, {kPgDn, "V03"}, {kPgDn, "V03"}, {kCtrlPgDn, "V03"}}},
        NavigationCase{"PgUpAndCtrlPgUpStopAtRecordOne",
                       30,
                       30,
                       {},
                       {{kCtrlPgDn, "V11"}, {kCtrlPgUp, "V01"}, {kPgUp, "V01"}}},
        // With record 1 free the backward search turns and goes forward.
        NavigationCase{"PgUpWithRecordOneFreeGoesToTheFirstLive",
                       6,
                       6,
                       {1},
                       {{kPgDn, "V03"}, {kPgUp, "V02"}, {kPgUp, "V02"}}},
        NavigationCase{"HomeShowsTheFirstLiveRecord",
                       6,
                       6,
                       {1, 2},
                       {{kPgDn, "V04"}, {kPgDn, "V05"}, {kHome, "V03"}}},
        // End starts the backward search at the capacity minus 1.
        NavigationCase{"EndStepsBackFromTheCapacity", 10, 10, {}, {{kEnd, "V09"}, {kPgDn, "V10"}}},
        NavigationCase{
            "EndWithFreeSlotsAtTheTopShowsTheLastLive", 10, 10, {7, 8, 9, 10}, {{kEnd, "V06"}}},
        // Records past the capacity are not browsed into.
        NavigationCase{"CapacityBelowTheFileEndsTheForwardSearch",
                       12,
                       5,
                       {4, 5},
                       {{kPgDn, "V02"}, {kPgDn, "V03"}, {kPgDn, "V03"}}},
        // A capacity far above the file's end: the moves turn at once.
        NavigationCase{
            "CapacityFarAboveTheFileTurnsAtTheFileEnd",
            5,
            2000000000,
            {4},
            {{kEnd, "V05"}, {kPgDn, "V05"}, {kCtrlPgDn, "V05"}, {kPgUp, "V03"}, {kHome, "V01"}}},
        NavigationCase{"OnlyFreeSlotsShowABlankFormWhereverTheMove",
                       5,
                       5,
                       {1, 2, 3, 4, 5},
                       {{kPgDn, ""}, {kEnd, ""}, {kCtrlPgUp, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A deleted record stays current until the user moves; PgDn then shows
// the next live valve, and the history file is still there.
TEST_F(ValveScenario, DeleteThenPgDnShowsTheNextLiveValve) {
  Install();
  WriteValves(Numbered(4));
  WriteFile("DATA/V02.HST", std::string(162, 'S'));
  Keys({kPgDn, kDel, "Y"});
  Then([this] { EXPECT_EQ(Shown(valve::kValveNumber), ""); });
  Key(kPgDn);
  Then([this] { EXPECT_EQ(Shown(valve::kValveNumber), "V03"); });
  Key(kEsc);
  Run();
  EXPECT_EQ(ValveAt(2).status(), 'T');
  EXPECT_EQ(ValveAt(2).get(valve::kValveNumber), std::string(8, ' '));
  EXPECT_EQ(ValveAt(2).get(valve::kValveType), std::string(20, ' '));
  EXPECT_TRUE(plat::FileExists("DATA\\V02.HST"));
}

TEST_F(ValveScenario, DeleteAnsweredOtherThanYesKeepsTheValve) {
  Install();
  WriteValves(Numbered(2));
  Keys({kDel, "n", kEsc});
  Run();
  EXPECT_EQ(ValveAt(1).status(), 'F');
  EXPECT_EQ(common::TrimRight(ValveAt(1).get(valve::kValveNumber)), "V01");
}

}  // namespace
}  // namespace valve_test
