// Work orders with several users at one installation: the second user to
// a work order may only view it, no save or delete goes over a change made
// since the work order was shown, a new work order never goes into a
// record another user has, and every work order made gets a number of its
// own, whichever program takes the numbers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "common/work_counter.h"
#include "tests/offplan/work_order_fixture.h"
#include "tests/support/held_elsewhere.h"
#include "tests/support/processes.h"
#include "tests/support/record_holder.h"

namespace offplan_test {
namespace {

using common::TrimRight;
using testing_support::HeldElsewhere;
using testing_support::RecordHeldElsewhere;
using testing_support::UpdateUnderWay;
using testing_support::WriteRecordElsewhere;

constexpr const char* kWorkFile = "DATA\\USWORK.LST";
constexpr const char* kInUse = "IN USE BY ANOTHER USER - VIEW ONLY";

class OtherUsers : public WorkOrderScenario {
 protected:
  void ExpectTold(const std::string& text) {
    Then([this, text] { EXPECT_TRUE(console.contains(text)) << text; });
    Key("x");  // the message box's key
  }
};

class WorkOrderLock : public OtherUsers {
 protected:
  WorkOrderLock() {
    Install();
    WriteTasks({{"P-101", "REPLACE SEAL"}});
    Order second;
    second.number = "010595- 2";
    second.item = "C-301";
    WriteOrders({Order{}, second});
    before = Orders();
  }
  // Work order 1 as another user saved it, completed by them.
  common::Record Theirs() {
    common::Record r = before.at(0);
    r.set(offplan::kWoCompletedBy, "THEIRS");
    r.set(offplan::kWoMeter, " 500");
    return r;
  }
  void CompleteBy(const std::string& names) {
    Keys({"D", kCtrlEnd});  // over what the field holds
    Type(names);
    Key(kEnter);
  }
  std::vector<common::Record> before;
};

struct ChangeCase {
  const char* name;
  std::vector<plat::KeyString> keys;
};

std::ostream& operator<<(std::ostream& os, const ChangeCase& c) {
  return os << c.name;
}

class ChangeOfAHeldWorkOrder : public WorkOrderLock,
                               public ::testing::WithParamInterface<ChangeCase> {};

// Every key that would change the work order is told and does nothing;
// the keys typed after the message change nothing either, and no save
// question comes.
TEST_P(ChangeOfAHeldWorkOrder, IsToldAndNotMade) {
  RecordHeldElsewhere other(kWorkFile, common::kWorkOrderLayout.length, 1);
  ASSERT_TRUE(other.held());
  OpenScreen();
  Keys(GetParam().keys);
  ExpectTold(kInUse);
  bool asked = true;
  Key(kPgDn);
  Then([&] { asked = console.contains("Should Record Be Saved."); });
  Leave();
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(asked);
  EXPECT_EQ(Orders().at(0).bytes(), before.at(0).bytes());
}

const ChangeCase kChanges[] = {
    {"DateCompleted", {"A"}}, {"MeterReading", {"b"}},  {"ManHours", {"C"}}, {"CompletedBy", {"d"}},
    {"UsedQuantity", {"1"}},  {"AddedPartLine", {"P"}}, {"Delete", {kDel}},
};
INSTANTIATE_TEST_SUITE_P(Keys, ChangeOfAHeldWorkOrder, ::testing::ValuesIn(kChanges),
                         CaseName<ChangeCase>);

// While the screen shows a work order, the other programs see it held;
// the next one shown is held instead, and none once the screen is left.
// (The locks belong to an open file, so a second open in this process
// sees them as another program's.)
TEST_F(WorkOrderLock, TheWorkOrderShownIsHeldUntilTheScreenMovesOrIsLeft) {
  std::vector<std::pair<bool, bool>> seen;  // records 1 and 2 held
  const auto look = [&] {
    plat::RecordFile f;
    f.open(kWorkFile, common::kWorkOrderLayout.length, plat::FileSharing::Unlocked);
    seen.push_back({f.recordLockedByOther(1), f.recordLockedByOther(2)});
  };
  OpenScreen();
  Then(look);
  Key(kPgDn);
  Then(look);
  Key(kEsc);
  Then(look);
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(seen,
            (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}, {false, false}}));
}

// An empty file shows record 1 blank: not held, so another user's new
// work order goes there rather than past it.
TEST_F(WorkOrderLock, ARecordNotInUseIsShownWithoutHoldingIt) {
  WriteOrders({});
  bool held = true;
  OpenScreen();
  Then([&] {
    plat::RecordFile f;
    f.open(kWorkFile, common::kWorkOrderLayout.length, plat::FileSharing::Unlocked);
    held = f.recordLockedByOther(1);
  });
  Leave();
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(held);
}

