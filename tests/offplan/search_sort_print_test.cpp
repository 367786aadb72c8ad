// SEARCH (by number and by Task 1) and Ctrl-L, and the command lines of
// SORT and PRINT.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/offplan/offplan_fixture.h"

namespace offplan_test {
namespace {

// Drives the SEARCH, SORT and PRINT choices of the task screen from tables of cases. A search case
// gives the pattern, the number of Ctrl-L presses and the task that must be left on the screen; a
// command case gives the mode and menu choice and the exact command line that must reach the
// command runner. The fixture's runner records those lines, and the last test swaps in one that
// really replaces the task file, to show that the screen reads the new file afterwards.
struct SearchCase {
  const char* name;
  std::string capacity;
  int item;  // SEARCH 1 number, 2 Task 1
  const char* pattern;
  int continues;  // Ctrl-L presses after the search
  const char* shown;
  bool notFound;  // the last search showed "File Not Found"
};

// Lets GoogleTest print a failing case by its name instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const SearchCase& c) {
  return os << c.name;
}

class TaskSearchTest : public OffplanScenario, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(TaskSearchTest, FindsTheFirstMatchAndContinuesAfterIt) {
  const SearchCase& c = GetParam();
  Install({.taskCapacity = c.capacity});
  // The order is deliberately not alphabetical, because the search follows record order. The
  // digits 12 occur in records 2, 4 and 5, and SEAL in records 2, 3 and 5.
  WriteTasks({{"B100", "GREASE BEARINGS"},
              {"A120", "REPLACE SEAL"},
              {"D300", "CHECK SEAL LEAK"},
              {"C125", "ALIGN COUPLING"},
              {"E412", "REPLACE SEAL KIT"}});
  Choose(3, c.item);
  Type(c.pattern);
  Key(kEnter);
  for (int i = 0; i < c.continues; ++i) Key(kCtrlL);
  bool notFound = false;
  // Queued before the x, since that key takes the message away.
  Then([&] { notFound = console.contains("       File Not Found       "); });
  // The extra key is queued just for cases that expect the message; without a message to answer it
  // would go to the form.
  if (c.notFound) Key("x");
  std::string shown;
  Then([&] { shown = ShownNumber(); });
  Key(kEsc);
  Run();
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(notFound, c.notFound);
}

// With 12 the matches are A120, C125 and E412, so a third Ctrl-L finds nothing more and E412 stays
// shown. E4 matches record 5 alone: a capacity of 5 reaches it, a capacity of 4 stops before it
// and leaves B100.
const SearchCase kSearches[] = {
    {"NumberHoldingTheDigits", "50", 1, "12", 0, "A120", false},
    {"ContinuedFindsTheNext", "50", 1, "12", 1, "C125", false},
    {"ContinuedPastTheLastMatchIsNotFound", "50", 1, "12", 3, "E412", true},
    {"TaskOneInAnyCase", "50", 2, "seal", 0, "A120", false},
    {"TaskOneContinued", "50", 2, "SEAL", 2, "E412", false},
    {"MatchInTheLastRecordWithinTheCapacity", "5", 1, "E4", 0, "E412", false},
    {"RecordPastTheCapacityIsNotSearched", "4", 1, "E4", 0, "B100", true},
    {"NoMatchKeepsTheCurrentRecord", "50", 2, "WELD", 0, "B100", true},
};
INSTANTIATE_TEST_SUITE_P(Patterns, TaskSearchTest, ::testing::ValuesIn(kSearches),
                         CaseName<SearchCase>);

TEST_F(OffplanScenario, NewSearchAsksForThePattern) {
  Install();
  WriteTasks({{"B100", "GREASE BEARINGS"}, {"A120", "REPLACE SEAL"}});
  Choose(3, 1);
  bool asked = false;
  Then([&] {
    asked =
        console.contains("Task ID Number Search") && console.contains(">>>Enter Search Pattern<<<");
  });
  Type("a1");
  Key(kEnter);
  Key(kEsc);
  Run();
  EXPECT_TRUE(asked);
}

// Title and item are the menu position passed to Choose: title 2 sorts and title 4 prints.
struct CommandCase {
  const char* name;
  int mode;
  int title, item;
  int pgDowns;  // records moved before the choice
  const char* command;
};

std::ostream& operator<<(std::ostream& os, const CommandCase& c) {
  return os << c.name;
}

class CommandLines : public OffplanScenario, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandLines, NameTheKeyOfTheModeAndItem) {
  const CommandCase& c = GetParam();
  Install();
  std::vector<Task> tasks;
  // Twelve tasks, so that a record number of two digits can be tested as well.
  for (int n = 1; n <= 12; ++n) tasks.push_back({"T" + std::to_string(n), "TASK"});
  WriteTasks(tasks, c.mode);
  for (int i = 0; i < c.pgDowns; ++i) Key(kPgDn);
  Choose(c.title, c.item);
  std::string shown;
  Then([&] { shown = ShownNumber(); });
  Key(kEsc);
  Run(c.mode);
  // Comparing the whole vector also proves that one command was run and no second one.
  EXPECT_EQ(commands.commands, std::vector<std::string>{c.command});
  // A sort shows the first record in use; a listing leaves the record.
  EXPECT_EQ(shown, c.title == 2 ? "T1" : "T" + std::to_string(c.pgDowns + 1));
}

