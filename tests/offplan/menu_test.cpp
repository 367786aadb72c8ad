// The menu bar of the task form and its dispatch: SORT through ruxsort
// with the task file closed and opened again, PRINT and HELP through their
// programs, Drop To DOS, the level gates of menu items and keys, and the
// short help window.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/offplan/offplan_fixture.h"

namespace offplan_test {
namespace {

// Drives the whole program through a scripted console and checks what it shows, starts and writes.
// A test first lays down an installation and records, then queues keys, with checks placed between
// them by Then, and Run plays that script from start to end. A check inside Then sees the screen
// as it is at that place in the key sequence, while files, logs and started commands are examined
// after Run has returned. The command runner is swapped for one that only notes the command lines,
// so no real sort, print or help program starts.
struct CommandCase {
  const char* name;
  int mode;
  int title, item;
  std::string command;
};

// GoogleTest prints the parameter of a failed case through this operator; without it the report
// would show raw bytes.
std::ostream& operator<<(std::ostream& os, const CommandCase& c) {
  return os << c.name;
}

class MenuCommand : public OffplanScenario, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(MenuCommand, RunsTheCommandLineOfItemAndMode) {
  const CommandCase& c = GetParam();
  Install();
  // Records 1 and 2 are free, so the form opens on record 3 and four PgDn lead over 4, 5 and 6 to
  // 7, the number the print commands for a single record must carry.
  WritePattern("TTFFFFF", c.mode);
  Keys({kPgDn, kPgDn, kPgDn, kPgDn});  // to record 7
  Choose(c.title, c.item);
  // The form has to be back after the command, or the Esc that follows would not end the program.
  Then([this] { EXPECT_TRUE(console.contains("F1 for Menu - <ESC> to Quit")); });
  Key(kEsc);
  EXPECT_EQ(Run(c.mode), 0);
  // Comparing the whole list also fails when a second command was started.
  EXPECT_EQ(commands.commands, std::vector<std::string>{c.command});
}

// The mode picks the argument: the three sorts use 1 to 3 for equipment and 4 to 6 for valves, and
// the printouts use A and C or B and D. Only the printout of this record adds the record number,
// so record 7 in mode 2 gives OFFPLAND7.
INSTANTIATE_TEST_SUITE_P(
    Menu, MenuCommand,
    ::testing::Values(CommandCase{"SortEquipmentByNumber", 1, 2, 1, "RUXSORT OFFPLAN1"},
                      CommandCase{"SortEquipmentByPriority", 1, 2, 2, "RUXSORT OFFPLAN2"},
                      CommandCase{"SortEquipmentBySchedule", 1, 2, 3, "RUXSORT OFFPLAN3"},
                      CommandCase{"SortValvesByNumber", 2, 2, 1, "RUXSORT OFFPLAN4"},
                      CommandCase{"SortValvesByPriority", 2, 2, 2, "RUXSORT OFFPLAN5"},
                      CommandCase{"SortValvesBySchedule", 2, 2, 3, "RUXSORT OFFPLAN6"},
                      CommandCase{"FullPrintoutEquipment", 1, 4, 1, "REPORTS OFFPLANA"},
                      CommandCase{"FullPrintoutValves", 2, 4, 1, "REPORTS OFFPLANB"},
                      CommandCase{"ThisRecordEquipment", 1, 4, 2, "REPORTS OFFPLANC7"},
                      CommandCase{"ThisRecordValves", 2, 4, 2, "REPORTS OFFPLAND7"},
                      CommandCase{"HelpIndex", 1, 6, 1, "HELP"},
                      CommandCase{"DropToDos", 1, 7, 2, "<shell>"}),
    CaseName<CommandCase>);

// A stand-in for ruxsort: it reverses the task file and records whether
// offplan still held the file open while it ran.
class ReversingSort : public plat::CommandRunner {
 public:
  std::vector<std::string> commands;
  bool taskFileWasOpen = false;
  plat::CommandResult run(const std::string& line) override {
    commands.push_back(line);
    // The runner is called inside the test's own process, so the descriptors listed here include
    // those of the program under test.
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
      // The error code form does not throw: a descriptor may be gone by the time its link is read,
      // and such an entry is skipped.
      std::error_code ec;
      const auto target = std::filesystem::read_symlink(fd.path(), ec);
      if (!ec && target.filename() == "OFFPLAN.LST") taskFileWasOpen = true;
    }
    // Splitting at 780 bytes keeps each record whole, so the order of the records is reversed and
    // not their bytes.
    auto records = testing_support::RecordsOf("DATA/OFFPLAN.LST", 780);
    std::string bytes;
    for (auto it = records.rbegin(); it != records.rend(); ++it) bytes += *it;
    testing_support::WriteFile("DATA/OFFPLAN.LST.new", bytes);
    // The rename puts a new file under the old name. A handle kept from before would still read
    // the old file, so only a program that opens the file again can show the new order.
    std::filesystem::rename("DATA/OFFPLAN.LST.new", "DATA/OFFPLAN.LST");
    return {true, 0, ""};
  }
  void interactiveShell() override {}
};

TEST_F(OffplanScenario, AfterASortTheFormShowsTheFirstRecordOfTheRebuiltFile) {
  Install();
  WritePattern("FFF");
  ReversingSort sort;
  // The pointer refers to a local object, so the fixture's own runner is set again right after
  // Run, before that object goes out of scope.
  plat::setCommandRunner(&sort);
  Keys({kDown, "X", kEnter});  // a change: the sort asks first
  Choose(2, 1);
  bool asked = false;
  Then([&] { asked = console.contains("Should Record Be Saved."); });
  Key("y");
  std::string shown;
  Then([&] { shown = ShownNumber(); });
  Key(kEsc);
  Run();
  plat::setCommandRunner(&commands);
  EXPECT_TRUE(asked);
  EXPECT_EQ(sort.commands, std::vector<std::string>{"RUXSORT OFFPLAN1"});
  EXPECT_FALSE(sort.taskFileWasOpen) << "the task file is closed while the sort runs";
  EXPECT_EQ(shown, "R3") << "the reopened file is read";
  // Record 1 got the "X" and the reversal of three records moved it to the third place, index 2.
  // An "X" there shows that the save reached the file before the sort read it.
  EXPECT_EQ(Tasks()[2].get(offplan::kTask1).substr(0, 1), "X") << "saved before the sort";
}

TEST_F(OffplanScenario, TheMenuBarHasTheTitlesAndTheHardCopyItemOfWorkCfg) {
  Install({.hardCopy = "Y"});
  WritePattern("F");
  Key(kF1);
  Then([this] {
    // The seven titles fill 67 columns; what the row holds after them is not compared.
    EXPECT_EQ(console.rowText(1).substr(0, 67),
              " TOOLS    SORT     SEARCH   PRINT    WORK ORDERS   HELP     FILES  ");
    EXPECT_TRUE(console.contains("Press ESC to Quit"));
  });
  // The menu opens on its first title, so three Lefts wrap round the bar over FILES and HELP to
  // WORK ORDERS.
  Keys({kLeft, kLeft, kLeft, kEnter});
  Then([this] { EXPECT_TRUE(console.contains(" Hard Copy Print - Yes ")); });
  Keys({kEsc});
  // One Esc closes the open list and the bar together; the next one already belongs to the form.
  Then([this] { EXPECT_FALSE(console.contains("Press ESC to Quit")); });
  Key(kEsc);
  Run();
}

TEST_F(OffplanScenario, QuitToMainMenuEndsTheProgramWithTheExitLine) {
  Install();
  WritePattern("F");
  Choose(7, 1);
  EXPECT_EQ(Run(), 0);
  // No Esc is queued after the menu choice, so the program must end by the item itself, with no
  // key left over.
  EXPECT_TRUE(console.script.empty());
  const std::vector<std::string> log = UserLog();
  // This has to stop the test when it fails, since the lines below index both entries.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "  SHELL to Unscheduled Maintenance Tasks At 08:00:00");
  EXPECT_EQ(log[1], "  EXIT From Unscheduled Maintenance Tasks At 08:00:00");
}

struct GateCase {
  const char* name;
  int level;
  std::vector<plat::KeyString> keys;  // from the form, ending back on it
  bool ran;                           // something was written or started
};

std::ostream& operator<<(std::ostream& os, const GateCase& c) {
  return os << c.name;
}

class LevelGate : public OffplanScenario, public ::testing::WithParamInterface<GateCase> {};

// Gives the same keys as Choose, but as a list, because the case table is built without a fixture
// object. Menu(4, 2) is F1, three Rights, Enter, one Down, Enter.
std::vector<plat::KeyString> Menu(int title, int item) {
  std::vector<plat::KeyString> keys{kF1};
  for (int t = 1; t < title; ++t) keys.push_back(kRight);
  keys.push_back(kEnter);
  for (int i = 1; i < item; ++i) keys.push_back(kDown);
  keys.push_back(kEnter);
  return keys;
}

TEST_P(LevelGate, RefusedOperationsDoNothing) {
  const GateCase& c = GetParam();
  // Security must be on for the level in USER.TMP to count. The capacity of 2 with a free second
  // record leaves Add a place to take, so a refusal is due to the level and not to a full file.
  Install({.taskCapacity = "2", .security = "Y"});
  WriteSession(std::to_string(c.level));
  WriteTasks({Task{"P-1", "TASK"}, Task{"", "", "", "", "", "", "", "", "", {}, "", "", 'T'}});
  WriteEquipment({{'F', "M-7", "MOTOR", " 1"}});
  Keys(c.keys);
  Then([this] { EXPECT_TRUE(console.contains("F1 for Menu - <ESC> to Quit")); });
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  // Four traces count as having run: record 1 differs in some byte, record 2 is no longer free, a
  // command was started, or a note was written. The notes file is looked for first because it need
  // not exist, and an empty one does not count.
  const bool changed = Tasks()[0].bytes() != TaskRecord(Task{"P-1", "TASK"}).bytes() ||
                       Tasks()[1].status() != 'T' || !commands.commands.empty() ||
                       (plat::FileExists("DATA/NOTES.LST") &&
                        !testing_support::RecordsOf("DATA/NOTES.LST", 949).empty());
  EXPECT_EQ(changed, c.ran);
}

// Takes its first list by value and extends that copy, so it can be used inside the table to add
// an answer to a menu path.
std::vector<plat::KeyString> Join(std::vector<plat::KeyString> a,
                                  const std::vector<plat::KeyString>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Refused and allowed cases meet at the limits: printing starts at level 1, sorting and notes at
// 2, typing at 3, deleting at 4. The allowed cases also prove that the keys reach the operation,
// so a refusal cannot pass merely because of a wrong key path. The refused delete queues no "y",
// as no question comes to take it.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelGate,
    ::testing::Values(
        GateCase{"Level2TypedCharacter", 2, {kDown, "Z"}, false},
        GateCase{"Level2Del", 2, {kDel}, false}, GateCase{"Level2CtrlA", 2, {kCtrlA}, false},
        GateCase{"Level2CtrlC", 2, {kCtrlC}, false}, GateCase{"Level2CtrlD", 2, {kCtrlD}, false},
        GateCase{"Level2AddFromMenu", 2, Menu(1, 1), false},
        GateCase{"Level2CopyFromMenu", 2, Menu(1, 5), false},
        GateCase{"Level3DeleteFromMenu", 3, Menu(1, 3), false},
        GateCase{"Level3DropToDos", 3, Menu(7, 2), false},
        GateCase{"Level1Sort", 1, Menu(2, 1), false}, GateCase{"Level0Print", 0, Menu(4, 1), false},
        GateCase{"Level1CtrlN", 1, {kCtrlN}, false}, GateCase{"Level2Sorts", 2, Menu(2, 1), true},
        GateCase{"Level1Prints", 1, Menu(4, 2), true},
        GateCase{"Level2WritesNotes", 2, {kCtrlN, "s", kEsc}, true},
        GateCase{"Level3Types", 3, {kDown, "Z", kEnter, kCtrlS, "y"}, true},
        GateCase{"Level4Deletes", 4, Join(Menu(1, 3), {"y"}), true}),
    CaseName<GateCase>);

TEST_F(OffplanScenario, ShortHelpListsTheKeysOverTheForm) {
  Install();
  WritePattern("F");
  Key(kCtrlH);
  Then([this] {
    EXPECT_TRUE(console.contains("Short Help Menu"));
    EXPECT_EQ(console.text(8, 18, 4), "PgUp");
    EXPECT_EQ(console.text(8, 29, 24), "Advance 1 to next Record");
    EXPECT_EQ(console.text(22, 18, 3), "End");
    EXPECT_EQ(console.text(22, 29, 11), "Last Record");
    // The attributes are background times 16 plus foreground: 78 is 4 * 16 + 14 for the key names,
    // 79 is 4 * 16 + 15 for their explanations.
    EXPECT_EQ(console.attr(8, 18), 78);
    EXPECT_EQ(console.attr(8, 29), 79);
  });
  Key("x");
  Then([this] { EXPECT_FALSE(console.contains("Short Help Menu")); });
  Key(kEsc);
  Run();
}

TEST_F(OffplanScenario, QuickHelpFromTheMenuShowsTheSameWindowOverTheForm) {
  Install();
  WritePattern("F");
  Choose(6, 2);
  Then([this] {
    EXPECT_TRUE(console.contains("Short Help Menu"));
    // The menu's own bottom text must be gone, which shows that the menu was taken down before the
    // window was drawn.
    EXPECT_FALSE(console.contains("Press ESC to Quit")) << "drawn over the form, not the menu";
  });
  Key("x");
  Then([this] { EXPECT_TRUE(console.contains("F1 for Menu - <ESC> to Quit")); });
  Key(kEsc);
  Run();
}

}  // namespace
}  // namespace offplan_test