// The other user saved, or posted, work order 1 while this one typed: the
// save is refused, the other's work order is shown again and kept, and
// nothing is posted.
struct TheirSave {
  const char* name;
  const char* posted;  // their work order's posted flag
  const char* told;
};

std::ostream& operator<<(std::ostream& os, const TheirSave& c) {
  return os << c.name;
}

class SaveOverAnotherUsers : public WorkOrderLock,
                             public ::testing::WithParamInterface<TheirSave> {};

TEST_P(SaveOverAnotherUsers, IsRefusedAndTheirsShown) {
  common::Record theirs = Theirs();
  theirs.set(offplan::kWoPosted, GetParam().posted);
  OpenScreen();
  CompleteBy("SMITH");
  Then([&] { WriteRecordElsewhere(kWorkFile, 1, theirs.bytes()); });
  Key("S");
  ExpectTold(GetParam().told);
  std::string shown;
  Then([&] { shown = TrimRight(console.text(11, 38, 20)); });
  Leave();
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(shown, "THEIRS");
  EXPECT_EQ(Orders().at(0).bytes(), theirs.bytes());
}

const TheirSave kTheirSaves[] = {
    {"Changed", "", "CHANGED BY ANOTHER USER - NOT SAVED"},
    {"Posted", "1", "This Work Order Is Already Saved, Go To Individual Databases To Update."},
};
INSTANTIATE_TEST_SUITE_P(TheirWorkOrder, SaveOverAnotherUsers, ::testing::ValuesIn(kTheirSaves),
                         CaseName<TheirSave>);

TEST_F(WorkOrderLock, ADeleteOverAnotherUsersChangeIsRefused) {
  const common::Record theirs = Theirs();
  OpenScreen();
  Then([&] { WriteRecordElsewhere(kWorkFile, 1, theirs.bytes()); });
  Key(kDel);
  ExpectTold("CHANGED BY ANOTHER USER - NOT SAVED");
  Leave();
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Orders().at(0).bytes(), theirs.bytes());
}

// Once the other user lets go, the work order is completed as they left
// it: their meter reading stays beside this user's names.
TEST_F(WorkOrderLock, AWorkOrderLetGoIsCompletedAsTheOtherUserLeftIt) {
  auto other = std::make_unique<RecordHeldElsewhere>(kWorkFile, common::kWorkOrderLayout.length, 1);
  const common::Record theirs = Theirs();
  OpenScreen();
  Key("D");
  ExpectTold(kInUse);
  Then([&] {
    WriteRecordElsewhere(kWorkFile, 1, theirs.bytes());
    other.reset();
  });
  CompleteBy("SMITH");
  Key("S");
  Leave();
  EXPECT_EQ(Run(), 0);
  const common::Record w = Orders().at(0);
  EXPECT_EQ(TrimRight(w.get(offplan::kWoCompletedBy)), "SMITH");
  EXPECT_EQ(common::Trim(w.get(offplan::kWoMeter)), "500");
  EXPECT_EQ(w.get(offplan::kWoPosted), "1");
}

// Another program kept the update lock for the whole wait: nothing is
// written or posted, the user is told, and the entries stay to be saved
// once the files are free.
TEST_F(WorkOrderLock, ASaveWhileTheFilesAreBusyIsRefusedAndCanBeMadeLater) {
  OpenScreen();
  CompleteBy("SMITH");
  std::unique_ptr<HeldElsewhere> busy;
  Then([&] {
    busy = std::make_unique<HeldElsewhere>(UpdateUnderWay());
    EXPECT_TRUE(busy->held());
  });
  Key("S");
  ExpectTold("FILES BUSY WITH ANOTHER USER - NOT POSTED");
  std::string meanwhile;
  Then([&] {
    meanwhile = Orders().at(0).bytes();
    busy.reset();
  });
  Key("S");
  Leave();
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(meanwhile, before.at(0).bytes());
  const common::Record w = Orders().at(0);
  EXPECT_EQ(TrimRight(w.get(offplan::kWoCompletedBy)), "SMITH");
  EXPECT_EQ(w.get(offplan::kWoPosted), "1");
}

