// A run of the sort program on the memory console: the box, the command
// lines handed to the command interpreter, F10 between the steps, and the
// error window.
#include <string>
#include <utility>
#include <vector>

#include "platform/keys.h"
#include "sort/ruxsort.h"
#include "tests/sort/sort_fixture.h"

namespace sort_test {
namespace {

const auto& kValve = common::kValveLayout;
using testing_support::keys::kF10;

class SortRun : public testing_support::ScenarioTest {
 protected:
  SortRun() {
    fs::create_directory(kDataDir);
    std::vector<std::string> cfg = DefaultConfig();
    cfg[15] = "DATA\\";
    cfg[25] = "1";
    cfg[32] = "14";
    cfg[33] = "1";
    WriteFile("MASTER.CFG", ConfigText(cfg));
    WriteFile(fs::path(kDataDir) / "VALVE.LST", valves);
    // The checks between the steps look at the keyboard without waiting.
    console.idleReadsAllowed = 1000;
  }
  // An action that lets one check between two steps pass.
  void stepPasses(std::function<void()> look = [] {}) { console.pushAction(std::move(look)); }
  // The key the error window waits for, after the checks of the steps
  // that come before the error.
  void keyForErrorAfter(
      int steps, std::function<void()> look = [] {}) {
    for (int i = 0; i < steps; ++i) stepPasses();
    console.pushAction(std::move(look));
    console.pushKey("\r");
  }
  static bool exists(const std::string& name) { return fs::exists(fs::path(kDataDir) / name); }
  std::string valveFile() const { return ReadFile(fs::path(kDataDir) / "VALVE.LST"); }

