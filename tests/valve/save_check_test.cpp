// The save check: the question, and a changed valve number carried over
// into TASKS.VLV, OFFPLAN.VLV and the history file's name, completely or
// not at all.
#include <gtest/gtest.h>

#include "tests/valve/valve_fixture.h"

namespace valve_test {
namespace {

using common::kScheduledTaskLayout;
using common::kUnscheduledTaskLayout;

const std::string kHistoryBytes = "S" + std::string(161, 'h');

class ValveNumberChange : public ValveScenario {
 public:
  void SetUp() override {
    Install();
    WriteValves({{"V100", "FEED VALVE"}, {"V300", "DRAIN VALVE"}});
    WriteTasks("TASKS.VLV", kScheduledTaskLayout, {"V100", "v100", "V1000", "V300", "V100"});
    WriteTasks("OFFPLAN.VLV", kUnscheduledTaskLayout, {"V300", "V100"});
    WriteFile("DATA/V100.HST", kHistoryBytes);
    tasksBefore = ReadFile("DATA/TASKS.VLV");
    offplanBefore = ReadFile("DATA/OFFPLAN.VLV");
    valvesBefore = ReadFile("DATA/VALVE.LST");
  }
  // Changes the number of record 1 to V200 and answers the save question.
  void ChangeNumberAndAnswer(const plat::KeyString& answer) {
    EditField(valve::kValveNumber, "V200");
    Key(kCtrlS);
    Then([this] { EXPECT_TRUE(console.contains("Should Record Be Saved.   [YES / No]")); });
    Key(answer);
  }
  void ExpectNothingChanged() {
    EXPECT_EQ(ReadFile("DATA/VALVE.LST"), valvesBefore);
    EXPECT_EQ(ReadFile("DATA/TASKS.VLV"), tasksBefore);
    EXPECT_EQ(ReadFile("DATA/OFFPLAN.VLV"), offplanBefore);
    EXPECT_EQ(ReadFile("DATA/V100.HST"), kHistoryBytes);
  }
  std::string tasksBefore, offplanBefore, valvesBefore;
};

// Task records follow whatever their status; the comparison counts case.
TEST_F(ValveNumberChange, SavedCarriesTheNumberIntoTasksAndHistory) {
  ChangeNumberAndAnswer("y");
  Key(kEsc);
  Run();
  EXPECT_EQ(common::TrimRight(ValveAt(1).get(valve::kValveNumber)), "V200");
  EXPECT_EQ(TaskNumbers("TASKS.VLV", kScheduledTaskLayout),
            (std::vector<std::string>{"V200", "v100", "V1000", "V300", "V200"}));
  EXPECT_EQ(TaskNumbers("OFFPLAN.VLV", kUnscheduledTaskLayout),
            (std::vector<std::string>{"V300", "V200"}));
  EXPECT_FALSE(plat::FileExists("DATA\\V100.HST"));
  EXPECT_EQ(ReadFile("DATA/V200.HST"), kHistoryBytes);
  // Only field 2 of a task record changes.
  const auto tasks = RecordsOf("DATA\\TASKS.VLV", kScheduledTaskLayout);
  EXPECT_EQ(common::TrimRight(tasks[0].get(3)), "TASK FOR V100");
}

TEST_F(ValveNumberChange, AnsweredNoCarriesNothingEvenWhenAnotherValveIsSaved) {
  ChangeNumberAndAnswer("n");
  Key(kPgDn);
  EditField(valve::kValveDesc2, "SECOND LINE");
  Keys({kCtrlS, "y", kEsc});
  Run();
  EXPECT_EQ(ReadFile("DATA/TASKS.VLV"), tasksBefore);
  EXPECT_EQ(ReadFile("DATA/OFFPLAN.VLV"), offplanBefore);
  EXPECT_EQ(ReadFile("DATA/V100.HST"), kHistoryBytes);
  EXPECT_FALSE(plat::FileExists("DATA\\V200.HST"));
  EXPECT_EQ(common::TrimRight(ValveAt(1).get(valve::kValveNumber)), "V100");
  EXPECT_EQ(common::TrimRight(ValveAt(2).get(valve::kValveDesc2)), "SECOND LINE");
}

// Answered No, the new number stays on the form; saved later with another
// change of the same record, the tasks and history still follow.
TEST_F(ValveNumberChange, AnsweredNoThenSavedLaterStillCarriesTheNumber) {
  ChangeNumberAndAnswer("n");
  EditField(valve::kValveDesc2, "SECOND LINE");
  Keys({kCtrlS, "y", kEsc});
  Run();
  EXPECT_EQ(common::TrimRight(ValveAt(1).get(valve::kValveNumber)), "V200");
  EXPECT_EQ(TaskNumbers("OFFPLAN.VLV", kUnscheduledTaskLayout),
            (std::vector<std::string>{"V300", "V200"}));
  EXPECT_TRUE(plat::FileExists("DATA\\V200.HST"));
}

TEST_F(ValveNumberChange, SavedByPagingOnAsWell) {
  ChangeNumberAndAnswer("y");
  Then([this] { EXPECT_EQ(Shown(valve::kValveNumber), "V200"); });
  Key(kEsc);
  Run();
  EXPECT_TRUE(plat::FileExists("DATA\\V200.HST"));
}

TEST_F(ValveNumberChange, ValveWithoutHistoryStillMovesItsTasks) {
  std::filesystem::remove("DATA/V100.HST");
  ChangeNumberAndAnswer("y");
  Key(kEsc);
  Run();
  EXPECT_EQ(TaskNumbers("OFFPLAN.VLV", kUnscheduledTaskLayout),
            (std::vector<std::string>{"V300", "V200"}));
  EXPECT_FALSE(plat::FileExists("DATA\\V200.HST"));
}

// A deleted slot saved under a number named no valve: free task records
// with a blank number must not take it.
TEST_F(ValveNumberChange, ABlankOldNumberIsNeverCarried) {
  WriteTasks("TASKS.VLV", kScheduledTaskLayout, {"", "V100"});
  Keys({kDel, "Y"});
  EditField(valve::kValveNumber, "V200");
  Keys({kCtrlS, "y", kEsc});
  Run();
  EXPECT_EQ(TaskNumbers("TASKS.VLV", kScheduledTaskLayout), (std::vector<std::string>{"", "V100"}));
  EXPECT_EQ(ReadFile("DATA/V100.HST"), kHistoryBytes);
}

// A number cleared at the form names no valve: the tasks and the history
// file keep the old number, so that typing it again finds them all, and
// no history file is given the bare name ".HST".
TEST_F(ValveNumberChange, AClearedNumberIsNeverCarried) {
  EditField(valve::kValveNumber, "");
  Keys({kCtrlS, "y"});
  Then([this] {
    EXPECT_EQ(ValveAt(1).get(valve::kValveNumber), std::string(8, ' '));
    EXPECT_EQ(TaskNumbers("TASKS.VLV", kScheduledTaskLayout),
              (std::vector<std::string>{"V100", "v100", "V1000", "V300", "V100"}));
    EXPECT_EQ(TaskNumbers("OFFPLAN.VLV", kUnscheduledTaskLayout),
              (std::vector<std::string>{"V300", "V100"}));
    EXPECT_TRUE(plat::FileExists("DATA\\V100.HST"));
    EXPECT_FALSE(plat::FileExists("DATA\\.HST"));
  });
  EditField(valve::kValveNumber, "V100");
  Keys({kCtrlS, "y", kEsc});
  Run();
  ExpectNothingChanged();
}

struct FailedCarry {
  const char* name;
  std::function<void()> prepare;
  int error;
};

void PrintTo(const FailedCarry& c, std::ostream* os) {
  *os << c.name;
}

class ValveFailedCarry : public ValveNumberChange,
                         public ::testing::WithParamInterface<FailedCarry> {};

// Nothing names the new number, the user is told, and the record is still
// waiting to be saved.
TEST_P(ValveFailedCarry, PutsEverythingBackAndSaysSo) {
  GetParam().prepare();
  ChangeNumberAndAnswer("y");
  Then([this] {
    EXPECT_TRUE(console.contains("RECORD NOT SAVED  ERROR = " + std::to_string(GetParam().error)));
  });
  Key("x");
  Then([this] { EXPECT_EQ(Shown(valve::kValveNumber), "V200"); });
  Keys({kEsc, "n"});  // the exit asks again: the change is still pending
  Run();
  ExpectNothingChanged();
  EXPECT_NE(
      ReadFile("RUXERR.LOG")
          .find("VALVE.EXE         Error  = " + common::SignedText(GetParam().error) + " At "),
      std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValveFailedCarry,
    ::testing::Values(
        // Found before anything is written.
        FailedCarry{"HistoryNameTakenByAnotherFile", [] { WriteFile("DATA/V200.HST", "other"); },
                    58},
        // Found only by the rename, after the task files were rewritten.
        FailedCarry{"HistoryCannotBeRenamed",
                    [] { std::filesystem::create_directories("DATA/V200.HST/x"); }, 58}),
    [](const auto& info) { return std::string(info.param.name); });

// Home and End name the record they start from before the save check
// runs: the edited record must still go to its own slot, not to record 1
// or to the capacity, and no number is carried between the two.
struct JumpCase {
  const char* name;
  plat::KeyString key;
  std::string shownAfter;
};

void PrintTo(const JumpCase& c, std::ostream* os) {
  *os << c.name;
}

class ValveSavedByAJump : public ValveNumberChange,
                          public ::testing::WithParamInterface<JumpCase> {};

TEST_P(ValveSavedByAJump, WritesTheRecordToItsOwnSlot) {
  Key(kPgDn);
  EditField(valve::kValveDesc2, "SECOND LINE");
  Key(GetParam().key);
  Then([this] { EXPECT_TRUE(console.contains("Should Record Be Saved.   [YES / No]")); });
  Key("y");
  Then([this] { EXPECT_EQ(Shown(valve::kValveNumber), GetParam().shownAfter); });
  Key(kEsc);
  Run();
  const auto valves = Valves();
  ASSERT_EQ(valves.size(), 2u);
  EXPECT_EQ(common::TrimRight(valves[0].get(valve::kValveNumber)), "V100");
  EXPECT_EQ(common::TrimRight(valves[0].get(valve::kValveDesc2)), "");
  EXPECT_EQ(common::TrimRight(valves[1].get(valve::kValveNumber)), "V300");
  EXPECT_EQ(common::TrimRight(valves[1].get(valve::kValveDesc2)), "SECOND LINE");
  EXPECT_EQ(TaskNumbers("TASKS.VLV", kScheduledTaskLayout),
            (std::vector<std::string>{"V100", "v100", "V1000", "V300", "V100"}));
  EXPECT_EQ(TaskNumbers("OFFPLAN.VLV", kUnscheduledTaskLayout),
            (std::vector<std::string>{"V300", "V100"}));
  EXPECT_TRUE(plat::FileExists("DATA\\V100.HST"));
  EXPECT_FALSE(plat::FileExists("DATA\\V300.HST"));
}

INSTANTIATE_TEST_SUITE_P(Keys, ValveSavedByAJump,
                         ::testing::Values(JumpCase{"Home", kHome, "V100"},
                                           JumpCase{"End", kEnd, "V300"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A save that fails keeps the user on the record with the edits, still to
// be saved; the move happens once the question is answered No.
TEST_F(ValveNumberChange, AFailedSaveKeepsTheRecordInsteadOfMoving) {
  WriteFile("DATA/V200.HST", "other");
  EditField(valve::kValveNumber, "V200");
  Keys({kPgDn, "y"});
  Then([this] { EXPECT_TRUE(console.contains("RECORD NOT SAVED  ERROR = 58")); });
  Key("x");
  Then([this] {
    EXPECT_EQ(Shown(valve::kValveNumber), "V200");
    EXPECT_EQ(Shown(valve::kValveDesc1), "FEED VALVE");
  });
  Key(kPgDn);
  Then([this] { EXPECT_TRUE(console.contains("Should Record Be Saved.   [YES / No]")); });
  Key("n");
  Then([this] { EXPECT_EQ(Shown(valve::kValveNumber), "V300"); });
  Key(kPgUp);
  Then([this] {
    EXPECT_EQ(Shown(valve::kValveNumber), "V100");
    EXPECT_FALSE(console.contains("Should Record Be Saved."));
  });
  Key(kEsc);
  Run();
  ExpectNothingChanged();
}

// Add and the sorts start with the save check too; when it fails they do
// not run, and the edited record stays on the form.
struct AfterFailedSave {
  const char* name;
  std::function<void(ValveNumberChange&)> start;
};

void PrintTo(const AfterFailedSave& c, std::ostream* os) {
  *os << c.name;
}

class ValveOperationAfterFailedSave : public ValveNumberChange,
                                      public ::testing::WithParamInterface<AfterFailedSave> {};

TEST_P(ValveOperationAfterFailedSave, DoesNotRunAndKeepsTheEdits) {
  WriteFile("DATA/V200.HST", "other");
  EditField(valve::kValveNumber, "V200");
  GetParam().start(*this);
  Key("y");
  Then([this] { EXPECT_TRUE(console.contains("RECORD NOT SAVED  ERROR = 58")); });
  Key("x");
  Then([this] {
    EXPECT_FALSE(console.contains("Add Record to Database"));
    EXPECT_EQ(Shown(valve::kValveNumber), "V200");
  });
  Keys({kEsc, "n"});
  Run();
  EXPECT_EQ(commands.commands, std::vector<std::string>{});
  ExpectNothingChanged();
}

INSTANTIATE_TEST_SUITE_P(
    Operations, ValveOperationAfterFailedSave,
    ::testing::Values(AfterFailedSave{"Add", [](ValveNumberChange& t) { t.Key(kCtrlA); }},
                      AfterFailedSave{"SortByVendor",
                                      [](ValveNumberChange& t) { t.Choose(2, 5); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A new number naming another directory or drive names no history file of
// the valve directory: refused before anything is written.
struct PathNumber {
  const char* name;
  const char* number;
};

void PrintTo(const PathNumber& c, std::ostream* os) {
  *os << c.name;
}

class ValveNumberNamingAPath : public ValveNumberChange,
                               public ::testing::WithParamInterface<PathNumber> {};

TEST_P(ValveNumberNamingAPath, IsNotSavedAndNothingMoves) {
  EditField(valve::kValveNumber, GetParam().number);
  Keys({kCtrlS, "y"});
  Then([this] { EXPECT_TRUE(console.contains("RECORD NOT SAVED  ERROR = 64")); });
  Keys({"x", kEsc, "n"});
  Run();
  ExpectNothingChanged();
  EXPECT_FALSE(std::filesystem::exists("OUT.HST"));
  EXPECT_FALSE(std::filesystem::exists("DATA/SUB"));
}

INSTANTIATE_TEST_SUITE_P(Numbers, ValveNumberNamingAPath,
                         ::testing::Values(PathNumber{"ParentByBackslash", "..\\OUT"},
                                           PathNumber{"ParentBySlash", "../OUT"},
                                           PathNumber{"SubDirectory", "SUB/V200"},
                                           PathNumber{"Drive", "C:V200"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A task record that cannot be written half way through: the task records
// already rewritten and the valve record are put back.
TEST_F(ValveNumberChange, TaskFileFailingHalfWayIsPutBack) {
  valve::ValveState s;
  valve::StartUp(s);
  s.unscheduledTasks.close();
  s.record.set(valve::kValveNumber, "V200");
  s.changed = true;
  s.numberChanged = true;
  Keys({"y", "x"});
  EXPECT_EQ(valve::RunSaveCheck(s), valve::SaveOutcome::Failed);
  EXPECT_TRUE(s.changed);
  ExpectNothingChanged();
  EXPECT_FALSE(plat::FileExists("DATA\\V200.HST"));
}

TEST_F(ValveNumberChange, NothingToSaveAsksNothing) {
  Keys({kCtrlS, kPgDn});
  Then([this] { EXPECT_EQ(Shown(valve::kValveNumber), "V300"); });
  Key(kEsc);
  Run();
  EXPECT_FALSE(console.contains("Should Record Be Saved."));
  ExpectNothingChanged();
}

}  // namespace
}  // namespace valve_test