// Print Work Order from the task form.
class NewWorkOrder : public OtherUsers {
 protected:
  NewWorkOrder() {
    Install();
    WriteTasks({{"P-101", "REPLACE SEAL"}});
  }
  void Print() { Choose(5, 3); }
  std::vector<std::string> Numbers() {
    std::vector<std::string> numbers;
    for (const common::Record& w : Orders())
      numbers.push_back(TrimRight(w.get(offplan::kWoNumber)));
    return numbers;
  }
  std::string Counter() { return plat::ReadTextLines("WORK.CFG").at(0); }
};

// A free record another user has on the screen is passed over: the new
// work order goes to the next free record, here the end of the file.
TEST_F(NewWorkOrder, GoesPastAFreeRecordAnotherUserHas) {
  Order freed;
  freed.status = 'T';
  freed.number = "";
  WriteOrders({Order{}, freed, Order{}});
  RecordHeldElsewhere other(kWorkFile, common::kWorkOrderLayout.length, 2);
  ASSERT_TRUE(other.held());
  Print();
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  const std::vector<common::Record> orders = Orders();
  ASSERT_EQ(orders.size(), 4u);
  EXPECT_EQ(orders[1].status(), 'T');
  EXPECT_EQ(TrimRight(orders[3].get(offplan::kWoNumber)), "010595-1");
  EXPECT_EQ(Counter(), " 2");
}

TEST_F(NewWorkOrder, IsNotMadeWhileTheFilesAreBusy) {
  const std::string counter = ReadFile("WORK.CFG");
  std::unique_ptr<HeldElsewhere> busy;
  Then([&] { busy = std::make_unique<HeldElsewhere>(UpdateUnderWay()); });
  Print();
  ExpectTold("FILES BUSY WITH ANOTHER USER - NOT SAVED");
  Then([&] { busy.reset(); });
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(Orders().empty());
  EXPECT_EQ(ReadFile("WORK.CFG"), counter);
}

// The number read at start is not the one taken: the scheduled work-order
// program took two numbers meanwhile, so this work order gets the third.
TEST_F(NewWorkOrder, TakesTheNumberAfterThoseAnotherProgramTookSinceTheStart) {
  Then([] {
    common::WorkCounterLines lines;
    common::TakeWorkOrderNumber(lines);
    common::TakeWorkOrderNumber(lines);
  });
  Print();
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Numbers(), (std::vector<std::string>{"010595- 3"}));
  EXPECT_EQ(Counter(), " 4");
}

// Toggling the hard-copy option writes that option only: the counter
// another program moved on meanwhile is not put back.
TEST_F(NewWorkOrder, TheHardCopyToggleKeepsAnotherProgramsCounter) {
  Then([] {
    common::WorkCounterLines lines;
    common::TakeWorkOrderNumber(lines);
  });
  Choose(5, 4);
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(plat::ReadTextLines("WORK.CFG"),
            (std::vector<std::string>{" 2", "0", "0", "Y", "01-05-1995"}));
}

// The counter is written before the work order: a program stopped in
// between (here its record cannot be written, the file at its size limit)
// has lost that number, and no later work order gets it again.
TEST_F(NewWorkOrder, AStopBetweenTheNumberAndTheRecordLosesTheNumberNeverGivesItTwice) {
  WriteOrders({Order{}, Order{}, Order{}});
  Print();
  Key("x");  // the error window's key
  // No room for a fourth record.
  EXPECT_GT(testing_support::ExitStatusWithFileLimit(3 * 712 + 100, [&] { return Run(); }), 0);
  EXPECT_EQ(Orders().size(), 3u);
  EXPECT_EQ(Counter(), " 2");  // 010595-1 is lost
}

// Three copies of the task program print four work orders each at the
// same time: twelve work orders, each in a record of its own, twelve
// numbers, and the counter after the last.
TEST_F(NewWorkOrder, SeveralProgramsPrintingAtOnceGetNumbersAndRecordsOfTheirOwn) {
  constexpr int kPrograms = 3, kEach = 4;
  for (int i = 0; i < kEach; ++i) Print();
  Key(kEsc);
  EXPECT_TRUE(testing_support::InProcesses(kPrograms, [&](int) { EXPECT_EQ(Run(), 0); }));
  const std::vector<std::string> numbers = Numbers();
  EXPECT_EQ(numbers.size(), static_cast<size_t>(kPrograms * kEach));
  const std::set<std::string> distinct(numbers.begin(), numbers.end());
  EXPECT_EQ(distinct.size(), numbers.size());
  for (int n = 1; n <= kPrograms * kEach; ++n)
    EXPECT_EQ(distinct.count("010595-" + (n == 1 ? "1" : " " + std::to_string(n))), 1u) << n;
  EXPECT_EQ(Counter(), " 13");
}

}  // namespace
}  // namespace offplan_test
