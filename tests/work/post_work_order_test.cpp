// Completing and posting a scheduled work order: the parts, the labour
// from LABOR.LST, history with status "S", the task's date last done and
// meter since service reset, the equipment and the other tasks' meters.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/update_process.h"
#include "tests/work/work_fixture.h"

namespace work_test {
namespace {

using namespace common;

class PostScenario : public WorkScenario {
 public:
  void Stock() {
    Setup(" 2");
    WriteParts({{'F',
                 {{2, "BRG-1"},
                  {3, "BEARING"},
                  {12, " 1"},
                  {14, " 10"},
                  {15, " 3.5"},
                  {23, " 4"},
                  {24, " 14"}}}});
    WriteEquipment({{'F', {{2, "P-101"}, {3, "PROCESS PUMP"}, {18, " 1000"}}}});
    WriteTasks({Task("P-101", "GREASE BEARINGS", "M", "11-20-26",
                     {{kSchedMeterReading, " 1000"},
                      {kSchedMeterInterval, " 500"},
                      {kSchedSinceService, " 450"},
                      {kSchedFirstPartLine, "BRG-1, BEARING"},
                      {kSchedFirstQuantity, " 3"}}),
                Task("P-101", "CHECK ALIGNMENT", "", "",
                     {{kSchedMeterReading, " 1000"},
                      {kSchedMeterInterval, " 500"},
                      {kSchedSinceService, " 450"}})});
    WriteLabour({{"SMITH", " 10"}, {"JONES", " 12"}});
    WriteWorkOrders({{'F',
                      {{kWoNumber, "122326-1"},
                       {kWoItem, "P-101"},
                       {kWoTask1, "GREASE BEARINGS"},
                       {kWoCompleted, "mm-dd-yy"},
                       {kWoFirstPartLine, "BRG-1, BEARING"},
                       {kWoFirstPartLine + 1, "** Not Used **"}}}});
  }
  // Types the completion fields from the first one, the cursor's start.
  void Complete(const std::string& date) {
    Type(date);
    Key(kEnter);
    Key(kDown);
    Type("1500");
    Key(kEnter);
    Key(kDown);
    Type("8");
    Key(kEnter);
    Key(kDown);
    Type("SMITH JONES");
    Key(kEnter);
    Key(kDown);
    Key(kDown);  // the used quantity of part line 1
    Type("2");
    Key(kEnter);
  }
};

TEST_F(PostScenario, PostingIssuesPartsCostsLabourAndResetsTheTask) {
  Stock();
  Complete("12-23-26");
  Choose(1, 2);
  Key("y");  // save the completion
  Key("y");  // post it
  Then([this] { EXPECT_TRUE(console.contains("PM Tasks For --> P-101 Required")); });
  Key(" ");  // CHECK ALIGNMENT has passed its meter interval
  Key(kEsc);
  EXPECT_EQ(Run(), 0);

  const Record w = WorkOrders().at(0);
  EXPECT_EQ(Field(w, kWoPosted), "1");
  EXPECT_EQ(Field(w, kWoCompletedBy), "SMITH JONES");

  const Record part = RecordsOf("PARTS.LST", kPartLayout).at(0);
  EXPECT_EQ(Field(part, 14), " 8");
  EXPECT_EQ(Field(part, 23), " 6");
  EXPECT_EQ(Field(part, 24), " 21");
  EXPECT_EQ(Field(part, 18), "12-23-26");
  EXPECT_NE(ReadFile("DATA/2026.TRS").find("BRG-1"), std::string::npos);

  // 4 hours each at 10 and 12, and 2 parts at 3.5.
  const auto history = RecordsOf("P-101.HST", kEquipmentHistoryLayout);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].status(), 'S');
  EXPECT_EQ(Field(history[0], 3), "GREASE BEARINGS");
  EXPECT_EQ(Field(history[0], 4), "12-23-26");
  EXPECT_EQ(Field(history[0], 5), " 95");
  EXPECT_EQ(Field(history[0], 9), "S");

  const auto tasks = Tasks();
  EXPECT_EQ(Field(tasks[0], kSchedLastDone), "12-23-26");
  EXPECT_EQ(Field(tasks[0], kSchedLastDoneBy), "SMITH JONES");
  EXPECT_EQ(Field(tasks[0], kSchedManHours), "8");
  EXPECT_EQ(Field(tasks[0], kSchedMeterReading), "1500");
  EXPECT_EQ(Field(tasks[0], kSchedSinceService), " 0");
  EXPECT_EQ(Field(tasks[0], kSchedFirstQuantity), "2");
  // The other task of the item only counts the meter on.
  EXPECT_EQ(Field(tasks[1], kSchedLastDone), "");
  EXPECT_EQ(Field(tasks[1], kSchedSinceService), " 950");

  const Record item = RecordsOf("EQUIP.LST", kEquipmentLayout).at(0);
  EXPECT_EQ(Field(item, 18), "1500");
  EXPECT_EQ(Field(item, 19), "12-23-26");

