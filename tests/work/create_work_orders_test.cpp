// Create Work Orders Due: one work order for every task due by the date,
// never a second open one for a task, numbered from the shared WORK.CFG.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/held_elsewhere.h"
#include "tests/support/processes.h"
#include "tests/support/record_holder.h"
#include "tests/work/work_fixture.h"

namespace work_test {
namespace {

std::vector<Row> ThreeTasks() {
  return {Task("P-101", "GREASE BEARINGS", "M", "11-20-26",
               {{common::kSchedFirstPartLine, "BRG-1, BEARING"}}),
          Task("P-102", "CHECK PACKING", "Q", "12-01-26"),  // due in March
          Task("C-301", "CHANGE OIL", "", "12-01-26",
               {{common::kSchedMeterInterval, " 500"}, {common::kSchedSinceService, " 510"}})};
}

TEST_F(WorkScenario, CreatingTwiceOnOneDayMakesNoSecondOpenWorkOrder) {
  Setup();
  WriteTasks(ThreeTasks());
  CreateKeys("12-23-26", "2 Work Orders Created");
  CreateKeys("12-23-26", "0 Work Orders Created");
  Key(kEsc);
  EXPECT_EQ(Run(), 0);

  const auto orders = WorkOrders();
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_EQ(Field(orders[0], kWoNumber), "122326-1");
  EXPECT_EQ(Field(orders[0], kWoItem), "P-101");
  EXPECT_EQ(Field(orders[0], kWoTask1), "GREASE BEARINGS");
  EXPECT_EQ(Field(orders[0], kWoCompleted), "mm-dd-yy");
  EXPECT_EQ(Field(orders[0], kWoFirstPartLine), "BRG-1, BEARING");
  EXPECT_EQ(Field(orders[0], kWoFirstPartLine + 1), "** Not Used **");
  EXPECT_EQ(Field(orders[0], kWoPosted), "");
  EXPECT_EQ(Field(orders[1], kWoNumber), "122326- 2");
  EXPECT_EQ(Field(orders[1], kWoItem), "C-301");
  EXPECT_EQ(WorkCounter(), (std::vector<std::string>{" 3", "0", "0", "N", "12-23-2026"}));
}

TEST_F(WorkScenario, TwoRecordsOfOneTaskGetOneWorkOrder) {
  Setup();
  // The same item and Task 1 once more, in other letter case: a posting
  // could not tell the two apart.
  WriteTasks({ThreeTasks()[0], Task("p-101", "grease bearings", "W", "")});
  CreateKeys("12-23-26", "1 Work Orders Created");
  Key(kEsc);
  Run();
  ASSERT_EQ(WorkOrders().size(), 1u);
  EXPECT_EQ(WorkCounter()[0], " 2");
}

TEST_F(WorkScenario, NumbersGoOnFromTheTaskProgramsCounterOfTheDay) {
  // The task program has numbered four work orders today.
  Setup(" 5", "12-23-2026");
  WriteTasks({ThreeTasks()[0]});
  CreateKeys("12-23-26");
  Key(kEsc);
  Run();
  ASSERT_EQ(WorkOrders().size(), 1u);
  EXPECT_EQ(Field(WorkOrders()[0], kWoNumber), "122326- 5");
  EXPECT_EQ(WorkCounter()[0], " 6");
}

TEST_F(WorkScenario, ACounterOfAnEarlierDayStartsAgainAtOne) {
  Setup(" 9", "12-22-2026");
  WriteTasks({ThreeTasks()[0]});
  CreateKeys("");  // Enter on a blank date: today
  Key(kEsc);
  Run();
  ASSERT_EQ(WorkOrders().size(), 1u);
  EXPECT_EQ(Field(WorkOrders()[0], kWoNumber), "122326-1");
  EXPECT_EQ(WorkCounter(), (std::vector<std::string>{" 2", "0", "0", "N", "12-23-2026"}));
}

TEST_F(WorkScenario, APostedWorkOrderLeavesTheTaskFreeForANewOne) {
  Setup(" 2");
  WriteTasks({ThreeTasks()[0]});
  WriteWorkOrders({{'F',
                    {{kWoNumber, "122026-1"},
                     {kWoItem, "P-101"},
                     {kWoTask1, "GREASE BEARINGS"},
                     {kWoCompleted, "12-20-26"},
                     {kWoPosted, "1"}}},
                   {'T', {}}});
  CreateKeys("12-23-26");
  Key(kEsc);
  Run();
  const auto orders = WorkOrders();
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_EQ(Field(orders[0], kWoNumber), "122026-1");  // kept
  EXPECT_EQ(orders[1].status(), 'F');                  // the free record reused
  EXPECT_EQ(Field(orders[1], kWoNumber), "122326- 2");
}

TEST_F(WorkScenario, HardCopyToggledInWorkCfgSharedWithTheTaskProgram) {
  Setup("1", "12-23-2026", "N");
  WriteTasks({ThreeTasks()[0]});
  Choose(1, 6);
  CreateKeys("12-23-26");
  Choose(1, 6);  // and back
  Key(kEsc);
  Run();
  EXPECT_NE(Printed().find("Work Order Number...  : 122326-1"), std::string::npos);
  // The toggle writes line 4 only: the counter stays as the work order
  // left it, blank included.
  EXPECT_EQ(WorkCounter(), (std::vector<std::string>{" 2", "0", "0", "N", "12-23-2026"}));
}

TEST_F(WorkScenario, CtrlACreatesTheDueWorkOrdersAndCtrlCCopiesNone) {
  Setup();
  WriteTasks({ThreeTasks()[0]});
  Key(kCtrlA);
  Type("12-23-26");
  Key(kEnter);
  Then([this] { EXPECT_TRUE(console.contains("1 Work Orders Created")); });
  Key(" ");
  Key(kCtrlC);
  Key(kEsc);
  Run();
  ASSERT_EQ(WorkOrders().size(), 1u);
  EXPECT_EQ(Field(WorkOrders()[0], kWoItem), "P-101");
}

// A work order without a number or item could be posted against nothing:
// the free record's fields are not typed into.
TEST_F(WorkScenario, NothingTypedOnAFreeRecordBecomesAWorkOrder) {
  Setup();
  Type("12-23-26");
  Key(kEnter);
  Then([this] { EXPECT_TRUE(console.contains("Work Orders Are Made From The Due Tasks")); });
  Key(" ");
  Key(kEsc);  // nothing changed: no save question
  EXPECT_EQ(Run(), 0);
  for (const common::Record& w : WorkOrders()) EXPECT_NE(w.status(), 'F');
  EXPECT_EQ(WorkCounter()[0], "1");
}

// Another user has free record 2 on the screen (an add of theirs may be
// going into it): the new work order goes past it.
TEST_F(WorkScenario, ANewWorkOrderGoesPastAFreeRecordAnotherUserHas) {
  Setup();
  WriteTasks({ThreeTasks()[0]});
  WriteWorkOrders(
      {{'F', {{kWoNumber, "122226-1"}, {kWoItem, "X-1"}, {kWoPosted, "1"}}}, {'T', {}}});
  testing_support::RecordHeldElsewhere other("DATA\\SCWORK.LST", common::kWorkOrderLayout.length,
                                             2);
  ASSERT_TRUE(other.held());
  CreateKeys("12-23-26", "1 Work Orders Created");
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  const auto orders = WorkOrders();
  ASSERT_EQ(orders.size(), 3u);
  EXPECT_EQ(orders[1].status(), 'T');
  EXPECT_EQ(Field(orders[2], kWoItem), "P-101");
  EXPECT_EQ(Field(orders[2], kWoNumber), "122326-1");
}

// Another program kept the update lock for the whole wait: the user is
// told, no work order is made and no number taken.
TEST_F(WorkScenario, NoWorkOrderIsMadeWhileTheFilesAreBusy) {
  Setup();
  WriteTasks(ThreeTasks());
  const std::string master = ReadFile("MASTER.CFG");
  std::unique_ptr<testing_support::HeldElsewhere> busy;
  Then([&] {
    busy = std::make_unique<testing_support::HeldElsewhere>(testing_support::UpdateUnderWay());
  });
  CreateKeys("12-23-26", "0 Work Orders Created");
  Then([this] { EXPECT_TRUE(console.contains("FILES BUSY WITH ANOTHER USER - NOT SAVED")); });
  Key(" ");
  Then([&] { busy.reset(); });
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(WorkOrders().empty());
  EXPECT_EQ(WorkCounter()[0], "1");
  EXPECT_EQ(ReadFile("MASTER.CFG"), master);
}

// The counter is written before the work order: a run stopped in between
// (here the record cannot be written, the file at its size limit) has lost
// that number, and no later work order gets it again.
TEST_F(WorkScenario, AStopBetweenTheNumberAndTheRecordLosesTheNumberNeverGivesItTwice) {
  Setup();
  WriteTasks({ThreeTasks()[0]});
  const Row posted{'F', {{kWoNumber, "122226-1"}, {kWoItem, "X-1"}, {kWoPosted, "1"}}};
  WriteWorkOrders({posted, posted, posted});
  Choose(1, 1);
  Type("12-23-26");
  Key(kEnter);
  Key("x");  // the error window's key
  // No room for a fourth record: ended by the error, every key read.
  const auto endedByTheError = [&] {
    const int ended = Run();
    bool keysLeft = false;
    for (const auto& step : console.script) keysLeft = keysLeft || !step.key.empty();
    return ended != 0 && !keysLeft ? 0 : 1;
  };
  EXPECT_EQ(testing_support::ExitStatusWithFileLimit(3 * 712 + 100, endedByTheError), 0);
  console.script.clear();  // read by the program's own process
  EXPECT_EQ(WorkOrders().size(), 3u);
  EXPECT_EQ(WorkCounter()[0], " 2");  // 122326-1 is lost
}

TEST_F(WorkScenario, HardCopyPrintsEachNewWorkOrderOnTheTaskProgramsForm) {
  Setup("1", "12-23-2026", "Y");
  WriteTasks({ThreeTasks()[0]});
  WriteRecords("PMNOTES.LST", common::kTaskNotesLayout,
               {{'F', {{2, "P-101"}, {3, "GREASE BEARINGS"}, {5, "LOCK OUT THE PUMP FIRST"}}}});
  CreateKeys("12-23-26");
  Key(kEsc);
  Run();
  const std::string out = Printed();
  EXPECT_NE(out.find("* * * * MAINTENANCE NOTES * * * *"), std::string::npos);
  EXPECT_NE(out.find(" 2] LOCK OUT THE PUMP FIRST"), std::string::npos);
  EXPECT_NE(out.find("* * * * Work Order - Equipment Scheduled Maintenance * * * *"),
            std::string::npos);
  EXPECT_NE(out.find("Work Order Number...  : 122326-1"), std::string::npos);
  EXPECT_NE(out.find("Maintenance Task 1... : GREASE BEARINGS"), std::string::npos);
  EXPECT_NE(out.find("Times Done Per Year.. :  12"), std::string::npos);
  EXPECT_NE(out.find("[1] BRG-1, BEARING"), std::string::npos);
}

}  // namespace
}  // namespace work_test

namespace work_test {
namespace {

TEST_F(WorkScenario, BelowLevelThreeNothingIsCreatedAndNoWorkerAdded) {
  Installation inst;
  inst.security = "Y";
  inst.levelText = "2";
  Install(inst);
  WriteFile("WORK.CFG", CrLf({"1", "0", "0", "N", "12-23-2026"}));
  WriteTasks({Task("P-101", "GREASE BEARINGS", "M", "11-20-26")});
  WriteLabour({{"SMITH", " 10"}});
  Choose(1, 1);  // refused: no date is asked
  Key(kCtrlA);   // refused too
  Choose(1, 5);  // the workers list may be looked at
  Then([this] { EXPECT_TRUE(console.contains("SMITH")); });
  Key(plat::Extended(plat::kInsert));
  Key(kDel);
  Key(kEsc);
  Key(kEsc);
  Run();
  EXPECT_TRUE(WorkOrders().empty());
  ASSERT_EQ(Labour().size(), 1u);
  EXPECT_EQ(Labour()[0].status(), 'F');
  EXPECT_EQ(WorkCounter()[0], "1");
}

}  // namespace
}  // namespace work_test
