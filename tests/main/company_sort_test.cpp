// SORT: the four keys, the work files and command lines, the backup copy,
// and what happens when a copy fails or a name holds quotes and commas.
#include <gtest/gtest.h>

#include "platform/command.h"
#include "platform/updatelock.h"
#include "tests/main/company_fixture.h"
#include "tests/support/held_elsewhere.h"

namespace company_test {
namespace {

namespace fs = testing_support::fs;
using namespace std::chrono_literals;

// Records 2, 7 and 8 are free; the used ones differ in every key.
std::vector<common::Record> Unsorted() {
  auto used = [](std::string id, std::string name, std::string st, std::string zip) {
    return UsedRecord({id, name, "", "", st, zip, "", "", "", "", ""});
  };
  // Ties are built in: two records share TX, two AL and two the zip 44101, so the name has to
  // decide between them. "alpha Pumps" is in lower case so that an order by character code would
  // put it after "Zenith Valves".
  return {used("DELTA", "Zenith Valves", "TX", "75001"),
          FreeRecord(),
          used("ALPHA", "alpha Pumps", "OH", "44101"),
          used("CHARLIE", "Morgan Seals", "TX", "10001"),
          used("BRAVO", "Acme Bearings", "AL", "35004"),
          used("ECHO", "Echo Electric", "AL", "44101"),
          FreeRecord(),
          FreeRecord()};
}

// The used records of Unsorted() in the given record order, then free
// records up to the capacity of 8.
std::string Sorted(const std::vector<int>& order) {
  // `order` holds record numbers counted from 1, as the editor counts them, hence the n - 1.
  // Sorted({3, 5, 4, 1, 6}) gives those five records and then three free ones.
  const auto list = Unsorted();
  std::vector<common::Record> out;
  for (int n : order) out.push_back(list[size_t(n - 1)]);
  while (out.size() < 8) out.push_back(FreeRecord());
  return Bytes(out);
}

class SortScenario : public CompanyScenario {
 protected:
  // The capacity equals the length of Unsorted(), so the whole list takes part in the sort.
  SortScenario() { state.cfg[common::kCapManufact] = "8"; }
  // `key` is the item in the third menu: 1 id, 2 name, 3 state, 4 zip. Esc leaves the editor once
  // the sort is done.
  void SortBy(int key) {
    Menu(3, key);
    Keys({kEsc});
    Run();
  }
  bool WorkFileExists(const char* name) { return fs::exists(fs::path("DATA") / name); }
};

struct KeyCase {
  const char* name;
  int key;
  std::vector<int> order;
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class CompanySortKeys : public SortScenario, public ::testing::WithParamInterface<KeyCase> {};

// The path of a sort is visible in the commands: key lines in SORT.000 are sorted into SORT.001,
// the records are laid out in that order in SORT.002, and only then is the list overwritten.
TEST_P(CompanySortKeys, RewritesTheListInKeyOrder) {
  const KeyCase& c = GetParam();
  WriteList("MANUFACT.LST", Unsorted());
  SortBy(c.key);
  EXPECT_EQ(ListBytes("MANUFACT.LST"), Sorted(c.order));
  EXPECT_EQ(commands.commands, (std::vector<std::string>{
                                   "SORT /+1 <DATA\\SORT.000 >DATA\\SORT.001",
                                   "COPY DATA\\SORT.002 DATA\\MANUFACT.LST",
                               }));
  for (const char* work : {"SORT.000", "SORT.001", "SORT.002"})
    EXPECT_FALSE(WorkFileExists(work)) << work;
  // Backups are "0" in the fixture, so neither a copy command nor a .BAK file may appear.
  EXPECT_FALSE(WorkFileExists("MANUFACT.BAK"));
}

// By state, the two AL records come first as Acme (5) and Echo (6), then OH (3), then the TX pair
// as Morgan (4) and Zenith (1). By zip, 44101 is shared by records 3 and 6, and "alpha" goes ahead
// of "Echo" only when case is ignored.
INSTANTIATE_TEST_SUITE_P(
    Keys, CompanySortKeys,
    ::testing::Values(KeyCase{"ByCompanyId", 1, {3, 5, 4, 1, 6}},
                      KeyCase{"ByCompanyNameWithoutRegardToCase", 2, {5, 3, 6, 4, 1}},
                      KeyCase{"ByStateThenName", 3, {5, 6, 3, 4, 1}},
                      KeyCase{"ByZipThenName", 4, {4, 5, 3, 6, 1}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(SortScenario, TheKeyLinesQuoteTwoFieldsAndEndWithTheRecordNumber) {
  const common::Record r = Unsorted()[2];
  // The id is padded to 10 and the name to 40 (11 characters and 29 blanks). With fixed widths the
  // name starts at the same place in each line of a sort, so comparing whole lines falls through
  // to the name when the first keys are equal.
  EXPECT_EQ(rux::CompanySortLine(r, 1, 3),
            "\"ALPHA     \",\"alpha Pumps" + std::string(29, ' ') + "\",3");
  EXPECT_EQ(rux::CompanySortLine(r, 3, 12),
            "\"OH\",\"alpha Pumps" + std::string(29, ' ') + "\",12");
  EXPECT_EQ(rux::CompanySortLine(r, 4, 3),
            "\"44101     \",\"alpha Pumps" + std::string(29, ' ') + "\",3");
}

// The number is what follows the last comma, so quotes and commas inside a name do no harm: the
// line with "Say "Hi", Co" still yields 7. Blanks around the number are accepted. A missing,
// non-numeric or negative number, or a line with no comma, yields 0, which is no record number
// because records count from 1.
TEST_F(SortScenario, TheRecordNumberIsReadFromTheEndOfASortedLine) {
  struct Case {
    std::string line;
    long number;
  };
  for (const Case& c : std::vector<Case>{{"\"A\",\"B\",12", 12},
                                         {"\"A\",\"Say \"Hi\", Co\",7", 7},
                                         {"\"A\",\"B\", 4 ", 4},
                                         {"\"A\",\"B\",", 0},
                                         {"\"A\",\"B\",x1", 0},
                                         {"no comma 5", 0},
                                         {"", 0},
                                         {"\"A\",\"B\",-3", 0}})
    EXPECT_EQ(rux::SortLineRecordNumber(c.line), c.number) << c.line;
}

TEST_F(SortScenario, WithBackupsOnTheListIsCopiedToTheBakFileFirst) {
  backups = "1";
  WriteConfig();
  // Set again because WriteConfig has just loaded the configuration, with its capacity of 50, over
  // the value from the constructor.
  state.cfg[common::kCapManufact] = "8";
  WriteList("MANUFACT.LST", Unsorted());
  SortBy(1);
  // The order matters: the backup must be taken while the list is still unsorted, so its copy
  // stands before the one that overwrites the list.
  EXPECT_EQ(commands.commands, (std::vector<std::string>{
                                   "SORT /+1 <DATA\\SORT.000 >DATA\\SORT.001",
                                   "COPY DATA\\MANUFACT.LST DATA\\MANUFACT.BAK",
                                   "COPY DATA\\SORT.002 DATA\\MANUFACT.LST",
                               }));
  EXPECT_EQ(ListBytes("MANUFACT.BAK"), Bytes(Unsorted()));
  EXPECT_EQ(ListBytes("MANUFACT.LST"), Sorted({3, 5, 4, 1, 6}));
}

TEST_F(SortScenario, NamesWithQuotesAndCommasKeepEveryRecordOnce) {
  auto named = [](std::string id, std::string name) {
    return UsedRecord({id, name, "", "", "NY", "", "", "", "", "", ""});
  };
  // The names contain the very characters that delimit a key line. Splitting at quotes or at the
  // first commas would lose the record number and so drop or repeat a record.
  const std::vector<common::Record> list = {named("Z1", "Zenith"), named("S1", "Say \"Hi\", Co"),
                                            named("B1", "Bob \"Big\" Builder"),
                                            named("A1", "Acme, \"Inc\""), FreeRecord()};
  state.cfg[common::kCapManufact] = "5";
  WriteList("MANUFACT.LST", list);
  SortBy(2);
  // By name the order is Acme, Bob, Say, Zenith, which is the used part of the list reversed; the
  // free record stays last.
  EXPECT_EQ(ListBytes("MANUFACT.LST"), Bytes({list[3], list[2], list[1], list[0], FreeRecord()}));
}

// The current record number stays; the form shows what is there now.
TEST_F(SortScenario, TheFormShowsTheRecordNowAtTheCurrentNumber) {
  WriteList("MANUFACT.LST", Unsorted());
  // Record 1 is DELTA before the sort and ALPHA after it, so the later check cannot pass on a form
  // that was never redrawn.
  Check([this] { EXPECT_EQ(Shown(2, 10), common::Fit("DELTA", 10)); });
  Menu(3, 1);
  Check([this] {
    EXPECT_EQ(Shown(2, 10), common::Fit("ALPHA", 10));
    EXPECT_FALSE(console.contains("SORTING RECORDS"));
  });
  // Moving on must read the sorted file too: record 2 was free before and is BRAVO now.
  Keys({kPgDn});
  Check([this] { EXPECT_EQ(Shown(2, 10), common::Fit("BRAVO", 10)); });
  Keys({kEsc});
  Run();
}

TEST_F(SortScenario, RecordsBeyondTheCapacityAreKept) {
  auto list = Unsorted();
  // Record 9 lies past the capacity of 8. Only the first eight are reordered, and the ninth must
  // follow them unchanged instead of being cut off by the copy.
  list.push_back(UsedRecord(NumberedCompany(9)));
  WriteList("MANUFACT.LST", list);
  SortBy(1);
  EXPECT_EQ(ListBytes("MANUFACT.LST"), Sorted({3, 5, 4, 1, 6}) + list[8].bytes());
}

TEST_F(SortScenario, SortingNeedsLevel2) {
  state.level = 1;
  WriteList("MANUFACT.LST", Unsorted());
  // At level 1 the choice is refused with the editor still open, so the list and the command log
  // must both be untouched.
  Menu(3, 1);
  Check([this] { EXPECT_TRUE(console.contains("Press ESC to Quit")); });
  Keys({kEsc, kEsc});
  Run();
  EXPECT_TRUE(commands.commands.empty());
  EXPECT_EQ(ListBytes("MANUFACT.LST"), Bytes(Unsorted()));
}

// Runs the built-ins, but the copy over the list fails in one of two ways.
class FailingCopyRunner : public plat::CommandRunner {
 public:
  // ReportsAnError returns status 1. CopiesNothing returns status 0 although the list was not
  // written, so the editor can notice it only by looking beyond the status.
  enum class Failure { ReportsAnError, CopiesNothing };
  explicit FailingCopyRunner(Failure f) : failure_(f) {}
  std::vector<std::string> commands;
  plat::CommandResult run(const std::string& line) override {
    commands.push_back(line);
    plat::CommandResult r;
    // Matches only the copy whose source is SORT.002; the SORT command still runs, so the failure
    // strikes after the work files are complete.
    if (line.rfind("COPY DATA\\SORT.002", 0) == 0) {
      r.ran = true;
      r.status = failure_ == Failure::ReportsAnError ? 1 : 0;
      return r;
    }
    plat::RunBuiltin(line, r);
    return r;
  }
  void interactiveShell() override {}

 private:
  Failure failure_;
};

void PrintTo(FailingCopyRunner::Failure f, std::ostream* os) {
  *os << (f == FailingCopyRunner::Failure::ReportsAnError ? "reports an error" : "copies nothing");
}

class CompanySortCopyFails : public SortScenario,
                             public ::testing::WithParamInterface<FailingCopyRunner::Failure> {};

TEST_P(CompanySortCopyFails, KeepsTheListAndTheWorkFilesAndReportsIt) {
  FailingCopyRunner runner(GetParam());
  // The runner is a setting shared by the whole program, and this one is a local object. The
  // fixture's runner is put back right after Run, ahead of the ASSERT that could leave the test
  // early.
  plat::setCommandRunner(&runner);
  WriteList("MANUFACT.LST", Unsorted());
  Menu(3, 2);
  Check([this] { EXPECT_TRUE(console.contains("ERROR --->")); });
  // No Esc follows: after this error the editor ends by itself, and the empty script checked at
  // the end shows that the key was taken.
  Keys({"x"});  // the key the error window waits for
  Run();
  plat::setCommandRunner(&commands);

  EXPECT_EQ(ListBytes("MANUFACT.LST"), Bytes(Unsorted()));
  for (const char* work : {"SORT.000", "SORT.001", "SORT.002"})
    EXPECT_TRUE(WorkFileExists(work)) << work;
  // The finished order is still in SORT.002, so the sorted list can be recovered even though the
  // copy over the list failed.
  EXPECT_EQ(ListBytes("SORT.002"), Sorted({5, 3, 6, 4, 1}));
  const auto log = plat::ReadTextLines("RUXERR.LOG");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].rfind("MANUFACT.EXE         Error  = ", 0), 0u) << log[0];
  EXPECT_TRUE(console.script.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, CompanySortCopyFails,
                         ::testing::Values(FailingCopyRunner::Failure::ReportsAnError,
                                           FailingCopyRunner::Failure::CopiesNothing),
                         [](const ::testing::TestParamInfo<FailingCopyRunner::Failure>& info) {
                           return std::string(info.param ==
                                                      FailingCopyRunner::Failure::ReportsAnError
                                                  ? "ReportsAnError"
                                                  : "CopiesNothing");
                         });

// Work files kept by a failed sort are not taken for the next one.
TEST_F(SortScenario, OldWorkFilesDoNotLeakIntoTheNextSort) {
  WriteList("MANUFACT.LST", Unsorted());
  // Twelve records are more than the eight being sorted, so appending to the old file, or
  // overwriting only its start, would leave strangers in the list.
  WriteFile("DATA/SORT.002", Bytes(NumberedList(12)));
  // Both lines name record 1; read by mistake, they would repeat that record and lose the others.
  WriteFile("DATA/SORT.001", CrLf({"\"X\",\"Y\",1", "\"X\",\"Y\",1"}));
  SortBy(1);
  EXPECT_EQ(ListBytes("MANUFACT.LST"), Sorted({3, 5, 4, 1, 6}));
}

// The command lines carry file names without quotes, so a blank in the directory would split a
// name in two. The refusal has to come before the first work file is written and before a command
// is run.
TEST_F(SortScenario, AListDirectoryWithABlankIsRefusedBeforeAnythingChanges) {
  testing_support::fs::create_directories("MY DATA");
  state.cfg[common::kDirManufact] = "MY DATA\\";
  WriteFile("MY DATA/MANUFACT.LST", Bytes(Unsorted()));
  Menu(3, 1);
  Keys({"x"});
  Run();
  EXPECT_TRUE(commands.commands.empty());
  EXPECT_EQ(ReadFile("MY DATA/MANUFACT.LST"), Bytes(Unsorted()));
  EXPECT_FALSE(fs::exists("MY DATA/SORT.000"));
}

TEST_F(SortScenario, AChangeIsOfferedForSavingBeforeARefusedSort) {
  testing_support::fs::create_directories("MY DATA");
  state.cfg[common::kDirManufact] = "MY DATA\\";
  WriteFile("MY DATA/MANUFACT.LST", Bytes(Unsorted()));
  // The edit is left unsaved on the form, so choosing the sort has to raise the save prompt first.
  Keys({kDown, "Q", kEnter});  // "Zenith Valves" becomes "Qenith Valves"
  Menu(3, 1);
  Keys({"y", "x"});  // save the change, then leave the error window
  Run();
  // The sort itself was refused, yet the change answered with "y" is in the file: saving does not
  // depend on the sort going ahead.
  EXPECT_TRUE(commands.commands.empty());
  common::Record r(common::kCompanyLayout);
  r.bytes() = ReadFile("MY DATA/MANUFACT.LST").substr(0, 200);
  EXPECT_EQ(common::TrimRight(r.get(rux::kCompanyName)), "Qenith Valves");
}

// Another program's sort has the work files of the installation for
// longer than the wait: the sort is refused and nothing is written.
TEST_F(SortScenario, AnotherProgramsSortUnderWayRefusesTheSort) {
  WriteList("MANUFACT.LST", Unsorted());
  // The lock is created with new and not deleted here, because a local one would end with the
  // lambda. The wait of 0ms makes a failure to get it show at once in held().
  testing_support::HeldElsewhere otherSort([] { return (new plat::SortLock(0ms))->held(); });
  ASSERT_TRUE(otherSort.held());
  Menu(3, 1);
  Check([this] { EXPECT_TRUE(console.contains(rux::kListInUseText)); });
  // Unlike a failed copy, this refusal returns to the editor: "x" closes the message and Esc is
  // still needed to leave.
  Keys({"x", kEsc});
  Run();
  EXPECT_TRUE(commands.commands.empty());
  EXPECT_EQ(ListBytes("MANUFACT.LST"), Bytes(Unsorted()));
  // SORT.000 must not exist, because writing it could destroy the other program's work file of the
  // same name.
  EXPECT_FALSE(WorkFileExists("SORT.000"));

  // The same sort succeeds in a second run of the editor once the lock is released, so the refusal
  // left nothing behind that blocks later sorts.
  otherSort.release();
  SortBy(1);
  EXPECT_EQ(ListBytes("MANUFACT.LST"), Sorted({3, 5, 4, 1, 6}));
}

}  // namespace
}  // namespace company_test
