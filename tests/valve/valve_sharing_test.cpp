// Several valve programs on one installation at once: the number list
// rewritten at a start while another program appends to it, and the
// number-change journal of one valve directory shared by every program.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "platform/updatelock.h"
#include "tests/support/held_elsewhere.h"
#include "tests/support/update_process.h"
#include "tests/valve/valve_fixture.h"

namespace valve_test {
namespace {

using common::kScheduledTaskLayout;
using common::kUnscheduledTaskLayout;

std::string Number(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "N%03d", n);
  return text;
}

// The valve files of the installation as a valve program has them open.
void OpenValves(valve::ValveState& s, long capacity) {
  common::LoadMasterConfig(s.cfg);
  valve::OpenValveFile(s);
  s.valveCapacity = capacity;
}

// One program adds valves (the record saved, then its number listed)
// while another starts, rewriting the list: once both are done, every
// added number is in the list.  A number lost to a start shows only until
// the next start, so each round has one start and is looked at on its own.
TEST_F(ValveScenario, NumbersListedWhileAnotherProgramStartsAreAllKept) {
  constexpr int kRounds = 60, kAddedEachRound = 20;
  constexpr long kCapacity = kRounds * kAddedEachRound;
  Install({.valveCapacity = std::to_string(kCapacity)});
  WriteValves({});
  std::vector<std::string> lost;
  for (int round = 0; round < kRounds; ++round) {
    const int first = round * kAddedEachRound + 1;
    ASSERT_TRUE(testing_support::InProcesses(2, [first](int p) {
      valve::ValveState s;
      OpenValves(s, kCapacity);
      if (p == 1) return valve::RewriteNumberList(s);
      for (int n = first; n < first + kAddedEachRound; ++n) {
        ValveRecord({Number(n)}).write(s.valves, n);
        valve::AppendNumberList(s, Number(n));
      }
    }));
    const std::vector<std::string> lines = NumberList();
    const std::set<std::string> listed(lines.begin(), lines.end());
    for (int n = first; n < first + kAddedEachRound; ++n)
      if (!listed.count(common::Fit(Number(n), 8))) lost.push_back(Number(n));
  }
  EXPECT_EQ(lost, std::vector<std::string>{});
}

// A journal with V100 changed to V200 in slot 1, none of its steps taken.
class ValveJournalSharing : public ValveScenario {
 public:
  void SetUp() override {
    Install();
    WriteValves({{"V100", "FEED VALVE"}, {"V300", "DRAIN VALVE"}});
    WriteTasks("TASKS.VLV", kScheduledTaskLayout, {"V100", "V300"});
    WriteTasks("OFFPLAN.VLV", kUnscheduledTaskLayout, {"V300", "V100"});
  }
  static void WriteChangeJournal() {
    WriteFile("DATA/VALVENUM.JRN", NumberJournalText(1, "V100", "V200    ",
                                                     ValveRecord({"V200", "FEED VALVE"}).bytes()));
  }
  std::vector<std::string> ValveNumbers() {
    std::vector<std::string> numbers;
    for (const common::Record& r : Valves())
      numbers.push_back(common::TrimRight(r.get(valve::kValveNumber)));
    return numbers;
  }
  bool JournalThere() { return plat::FileExists("DATA\\VALVENUM.JRN"); }
};

// Another program is carrying a number over (it holds the update lock and
// has written the journal): a valve started meanwhile leaves the change
// to it.  Once that program is gone, the next start finishes it.
TEST_F(ValveJournalSharing, ACarryUnderWayElsewhereIsLeftToItsProgram) {
  testing_support::HeldElsewhere carrying([] {
    const auto* update = new plat::UpdateLock;
    WriteChangeJournal();
    return update->held();
  });
  ASSERT_TRUE(carrying.held());
  Then([this] { EXPECT_EQ(Shown(valve::kValveNumber), "V100"); });
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(JournalThere());
  EXPECT_EQ(ValveNumbers(), (std::vector<std::string>{"V100", "V300"}));
  EXPECT_EQ(TaskNumbers("TASKS.VLV", kScheduledTaskLayout),
            (std::vector<std::string>{"V100", "V300"}));

  carrying.release();
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(JournalThere());
  EXPECT_EQ(ValveNumbers(), (std::vector<std::string>{"V200", "V300"}));
  EXPECT_EQ(TaskNumbers("TASKS.VLV", kScheduledTaskLayout),
            (std::vector<std::string>{"V200", "V300"}));
  EXPECT_EQ(NumberList(), (std::vector<std::string>{"V200    ", "V300    "}));
}

// A program killed half way through a carry left its journal while this
// one was running: this program's own carry finishes that change first
// instead of writing over its journal.
TEST_F(ValveJournalSharing, AJournalLeftBehindIsFinishedBeforeTheNextCarry) {
  Then([] { WriteChangeJournal(); });
  Key(kPgDn);
  EditField(valve::kValveNumber, "V400");
  Keys({kCtrlS, "y", kEsc});
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(JournalThere());
  EXPECT_EQ(ValveNumbers(), (std::vector<std::string>{"V200", "V400"}));
  EXPECT_EQ(TaskNumbers("TASKS.VLV", kScheduledTaskLayout),
            (std::vector<std::string>{"V200", "V400"}));
  EXPECT_EQ(TaskNumbers("OFFPLAN.VLV", kUnscheduledTaskLayout),
            (std::vector<std::string>{"V400", "V200"}));
}

}  // namespace
}  // namespace valve_test
