// Posting from the work-order screen: what the screen shows while the
// posting runs and the files it leaves, in both modes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/posting.h"
#include "tests/offplan/work_order_fixture.h"

namespace offplan_test {
namespace {

using common::Record;
using common::Trim;

// Plays a user completing and posting a work order through the order screen, then reads back the
// files the posting touched. Keys and Then callbacks are queued first and carried out in that
// order once Run starts the program, so a callback sees the screen as it stands between two keys,
// and the locals it captures are checked after Run. The fixture class lays down labour and parts
// records shared by the tests, and Complete supplies the keystrokes that three of them build on.
// The last test instead calls the posting directly in a child process, to leave a journal for the
// next start to finish.
Record Fields(const common::Layout& layout,
              const std::vector<std::pair<int, std::string>>& fields) {
  Record r(layout);
  for (const auto& [f, text] : fields) r.set(f, text);
  return r;
}

// Record numbers start at 1 while the vector starts at 0, so rs[0] becomes record 1. The tests
// rely on this when they read a record back by number.
void Write(const std::string& file, const common::Layout& layout, const std::vector<Record>& rs) {
  plat::RecordFile f;
  f.open(file, layout.length);
  for (size_t i = 0; i < rs.size(); ++i) rs[i].write(f, static_cast<long>(i) + 1);
}

Record ReadRecord(const std::string& file, const common::Layout& layout, long n) {
  plat::RecordFile f;
  f.open(file, layout.length);
  Record r(layout);
  r.read(f, n);
  return r;
}

class PostFromTheScreen : public WorkOrderScenario {
 protected:
  void SetUp() override {
    Install();
    // Two workers at rates 10 and 12 in field 4. They differ so that the labour sum shows whether
    // the hours were split between both.
    Write("LABOR.LST", common::kLabourLayout,
          {Fields(common::kLabourLayout, {{1, "F"}, {2, "MORALES"}, {4, "10"}}),
           Fields(common::kLabourLayout, {{1, "F"}, {2, "LINDGREN"}, {4, "12"}})});
    // Stock of 3 in field 14 and a price of 2 in field 15. Complete uses 5, more than the stock
    // holds.
    Write("DATA/PARTS.LST", common::kPartLayout,
          {Fields(
              common::kPartLayout,
              {{1, "F"}, {2, "BRG-1"}, {3, "BALL BEARING"}, {12, " 1"}, {14, " 3"}, {15, " 2"}})});
  }
  // Completes work order 1 on the screen and saves it with S.
  void Complete(const std::string& meter) {
    OpenScreen();
    Keys({"A", kCtrlEnd});  // over the placeholder
    Type("01-05-95");
    Key(kEnter);
    // An empty meter leaves line B alone, as the valve test needs.
    if (!meter.empty()) {
      Key("B");
      Type(meter);
      Key(kEnter);
    }
    Key("C");
    Type("8");
    Key(kEnter);
    Key("D");
    // Typed in lower case on purpose: the names must still match MORALES and LINDGREN in the
    // labour file, and they reach the task in capitals.
    Type("morales lindgren");
    Key(kEnter);
    Key("1");
    Type("5");
    Key(kEnter);
    Key("S");
  }
};

TEST_F(PostFromTheScreen, EquipmentOrderUpdatesEveryFileAndWarns) {
  WriteTasks({{"P-101", "REPLACE SEAL"}});
  WriteEquipment({{'F', "P-101", "PUMP", " 1000"}});
  Write("DATA/TASKS.LST", common::kScheduledTaskLayout,
        {Fields(common::kScheduledTaskLayout,
                {{1, "F"}, {2, "P-101"}, {7, " 1000"}, {8, " 100"}, {32, " 50"}})});
  Order o;
  o.parts = {{"BRG-1, BALL BEARING", ""}};
  WriteOrders({o});
  Complete("1200");
  bool reorder = false, due = false;
  // Both notices are sampled while the PM box is still up, so this callback has to be queued
  // before the key that answers it.
  Then([&] {
    reorder = console.text(13, 54, 13) == "** REORDER **";
    due = console.contains("PM Tasks For --> P-101 Required");
  });
  Key("x");  // the PM box waits for a key
  Leave();
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(reorder);
  EXPECT_TRUE(due);

  // 3 in stock less 5 used stops at 0 and does not go negative.
  EXPECT_EQ(Trim(ReadRecord("DATA/PARTS.LST", common::kPartLayout, 1).get(14)), "0");
  // Field 29 reads 1 here with 5 parts used, and again in the interrupted posting with 1 used, so
  // it is not the quantity.
  EXPECT_EQ(Orders().at(0).get(29), "1");
  const Record task = Tasks().at(0);
  EXPECT_EQ(Trim(task.get(offplan::kLastDoneBy)), "MORALES LINDGREN");
  EXPECT_EQ(task.get(offplan::kDateLastDone), "01-05-95");
  EXPECT_EQ(Trim(task.get(offplan::kFirstQuantity)), "5");
  const Record h = ReadRecord("DATA/P-101.HST", common::kEquipmentHistoryLayout, 1);
  EXPECT_EQ(h.status(), 'U');
  EXPECT_EQ(Trim(h.get(5)), "98");  // 4 x 10 + 4 x 12 labour, 5 x 2 parts
  EXPECT_EQ(Trim(h.get(6)), "1200");
  EXPECT_EQ(Trim(ReadRecord("DATA/EQUIP.LST", common::kEquipmentLayout, 1).get(18)), "1200");
  // The meter went from 1000 to 1200, so the 50 already in field 32 grows by 200 to 250.
  EXPECT_EQ(Trim(ReadRecord("DATA/TASKS.LST", common::kScheduledTaskLayout, 1).get(32)), "250");
  EXPECT_EQ(plat::ReadTextLines("DATA/1995.TRS").size(), 1u);
  // A journal still on disk would be taken up again at the next start.
  EXPECT_FALSE(plat::FileExists(common::kPostingJournal));
}

// F10 answers the PM box like any key: the exit key must not cut the
// posting short and leave the component after the box unwritten until the
// next start (replayed then over whatever changed it meanwhile).
TEST_F(PostFromTheScreen, F10AtThePmBoxDoesNotCutThePostingShort) {
  WriteTasks({{"P-101", "REPLACE SEAL"}});
  // Record 2 is a component tied to the pump by the P-101 in field 11. It starts without a meter
  // reading, so a value in field 18 afterwards can only come from the posting.
  Write("DATA/EQUIP.LST", common::kEquipmentLayout,
        {Fields(common::kEquipmentLayout, {{1, "F"}, {2, "P-101"}, {18, " 1000"}}),
         Fields(common::kEquipmentLayout, {{1, "C"}, {2, "M-1"}, {11, "P-101 MOTOR"}})});
  Write("DATA/TASKS.LST", common::kScheduledTaskLayout,
        {Fields(common::kScheduledTaskLayout,
                {{1, "F"}, {2, "P-101"}, {7, " 1000"}, {8, " 100"}, {32, " 50"}})});
  Order o;
  o.parts = {{"BRG-1, BALL BEARING", ""}};
  WriteOrders({o});
  Complete("1200");
  // Takes the place of the x that answers the PM box in the test above.
  Key(kF10);
  bool onTheScreen = false;
  Then([&] { onTheScreen = console.contains("Week/Date Printed. : "); });
  Leave();
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(onTheScreen);
  EXPECT_FALSE(plat::FileExists(common::kPostingJournal));
  // The component is written after the box, which makes it the record that would show a posting
  // cut short.
  const Record component = ReadRecord("DATA/EQUIP.LST", common::kEquipmentLayout, 2);
  EXPECT_EQ(Trim(component.get(18)), "1200");
  EXPECT_EQ(component.get(19), "01-05-95");
}

TEST_F(PostFromTheScreen, ValveOrderWritesTheValveHistory) {
  WriteTasks({{"V-1001", "REPLACE SEAL"}}, 2);
  Order o;
  o.item = "V-1001";
  o.parts = {{"BRG-1, BALL BEARING", ""}};
  WriteOrders({o});
  Complete("");
  Key("x");
  Leave();
  Run(2);
  const Record h = ReadRecord("DATA/V-1001.VLV", common::kValveWorkHistoryLayout, 1);
  // Status U comes first and the number follows it directly, hence seven characters for V-1001.
  EXPECT_EQ(h.bytes().substr(0, 7), "UV-1001");
  EXPECT_EQ(Trim(h.get(5)), "98");
  // Field 6 of the valve history holds the 8 hours, whereas field 6 of the equipment history holds
  // the meter.
  EXPECT_EQ(Trim(h.get(6)), "8");
  EXPECT_FALSE(plat::FileExists("DATA/V-1001.HST"));
}

TEST_F(PostFromTheScreen, InterruptedPostingIsFinishedAtStart) {
  WriteTasks({{"P-101", "REPLACE SEAL"}});
  Order o;
  o.completed = "01-05-95";
  o.by = "MORALES";
  o.parts = {{"BRG-1, BALL BEARING", "1"}};
  WriteOrders({o});
  // A journal left by a posting that was cut off before its first write.
  const pid_t pid = fork();
  // The posting runs in a child because the kill setting ends the whole process by a signal. The
  // setting is made in the child's environment, so the Run further down is not affected by it.
  if (pid == 0) {
    setenv(common::kPostingKillSetting, "0", 1);
    offplan::OffplanState s;
    s.cfg[common::kCapParts] = "50";
    s.cfg[common::kCapOffplan] = "50";
    for (int e = 8; e <= 15; ++e) s.cfg[e] = "DATA\\";
    plat::RecordFile work, parts, equipment, scheduled, tasks, labour;
    work.open("DATA\\USWORK.LST", common::kWorkOrderLayout.length);
    parts.open("DATA\\PARTS.LST", common::kPartLayout.length);
    equipment.open("DATA\\EQUIP.LST", common::kEquipmentLayout.length);
    scheduled.open("DATA\\TASKS.LST", common::kScheduledTaskLayout.length);
    tasks.open("DATA\\OFFPLAN.LST", common::kUnscheduledTaskLayout.length);
    labour.open("LABOR.LST", common::kLabourLayout.length);
    common::PostingFiles files{&work, &parts, &equipment, &scheduled, &tasks, &labour};
    common::ScreenPostingNotices notices(0);
    common::PostWorkOrder(s.cfg, common::PostingSide::Equipment, files, 1, OrderRecord(o), notices);
    // Reached if the kill did not happen. The child then exits normally, without running the rest
    // of the test program, and the WIFSIGNALED check in the parent fails.
    _exit(0);
  }
  int status = 0;
  // The files may be looked at once the child has ended, not before.
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_TRUE(plat::FileExists(common::kPostingJournal));
  // Stock is still 3: the journal is on disk but the parts file has not been written.
  EXPECT_EQ(Trim(ReadRecord("DATA/PARTS.LST", common::kPartLayout, 1).get(14)), "3");
  // Esc is the sole key, so the posting must be finished by the start itself and not by anything
  // done on the screen.
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(plat::FileExists(common::kPostingJournal));
  // 3 less the 1 on the order, taken off once.
  EXPECT_EQ(Trim(ReadRecord("DATA/PARTS.LST", common::kPartLayout, 1).get(14)), "2");
  EXPECT_EQ(Orders().at(0).get(29), "1");
  EXPECT_EQ(ReadRecord("DATA/P-101.HST", common::kEquipmentHistoryLayout, 1).status(), 'U');
}

}  // namespace
}  // namespace offplan_test