// Sort keys run 1 to 3 in mode 1 and 4 to 6 in mode 2. Printing one record appends its number
// without a space: 11 PgDn presses from record 1 give record 12 and so OFFPLANC12.
const CommandCase kCommands[] = {
    {"SortByNumber", 1, 2, 1, 3, "RUXSORT OFFPLAN1"},
    {"SortByPriority", 1, 2, 2, 0, "RUXSORT OFFPLAN2"},
    {"SortBySchedule", 1, 2, 3, 0, "RUXSORT OFFPLAN3"},
    {"ValveSortByNumber", 2, 2, 1, 0, "RUXSORT OFFPLAN4"},
    {"ValveSortByPriority", 2, 2, 2, 0, "RUXSORT OFFPLAN5"},
    {"ValveSortBySchedule", 2, 2, 3, 2, "RUXSORT OFFPLAN6"},
    {"FullPrintout", 1, 4, 1, 0, "REPORTS OFFPLANA"},
    {"ValveFullPrintout", 2, 4, 1, 0, "REPORTS OFFPLANB"},
    {"ThisRecordTwelve", 1, 4, 2, 11, "REPORTS OFFPLANC12"},
    {"ValveThisRecordSeven", 2, 4, 2, 6, "REPORTS OFFPLAND7"},
};
INSTANTIATE_TEST_SUITE_P(Items, CommandLines, ::testing::ValuesIn(kCommands),
                         CaseName<CommandCase>);

}  // namespace
}  // namespace offplan_test

namespace offplan_test {
namespace {

// Stands in for RUXSORT: replaces the task file by a new one (a new file
// under the old name, as the copy of the sort does).
class ReplacingSort : public plat::CommandRunner {
 public:
  // Must be set before the run, because calling an empty std::function throws.
  std::function<void()> sort;
  std::vector<std::string> commands;
  plat::CommandResult run(const std::string& line) override {
    commands.push_back(line);
    // Runs before the result is returned, so the file has already been replaced when the program
    // carries on.
    sort();
    return {true, 0, ""};
  }
  void interactiveShell() override {}
};

TEST_F(OffplanScenario, SortedTaskFileIsReadAfterTheSort) {
  Install();
  WriteTasks({{"B100", "GREASE BEARINGS"}, {"A120", "REPLACE SEAL"}});
  ReplacingSort sorter;
  sorter.sort = [&] {
    const std::string sorted = TaskRecord({"A120", "REPLACE SEAL"}).bytes() +
                               TaskRecord({"B100", "GREASE BEARINGS"}).bytes();
    WriteFile("DATA/OFFPLAN.NEW", sorted);
    // The rename puts a different file under the old name. A handle opened before the sort would
    // still read the old one and show B100.
    std::filesystem::rename("DATA/OFFPLAN.NEW", "DATA/OFFPLAN.LST");
  };
  plat::setCommandRunner(&sorter);
  Choose(2, 1);
  std::string shown;
  Then([&] { shown = ShownNumber(); });
  Key(kEsc);
  Run();
  // The sorter is a local of this test, so the fixture's runner is put back before it goes out of
  // scope.
  plat::setCommandRunner(&commands);
  EXPECT_EQ(sorter.commands, std::vector<std::string>{"RUXSORT OFFPLAN1"});
  EXPECT_EQ(shown, "A120");
}

}  // namespace
}  // namespace offplan_test
