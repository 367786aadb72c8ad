// A number change cut short by a killed run: the journal it left is
// finished by the next start-up, whichever steps were already taken.
#include <gtest/gtest.h>

#include "tests/valve/valve_fixture.h"

namespace valve_test {
namespace {

using common::kScheduledTaskLayout;
using common::kUnscheduledTaskLayout;

// 162 bytes that are compared after the change, to show that the history was moved with its
// contents and not created anew.
const std::string kHistoryBytes = "U" + std::string(161, 'h');

// The steps a killed run had already taken, in the order it takes them.
enum Step { kJournal, kValveRecord, kFirstTask, kScheduledTasks, kUnscheduledTasks, kRename };

struct CutCase {
  const char* name;
  Step lastStepTaken;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes.
void PrintTo(const CutCase& c, std::ostream* os) {
  *os << c.name;
}

class ValveNumberJournal : public ValveScenario, public ::testing::WithParamInterface<CutCase> {
 public:
  // The state before the change. WriteState then moves parts of it forward, and its rename needs
  // the V100.HST written here.
  void SetUp() override {
    Install();
    WriteValves({{"V100", "FEED VALVE"}, {"V300", "DRAIN VALVE"}});
    WriteFile("DATA/V100.HST", kHistoryBytes);
  }
  // Leaves the files as a run stopped after the given step would. The >= comparisons rely on the
  // order of Step, so a new step must stand at its true place in the enum. kFirstTask gives V200,
  // V300, V100 in TASKS.VLV, a file only half renumbered; V300 belongs to the other valve and must
  // not change.
  void WriteState(Step last) {
    const std::vector<std::string> tasksDone = {"V200", "V300", "V200"};
    std::vector<std::string> tasks = {"V100", "V300", "V100"};
    if (last >= kFirstTask) tasks[0] = "V200";
    if (last >= kScheduledTasks) tasks = tasksDone;
    WriteTasks("TASKS.VLV", kScheduledTaskLayout, tasks);
    WriteTasks(
        "OFFPLAN.VLV", kUnscheduledTaskLayout,
        last >= kUnscheduledTasks ? tasksDone : std::vector<std::string>{"V100", "V300", "V100"});
    common::Record saved = ValveRecord({"V200", "FEED VALVE"});
    if (last >= kValveRecord) {
      WriteValves({{"V200", "FEED VALVE"}, {"V300", "DRAIN VALVE"}});
    }
    if (last >= kRename) std::filesystem::rename("DATA/V100.HST", "DATA/V200.HST");
    // The journal is there in every case and carries the complete new record. After kJournal alone
    // the valve file still says V100, so the new contents can come only from here.
    WriteFile("DATA/VALVENUM.JRN", NumberJournalText(1, "V100", "V200    ", saved.bytes()));
  }
};

TEST_P(ValveNumberJournal, TheNextStartFinishesTheChange) {
  WriteState(GetParam().lastStepTaken);
  // No key comes before this check, so the change must be finished by the time the form first
  // appears.
  Then([this] { EXPECT_EQ(Shown(valve::kValveNumber), "V200"); });
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(common::TrimRight(ValveAt(1).get(valve::kValveNumber)), "V200");
  EXPECT_EQ(common::TrimRight(ValveAt(2).get(valve::kValveNumber)), "V300");
  const std::vector<std::string> done = {"V200", "V300", "V200"};
  EXPECT_EQ(TaskNumbers("TASKS.VLV", kScheduledTaskLayout), done);
  EXPECT_EQ(TaskNumbers("OFFPLAN.VLV", kUnscheduledTaskLayout), done);
  EXPECT_FALSE(plat::FileExists("DATA\\V100.HST"));
  EXPECT_EQ(ReadFile("DATA/V200.HST"), kHistoryBytes);
  EXPECT_FALSE(plat::FileExists("DATA\\VALVENUM.JRN"));
  // The number list has to follow the change as well, with the numbers padded to 8 characters.
  EXPECT_EQ(NumberList(), (std::vector<std::string>{"V200    ", "V300    "}));
}

INSTANTIATE_TEST_SUITE_P(Cuts, ValveNumberJournal,
                         ::testing::Values(CutCase{"AfterTheJournal", kJournal},
                                           CutCase{"AfterTheValveRecord", kValveRecord},
                                           CutCase{"InsideTheScheduledTasks", kFirstTask},
                                           CutCase{"AfterTheScheduledTasks", kScheduledTasks},
                                           CutCase{"AfterTheUnscheduledTasks", kUnscheduledTasks},
                                           CutCase{"AfterTheRename", kRename}),
                         [](const auto& info) { return std::string(info.param.name); });

// A journal that names no whole change is reported and left alone.
TEST_F(ValveScenario, DamagedJournalIsReportedAndNothingIsChanged) {
  Install();
  WriteValves({{"V100"}});
  // Two lines only, without the new number or the record bytes, so there is nothing from which the
  // change could be finished.
  WriteFile("DATA/VALVENUM.JRN", CrLf({"1", "V100"}));
  const std::string before = ReadFile("DATA/VALVE.LST");
  Key("x");
  EXPECT_EQ(Run(), 1);
  EXPECT_TRUE(plat::FileExists("DATA\\VALVENUM.JRN"));
  // The journal stays and the valve file is the same byte for byte: the start gives up before it
  // writes any valve.
  EXPECT_EQ(ReadFile("DATA/VALVE.LST"), before);
  EXPECT_NE(ReadFile("RUXERR.LOG").find("Error  =  62 At "), std::string::npos);
}

// The journal lives only while a change is under way.
TEST_F(ValveScenario, NoJournalIsLeftAfterASave) {
  Install();
  WriteValves({{"V100"}, {"V300"}});
  WriteFile("DATA/V100.HST", kHistoryBytes);
  EditField(valve::kValveNumber, "V400");
  Keys({kCtrlS, "y"});
  // Checked between the two saves, so that the second cannot hide a journal left by the first.
  Then([this] { EXPECT_FALSE(plat::FileExists("DATA\\VALVENUM.JRN")); });
  EditField(valve::kValveNumber, "V500");
  Keys({kCtrlS, "y", kEsc});
  Run();
  EXPECT_FALSE(plat::FileExists("DATA\\VALVENUM.JRN"));
  // The history has moved twice, from V100 to V400 to V500, with its bytes intact.
  EXPECT_EQ(ReadFile("DATA/V500.HST"), kHistoryBytes);
}

}  // namespace
}  // namespace valve_test