  // Due again a month after the posting, not before.
  EXPECT_EQ(TaskDueBy(tasks[0], *ParseDate("01-22-27")), DueReason::NotDue);
  EXPECT_EQ(TaskDueBy(tasks[0], *ParseDate("01-23-27")), DueReason::ByDate);
}

// The reorder mark stands on the row of its own part line of this form,
// not on the heading above it nor over the used quantity, and stays after
// the posting until the next key.
TEST_F(PostScenario, TheReorderMarkStandsBesideItsPartLineUntilTheNextKey) {
  Stock();
  WriteParts({{'F', {{2, "BRG-1"}, {3, "BEARING"}, {12, " 9"}, {14, " 10"}, {15, " 3.5"}}}});
  Complete("12-23-26");
  Choose(1, 2);
  Key("y");
  Key("y");
  auto marked = [this] {
    EXPECT_EQ(console.text(14, 48, 13), "** REORDER **");
    EXPECT_EQ(console.text(14, 64, 1), "2");
    EXPECT_NE(console.rowText(13).find("Qty Used"), std::string::npos);
  };
  Then(marked);
  Key(" ");  // the PM box of the other task
  Then(marked);
  Key(kPgDn);
  Key(kPgUp);
  Then([this] { EXPECT_EQ(console.rowText(14).find("REORDER"), std::string::npos); });
  Key(kEsc);
  Run();
  EXPECT_EQ(Field(RecordsOf("PARTS.LST", kPartLayout).at(0), 14), " 8");
}

TEST_F(PostScenario, APostedWorkOrderIsNeverPostedAgain) {
  Stock();
  Complete("12-23-26");
  Choose(1, 2);
  Key("y");
  Key("y");
  Key(" ");
  Choose(1, 2);
  Then([this] { EXPECT_TRUE(console.contains("This Work Order Is Already Posted")); });
  Key(" ");
  Type("12-24-26");  // a posted work order keeps what was posted
  Key(kEnter);
  Then([this] { EXPECT_TRUE(console.contains("Work Order Already Posted")); });
  Key(" ");
  Key(kEsc);
  Run();
  EXPECT_EQ(RecordsOf("P-101.HST", kEquipmentHistoryLayout).size(), 1u);
  EXPECT_EQ(Field(RecordsOf("PARTS.LST", kPartLayout).at(0), 14), " 8");
  EXPECT_EQ(Field(WorkOrders().at(0), kWoCompleted), "12-23-26");
}

// Another program's update keeps the files for the whole wait: the user
// is told, nothing is posted, and the saved work order is posted once the
// files are free.
TEST_F(PostScenario, FilesBusyWithAnotherUserPostNothingUntilTheyAreFree) {
  Stock();
  Complete("12-23-26");
  Choose(1, 2);
  Key("y");  // save the completion
  std::unique_ptr<testing_support::UpdateInProgress> other;
  Then([&] { other = std::make_unique<testing_support::UpdateInProgress>(); });
  Key("y");  // post it
  bool told = false;
  std::string posted, onHand;
  Then([&] {
    told = console.contains(kPostingBusyText);
    posted = Field(WorkOrders().at(0), kWoPosted);
    onHand = Field(RecordsOf("PARTS.LST", kPartLayout).at(0), 14);
    other.reset();
  });
  Key(" ");
  Choose(1, 2);
  Key("y");  // post it again
  Key(" ");  // the PM box of the other task
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(told);
  EXPECT_EQ(posted, "");
  EXPECT_EQ(onHand, " 10");
  EXPECT_EQ(Field(WorkOrders().at(0), kWoPosted), "1");
  EXPECT_EQ(Field(RecordsOf("PARTS.LST", kPartLayout).at(0), 14), " 8");
  EXPECT_EQ(RecordsOf("P-101.HST", kEquipmentHistoryLayout).size(), 1u);
}

// Another user posted the work order after this one saved it: it is
// refused as posted, and nothing is issued twice.
TEST_F(PostScenario, AWorkOrderPostedByAnotherUserMeanwhileIsNotPostedAgain) {
  Stock();
  Complete("12-23-26");
  Choose(1, 2);
  Key("y");  // save the completion
  Then([&] {
    Record w = WorkOrders().at(0);
    w.set(kWoPosted, "1");
    plat::RecordFile f;
    f.open("DATA/SCWORK.LST", kWorkOrderLayout.length);
    w.write(f, 1);
  });
  Key("y");  // post it
  bool refused = false;
  Then([&] { refused = console.contains("This Work Order Is Already Posted"); });
  Key(" ");
  Key(kEsc);
  Run();
  EXPECT_TRUE(refused);
  EXPECT_EQ(Field(RecordsOf("PARTS.LST", kPartLayout).at(0), 14), " 10");
  EXPECT_FALSE(plat::FileExists("DATA\\P-101.HST"));
}