  const std::string valves = Bytes({Valve("F", "B"), Valve("T", ""), Valve("F", "A")});
};

TEST_F(SortRun, DrawsTheBoxOverWhatIsThereAndClearsAtTheEnd) {
  console.cells[0] = 'X';
  console.cells[1] = 0x17;
  bool looked = false;
  stepPasses([&] {
    looked = true;
    EXPECT_EQ(console.text(21, 30, 15), "SORTING RECORDS");
    EXPECT_EQ(console.attr(21, 30), 1 * 16 + 14);  // Background x 16 + Text
    EXPECT_EQ(console.attr(20, 17), 78);
    EXPECT_EQ(console.attr(22, 58), 78);
    EXPECT_EQ(console.ch(1, 1), 'X');
  });
  EXPECT_EQ(ruxsort::RunSortProgram({"VALVE1"}), 0);
  EXPECT_TRUE(looked);
  EXPECT_EQ(console.rowText(21), std::string(80, ' '));
  EXPECT_EQ(console.ch(1, 1), ' ');
}

TEST_F(SortRun, HandsTheCommandLinesToTheInterpreter) {
  EXPECT_EQ(ruxsort::RunSortProgram({"VALVE1"}), 0);
  EXPECT_EQ(commands.commands, (std::vector<std::string>{"SORT /+1 <DATA\\SORT.000 >DATA\\SORT.001",
                                                         "COPY DATA\\VALVE.LST DATA\\VALVE.BAK",
                                                         "COPY DATA\\SORT.002 DATA\\VALVE.LST"}));
}

TEST_F(SortRun, TaskFilesCopyToTheirSharedBackup) {
  WriteFile(fs::path(kDataDir) / "TASKS.VLV", "");
  EXPECT_EQ(ruxsort::RunSortProgram({"TASKS6"}), 0);
  EXPECT_EQ(commands.commands, (std::vector<std::string>{"SORT /+1 <DATA\\SORT.000 >DATA\\SORT.001",
                                                         "COPY DATA\\TASKS.VLV DATA\\TASKS.BAK",
                                                         "COPY DATA\\SORT.002 DATA\\TASKS.VLV"}));
}

// F10 ends the run at the next step boundary; where it ends shows in the
// files.
struct F10Case {
  const char* name;
  int stepsBefore;
  bool numberList, workFiles;
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const F10Case& c, std::ostream* os) {
  *os << c.name;
}
class F10BetweenSteps : public SortRun, public ::testing::WithParamInterface<F10Case> {};

TEST_P(F10BetweenSteps, EndsWithTheDataFileAsItWas) {
  const F10Case& c = GetParam();
  for (int i = 0; i < c.stepsBefore; ++i) stepPasses();
  console.pushKey("x");
  console.pushKey(kF10);
  const std::string cfg = ReadFile("MASTER.CFG");
  EXPECT_EQ(ruxsort::RunSortProgram({"VALVE1"}), 0);
  EXPECT_EQ(valveFile(), valves);
  EXPECT_EQ(ReadFile("MASTER.CFG"), cfg);
  EXPECT_EQ(exists("VALVE.HST"), c.numberList);
  EXPECT_EQ(exists("SORT.000") && exists("SORT.001") && exists("SORT.002"), c.workFiles);
  EXPECT_FALSE(exists("VALVE.BAK"));
  EXPECT_TRUE(commands.commands.size() <= 1);
  EXPECT_EQ(console.rowText(21), std::string(80, ' '));
}

INSTANTIATE_TEST_SUITE_P(Steps, F10BetweenSteps,
                         ::testing::Values(F10Case{"AfterTheBox", 0, false, false},
                                           F10Case{"AfterTheKeyWord", 1, false, false},
                                           F10Case{"AfterTheNumberList", 2, true, false},
                                           F10Case{"AfterTheRebuild", 3, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SortRun, OtherKeysDoNotStopTheRun) {
  console.pushKeys("q\x1b\r");
  console.pushKey(plat::Extended(plat::kF1));
  EXPECT_EQ(ruxsort::RunSortProgram({"VALVE1"}), 0);
  EXPECT_FALSE(exists("SORT.000"));
  EXPECT_NE(valveFile(), valves);
}

// Insert typed while the sort runs still flips the toggle the caller finds
// afterwards.
TEST_F(SortRun, InsertTypedDuringTheRunFlipsTheToggle) {
  plat::SetInsert(false);
  console.pushKey(plat::Extended(plat::kInsert));
  EXPECT_EQ(ruxsort::RunSortProgram({"VALVE1"}), 0);
  EXPECT_TRUE(plat::InsertOn());
  plat::SetInsert(false);
}

// A SORT filter that does not run leaves no SORT.001: error 53, reported
// with the key word, after one key; nothing is replaced.
TEST_F(SortRun, SortFilterThatDoesNotRunIsFileNotFound) {
  commands.runBuiltins = false;
  bool windowShown = false;
  keyForErrorAfter(3, [&] {
    windowShown = true;
    EXPECT_EQ(console.text(21, 29, 14), "ERROR --->  53");
    EXPECT_EQ(console.attr(21, 29), 79);
    EXPECT_FALSE(console.contains("SORTING RECORDS"));
  });
  EXPECT_EQ(ruxsort::RunSortProgram({"VALVE1"}), 1);
  EXPECT_TRUE(windowShown);
  EXPECT_EQ(speaker.events, (std::vector<std::string>{"beep"}));
  EXPECT_EQ(ReadFile("RUXERR.LOG"), "VALVE1         Error  =  53 At 08:00:00 On 01-05-1995\r\n");
  EXPECT_EQ(valveFile(), valves);
  EXPECT_TRUE(exists("SORT.000"));
  EXPECT_EQ(commands.commands.size(), 1u);
  EXPECT_EQ(console.rowText(21), std::string(80, ' '));
}

// A COPY the interpreter did not run: the data file and the count stay,
// the work files wait.
TEST_F(SortRun, CopyThatDoesNotRunKeepsEverything) {
  struct CopiesFail : plat::RecordingCommandRunner {
    plat::CommandResult run(const std::string& line) override {
      if (line.rfind("COPY", 0) == 0) {
        commands.push_back(line);
        return {};
      }
      return RecordingCommandRunner::run(line);
    }
  } failing;
  plat::setCommandRunner(&failing);
  const std::string cfg = ReadFile("MASTER.CFG");
  keyForErrorAfter(4);
  EXPECT_EQ(ruxsort::RunSortProgram({"VALVE2"}), 1);
  EXPECT_EQ(valveFile(), valves);
  EXPECT_EQ(ReadFile("MASTER.CFG"), cfg);
  EXPECT_TRUE(exists("SORT.000") && exists("SORT.001") && exists("SORT.002"));
  EXPECT_EQ(failing.commands.size(), 2u);  // the SORT and the backup COPY
  EXPECT_EQ(ReadFile("RUXERR.LOG").substr(0, 28), "VALVE2         Error  =  75 ");
}

// A SORT filter whose output is the given lines, whatever it was given.
struct SortGiving : plat::RecordingCommandRunner {
  explicit SortGiving(std::vector<std::string> sortedLines) : sortedLines(std::move(sortedLines)) {}
  plat::CommandResult run(const std::string& line) override {
    commands.push_back(line);
    if (line.rfind("SORT", 0) == 0) WriteFile("DATA/SORT.001", CrLf(sortedLines));
    return {};
  }
  std::vector<std::string> sortedLines;
};

// A sorted line naming a record twice (a damaged SORT.001) would double a
// record and lose another: the run stops instead.
TEST_F(SortRun, SortedLinesNamingARecordTwiceStopTheRun) {
  SortGiving doubling({"\"A\",\"x\",3", "\"A\",\"x\",3"});
  plat::setCommandRunner(&doubling);
  keyForErrorAfter(3);
  EXPECT_EQ(ruxsort::RunSortProgram({"VALVE1"}), 1);
  EXPECT_EQ(valveFile(), valves);
  EXPECT_EQ(doubling.commands.size(), 1u);
  EXPECT_EQ(ReadFile("RUXERR.LOG").substr(0, 28), "VALVE1         Error  =  52 ");
}

TEST_F(SortRun, MissingLinesInTheSortedFileStopTheRun) {
  SortGiving shortSort({"\"A\",\"x\",3"});
  plat::setCommandRunner(&shortSort);
  keyForErrorAfter(3);
  EXPECT_EQ(ruxsort::RunSortProgram({"VALVE1"}), 1);
  EXPECT_EQ(valveFile(), valves);
  EXPECT_EQ(ReadFile("RUXERR.LOG").substr(0, 28), "VALVE1         Error  =  62 ");
}

TEST(SortLineFormat, QuotedItemsAndTheRecordNumber) {
  const ruxsort::SortKey* key = ruxsort::FindSortKey("VALVE2");
  ASSERT_NE(key, nullptr);
  const common::Record r = Valve("F", "V-7");
  EXPECT_EQ(ruxsort::SortLine(*key, r.bytes(), 42),
            "\"Valve V-7" + std::string(31, ' ') + "\",\"V-7     \",42\r\n");
  EXPECT_EQ(ruxsort::SortLineRecordNumber("\"a\",\"b\",123"), 123);
  EXPECT_EQ(ruxsort::SortLineRecordNumber("\"a,\"\",b\",\"c,9\",7"), 7);
  EXPECT_EQ(ruxsort::SortLineRecordNumber("\"a\",\"b\","), 0);
  EXPECT_EQ(ruxsort::SortLineRecordNumber("\"a\",\"b\",1x"), 0);
  EXPECT_EQ(ruxsort::SortLineRecordNumber("no comma"), 0);
}

}  // namespace
}  // namespace sort_test