TEST_F(PostScenario, APartTypedOnTheWorkOrderIsLookedUp) {
  Stock();
  for (int i = 0; i < 6; ++i) Key(kDown);  // part line 2
  Type("brg-1");
  Key(kEnter);
  Key(kDown);
  Key(kDown);  // part line 3
  Type("NO-SUCH-PART");
  Key(kEnter);
  Then([this] { EXPECT_TRUE(console.contains("Part Number Not Found")); });
  Key(" ");
  Key(kUp);
  Key(kUp);
  Key(kUp);
  Key(kUp);  // part line 1
  Key(kDel);
  Key(kEsc);
  Key("y");
  Run();
  const Record w = WorkOrders().at(0);
  EXPECT_EQ(Field(w, kWoFirstPartLine), "** Not Used **");
  EXPECT_EQ(Field(w, kWoFirstPartLine + 1), "BRG-1, BEARING");
  EXPECT_EQ(Field(w, kWoFirstPartLine + 2), "NO-SUCH-PART");
}

TEST_F(PostScenario, AWorkOrderWithoutACompletionDateIsNotPosted) {
  Stock();
  Choose(1, 2);
  Then([this] { EXPECT_TRUE(console.contains("Enter The Date Completed First")); });
  Key(" ");
  Key(kEsc);
  Run();
  EXPECT_EQ(Field(WorkOrders().at(0), kWoPosted), "");
  EXPECT_FALSE(plat::FileExists("DATA\\P-101.HST"));
  EXPECT_EQ(Field(RecordsOf("PARTS.LST", kPartLayout).at(0), 14), " 10");
}

TEST_F(WorkScenario, LabourListAddsAndDeletesWorkers) {
  Setup();
  WriteLabour({{"SMITH", " 10"}});
  Choose(1, 5);
  Then([this] { EXPECT_TRUE(console.contains("SMITH")); });
  Key(plat::Extended(plat::kInsert));
  Type("jones");
  Key(kEnter);
  Type("MILLWRIGHT");
  Key(kEnter);
  Type("12.5");
  Key(kEnter);
  Then([this] { EXPECT_TRUE(console.contains("JONES")); });
  Key(kUp);
  Key(kDel);
  Key("y");
  Then([this] { EXPECT_FALSE(console.contains("SMITH")); });
  Key(kEsc);
  Key(kEsc);
  Run();
  const auto labour = Labour();
  ASSERT_EQ(labour.size(), 2u);
  EXPECT_EQ(labour[0].status(), 'T');
  EXPECT_EQ(labour[1].status(), 'F');
  EXPECT_EQ(Field(labour[1], 2), "JONES");
  EXPECT_EQ(Field(labour[1], 3), "MILLWRIGHT");
  EXPECT_EQ(Field(labour[1], 4), " 12.5");
}

}  // namespace
}  // namespace work_test

namespace work_test {
namespace {

TEST_F(WorkScenario, TheValveSidePostsIntoTheValvesHistoryWithStatusS) {
  Setup();
  WriteRecords("TASKS.VLV", common::kScheduledTaskLayout,
               {Task("V-7", "EXERCISE VALVE", "Q", "09-01-26")});
  WriteLabour({{"OKAFOR", " 30"}});
  WriteRecords("SCWORK.VLV", common::kWorkOrderLayout,
               {{'F',
                 {{kWoNumber, "122326-1"},
                  {kWoItem, "V-7"},
                  {kWoTask1, "EXERCISE VALVE"},
                  {kWoCompleted, "mm-dd-yy"}}}});
  Type("12-23-26");
  Key(kEnter);
  Key(kDown);
  Key(kDown);
  Type("2");
  Key(kEnter);
  Key(kDown);
  Type("OKAFOR");
  Key(kEnter);
  Choose(1, 2);
  Key("y");
  Key("y");
  Key(kEsc);
  EXPECT_EQ(RunWork(*WorkModeFor("2")), 0);
  const auto history = RecordsOf("V-7.VLV", common::kValveWorkHistoryLayout);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(history[0].status(), 'S');
  EXPECT_EQ(Field(history[0], 5), " 60");  // 2 hours at 30
  EXPECT_EQ(Field(history[0], 8), "S");
  const auto task = RecordsOf("TASKS.VLV", common::kScheduledTaskLayout).at(0);
  EXPECT_EQ(Field(task, common::kSchedLastDone), "12-23-26");
  EXPECT_EQ(Field(task, common::kSchedLastDoneBy), "OKAFOR");
}

TEST_F(WorkScenario, WithoutWorkCfgTheProgramEndsWithError53) {
  Install();
  Key(" ");  // the error window
  EXPECT_EQ(Run(), 1);
  const std::string log = ReadFile("RUXERR.LOG");
  EXPECT_NE(log.find("WORK.EXE"), std::string::npos);
  EXPECT_NE(log.find("53"), std::string::npos);
}

}  // namespace
}  // namespace work_test
