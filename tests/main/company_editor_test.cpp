// The editor as a whole: its menu, switching lists, starting programs,
// the shell, leaving, the idle screen saver and its own error trap.
#include <gtest/gtest.h>

#include "platform/dosname.h"
#include "tests/main/company_fixture.h"

namespace company_test {
namespace {

// Runs the editor from opening to leaving and checks what lies around the records: menus, list
// switching, started programs, the shell, setup and help screens, the idle timer and errors. Tests
// queue keys and checks, and Run plays them until the editor returns or throws. How a script ends
// is part of the test: some ways out need an ESC, others end the editor by themselves and must
// leave the script empty. Logs, started commands and files are compared after Run.
TEST_F(CompanyScenario, TheMenuBarHasTheEditorsTitlesWithoutGaps) {
  WriteList("MANUFACT.LST", NumberedList(1));
  Check([this] {
    EXPECT_EQ(console.text(2, 72, 5), "08:00");
    EXPECT_TRUE(console.contains("MANUFACTURER LISTINGS"));
  });
  Keys({kF1});
  Check([this] {
    // Each title has one blank on either side and they join without a gap. The seven take 11 + 7 +
    // 6 + 7 + 11 + 6 + 7 = 55 columns, and column 56 is blank again.
    EXPECT_EQ(console.rowText(1).substr(0, 56),
              " DATABASES  TOOLS  SORT  PRINT  UTILITIES  HELP  FILES  ");
    EXPECT_TRUE(console.contains("Press ESC to Quit"));
  });
  Keys({kEnter});
  Check([this] {
    EXPECT_TRUE(console.contains(" Vendors       "));
    EXPECT_TRUE(console.contains(" Valve         "));
  });
  // One ESC closes the open menu and the bar together; the next one leaves the editor.
  Keys({kEsc});
  Check([this] { EXPECT_FALSE(console.contains("Press ESC to Quit")); });
  Keys({kEsc});
  Run();
}

TEST_F(CompanyScenario, SwitchingListsReopensOnTheOtherFileAndLogsAgain) {
  WriteList("MANUFACT.LST", NumberedList(2));
  WriteList("VENDOR.LST",
            {UsedRecord({"V-ONE", "Vendor One", "", "", "", "", "", "", "", "", ""})});
  // The first item under DATABASES names the other list, so the same choice leads to the vendors
  // and later back again.
  Menu(1, 1);
  Check([this] {
    EXPECT_TRUE(console.contains("VENDOR LISTINGS"));
    EXPECT_EQ(Shown(2, 10), common::Fit("V-ONE", 10));
  });
  // The same keys as a menu choice, split up so that the check can look at the open menu before
  // Enter takes the item.
  Keys({kF1, kEnter});
  Check([this] { EXPECT_TRUE(console.contains(" Manufacturers ")); });
  Keys({kEnter});
  Check([this] {
    EXPECT_TRUE(console.contains("MANUFACTURER LISTINGS"));
    EXPECT_EQ(Shown(2, 10), common::Fit("C01", 10));
  });
  Keys({kEsc});
  Run();
  // Each opening of a list adds one line, the return to the first list included. The times are
  // equal because the test clock stands still.
  EXPECT_EQ(
      plat::ReadTextLines("USER.LOG"),
      (std::vector<std::string>{"  SHELL TO MANUFACT At 08:00:00", "  SHELL TO VENDOR At 08:00:00",
                                "  SHELL TO MANUFACT At 08:00:00"}));
}

TEST_F(CompanyScenario, WithTheUsersLogOffNothingIsLogged) {
  state.cfg[common::kUsersLog] = "N";
  Keys({kEsc});
  Run();
  EXPECT_FALSE(testing_support::fs::exists("USER.LOG"));
}

struct ProgramCase {
  // Counted from 1 under DATABASES. Item 1 switches lists inside the editor, so the programs begin
  // at 2.
  int item;
  // Also used as the test's name, so it has to stay free of blanks and punctuation.
  const char* commandLine;
};

// The test library finds this by the argument's type, so it must stay in the namespace of that
// type.
void PrintTo(const ProgramCase& c, std::ostream* os) {
  *os << c.commandLine;
}

class CompanyStartsAProgram : public CompanyScenario,
                              public ::testing::WithParamInterface<ProgramCase> {};

TEST_P(CompanyStartsAProgram, AndLeavesToTheMainMenu) {
  WriteList("MANUFACT.LST", NumberedList(1));
  // No ESC follows: choosing a program has to end the editor by itself.
  Menu(1, GetParam().item);
  Run();
  EXPECT_EQ(commands.commands, std::vector<std::string>{GetParam().commandLine});
  EXPECT_TRUE(console.script.empty());
}

INSTANTIATE_TEST_SUITE_P(Databases, CompanyStartsAProgram,
                         ::testing::Values(ProgramCase{2, "PARTS"}, ProgramCase{3, "EQUIP"},
                                           ProgramCase{4, "VALVE"}),
                         [](const ::testing::TestParamInfo<ProgramCase>& info) {
                           return std::string(info.param.commandLine);
                         });

TEST_F(CompanyScenario, QuitToMainMenuLeavesWithoutTheSavePrompt) {
  WriteList("MANUFACT.LST", NumberedList(1));
  // Leaves an unsaved change on the ID. ESC would ask about it, but this way out drops it, so the
  // file must keep C01.
  Type("q");
  Keys({kEnter});
  Menu(7, 3);
  Run();
  EXPECT_EQ(ListBytes("MANUFACT.LST"), Bytes(NumberedList(1)));
  EXPECT_TRUE(console.script.empty());
}

TEST_F(CompanyScenario, ExitToDosRunsTheExitSequence) {
  // The last backup is day 4 and today is day 5, an age of 1 against an interval of 7, so the exit
  // asks no question and needs no key. All four lines are needed, since a file that ends after the
  // third is a run-time error.
  WriteFile("BACKUP.CFG", CrLf({"01-04-1995", "7", "A:\\", "DATA\\"}));
  WriteList("MANUFACT.LST", NumberedList(1));
  Menu(7, 1);
  // The end of the program travels as an exception, which the editor's own error trap has to let
  // through.
  EXPECT_THROW(Run(), rux::ProgramEnded);
  EXPECT_TRUE(console.contains("Brambleknot Software Systems"));
}

struct ShellCase {
  int level;
  // How many times the shell is started: once at level 4, not at all at level 3.
  int shells;
};

void PrintTo(const ShellCase& c, std::ostream* os) {
  *os << "level " << c.level;
}

class CompanyDropToDos : public CompanyScenario, public ::testing::WithParamInterface<ShellCase> {};

TEST_P(CompanyDropToDos, NeedsLevel4AndRedrawsTheForm) {
  state.level = GetParam().level;
  WriteList("MANUFACT.LST", NumberedList(1));
  Menu(7, 2);
  Check([this] {
    EXPECT_TRUE(console.contains("MANUFACTURER LISTINGS"));
    // This holds at both levels: a refused shell goes back to the form, while a refused Add shows
    // its menu again. One ESC is therefore enough to leave.
    EXPECT_FALSE(console.contains("Press ESC to Quit"));
    EXPECT_FALSE(console.contains("Type <EXIT> To Return To Program"));
  });
  Keys({kEsc});
  Run();
  EXPECT_EQ(commands.shells, GetParam().shells);
}

INSTANTIATE_TEST_SUITE_P(Levels, CompanyDropToDos,
                         ::testing::Values(ShellCase{4, 1}, ShellCase{3, 0}),
                         [](const ::testing::TestParamInfo<ShellCase>& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

struct SetupCase {
  const char* name;
  int item;
  int level;
  // The line in USER.LOG up to the time, which the test adds.
  std::string logged;  // "" when the gate refuses
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const SetupCase& c, std::ostream* os) {
  *os << c.name;
}

class CompanyUtilities : public CompanyScenario, public ::testing::WithParamInterface<SetupCase> {};

// Each setup screen logs its opening; ESC leaves it back to the form.
TEST_P(CompanyUtilities, OpenTheSetupScreensFromLevel3) {
  const SetupCase& c = GetParam();
  state.level = c.level;
  WriteList("MANUFACT.LST", NumberedList(1));
  Menu(5, c.item);
  Keys({kEsc});  // leaves the setup screen, or the menu shown again
  Check([this] { EXPECT_EQ(Shown(2, 10), common::Fit("C01", 10)); });
  Keys({kEsc});
  Run();
  std::vector<std::string> log = plat::ReadTextLines("USER.LOG");
  // The first line comes from opening the list; a setup screen adds the second. The test stops
  // here on a wrong count, before the second line is read.
  ASSERT_EQ(log.size(), c.logged.empty() ? 1u : 2u);
  if (!c.logged.empty()) {
    EXPECT_EQ(log[1], c.logged + "08:00:00");
  }
}

// The texts are compared letter for letter, so the small "at" in the path line matters.
INSTANTIATE_TEST_SUITE_P(
    Items, CompanyUtilities,
    ::testing::Values(SetupCase{"Colours", 1, 3, "  Jump To Color Setup Menu At "},
                      SetupCase{"Paths", 2, 3, "  Jump To Path Setup Menu at "},
                      SetupCase{"General", 3, 4, "  Jump To Program Setup Menu At "},
                      SetupCase{"ColoursRefusedAtLevel2", 1, 2, ""},
                      SetupCase{"GeneralRefusedAtLevel2", 3, 2, ""}),
    [](const ::testing::TestParamInfo<SetupCase>& info) { return std::string(info.param.name); });

TEST_F(CompanyScenario, HelpIndexShowsTheKeysUntilAKey) {
  WriteList("MANUFACT.LST", NumberedList(1));
  // Filled by the check below while Run plays the script, and read by a later check, so both hold
  // it by reference.
  std::string formRow22;
  Check([&] { formRow22 = console.rowText(22); });
  Menu(6, 1);
  Check([&] {
    EXPECT_TRUE(console.contains("Next / Previous Record"));
    // Over the form: neither the menu bar nor the menu prompt's window.
    EXPECT_EQ(console.rowText(1).find("DATABASES"), std::string::npos);
    EXPECT_EQ(console.rowText(22), formRow22);
  });
  Keys({"x"});
  Check([this] {
    EXPECT_FALSE(console.contains("Next / Previous Record"));
    EXPECT_EQ(Shown(2, 10), common::Fit("C01", 10));
  });
  Keys({kEsc});
  Run();
}

TEST_F(CompanyScenario, WarrantyScreenAndBack) {
  WriteList("MANUFACT.LST", NumberedList(1));
  Menu(6, 2);
  Check([this] { EXPECT_TRUE(console.contains("Warranty / Liability")); });
  Keys({"x"});
  // The warranty screen has replaced the form, so the form must be drawn again after the key.
  Check([this] { EXPECT_TRUE(console.contains("MANUFACTURER LISTINGS")); });
  Keys({kEsc});
  Run();
}

TEST_F(CompanyScenario, IdleFor120SecondsRunsTheScreenSaverThenRedraws) {
  WriteList("MANUFACT.LST", NumberedList(1));
  // Time is moved by a check and not by a key, since a key would end the idle time. The screen is
  // looked at in a separate check, which gives the editor a turn to notice the new time.
  Check([this] { clock.advance(100); });
  Check([this] { EXPECT_FALSE(console.contains("HIT ANY KEY")); });
  // 100 + 21 = 121 seconds without a key, just past the limit of 120.
  Check([this] { clock.advance(21); });
  Check([this] { EXPECT_TRUE(console.contains("HIT ANY KEY")); });
  Keys({"x"});  // ends the screen saver, nothing else
  Check([this] {
    EXPECT_FALSE(console.contains("HIT ANY KEY"));
    EXPECT_EQ(Shown(2, 10), common::Fit("C01", 10));
  });
  Keys({kEsc});
  Run();
  EXPECT_EQ(ListBytes("MANUFACT.LST"), Bytes(NumberedList(1)));
}

TEST_F(CompanyScenario, AMissingDirectoryIsReportedWithTheListsPrefix) {
  // Only the directory of the vendors is wrong, so the test must open that list, which the "2"
  // given to Run does.
  state.cfg[common::kDirVendor] = "NOWHERE\\";
  Check([this] { EXPECT_TRUE(console.contains("ERROR ---> ")); });
  Keys({"x"});
  // The "x" closes the error window and the editor then leaves, without an ESC.
  Run("2");
  const auto log = plat::ReadTextLines("RUXERR.LOG");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "VENDOR.EXE         Error  =  76 At 08:00:00 On 01-05-1995");
  EXPECT_TRUE(console.script.empty());
}

// F10 is the program's exit key on every wait of the editor, its error
// window included: the editor's own trap must not take it for an error.
TEST_F(CompanyScenario, F10LeavesTheEditorFromEveryWait) {
  struct Case {
    const char* where;
    // The keys that lead from the freshly opened form to the wait being tested.
    std::vector<plat::KeyString> keysBefore;
    const char* shown;  // on the screen when F10 comes
  };
  // The phone case needs two Enters to open Add and six more to pass fields 2 to 7, which leaves
  // it waiting in field 8. The overtype case looks for Q01 because the ID is turned to upper case.
  const std::vector<Case> cases = {
      {"form", {}, "Hit F1 for Menu"},
      {"overtype editor", {"q"}, "Q01"},
      {"save prompt", {kDel, kPgDn}, "Do You Want To Save Changes"},
      {"menu bar", {kF1, kEnter}, " Vendors       "},
      {"delete question", {kF1, kRight, kEnter, kDown, kDown, kEnter}, "Should Record Be Deleted"},
      {"add field editor", {kF1, kRight, kEnter, kEnter}, "Add Record Menu"},
      {"add phone template",
       {kF1, kRight, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, kEnter},
       "Add Record Menu"},
      {"key help", {kF1, kLeft, kLeft, kEnter, kEnter}, "Next / Previous Record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // Each case starts from new files and an empty script, so that nothing left by the case before
    // it counts.
    WriteConfig();
    WriteList("MANUFACT.LST", NumberedList(2));
    console.script.clear();
    Keys(c.keysBefore);
    Check([this, &c] { EXPECT_TRUE(console.contains(c.shown)); });
    Keys({plat::Extended(plat::kF10)});
    // The trap is on only while Run plays. EXPECT_THROW does not end the test when it fails, so
    // the line that turns the trap off is still reached.
    plat::EnableF10Trap(true);
    EXPECT_THROW(Run(), plat::F10Pressed);
    plat::EnableF10Trap(false);
    // F10 must not save a change that is still open on the form.
    EXPECT_EQ(ListBytes("MANUFACT.LST"), Bytes(NumberedList(2)));
    EXPECT_FALSE(plat::FileExists("RUXERR.LOG"));
  }
  // In the error window the error is logged already; F10 still ends.
  state.cfg[common::kDirManufact] = "NOWHERE\\";
  console.script.clear();
  Check([this] { EXPECT_TRUE(console.contains("ERROR ---> ")); });
  Keys({plat::Extended(plat::kF10)});
  plat::EnableF10Trap(true);
  EXPECT_THROW(Run(), plat::F10Pressed);
  plat::EnableF10Trap(false);
  // Exactly one line: the missing directory was logged, and F10 in the error window must not add a
  // second.
  EXPECT_EQ(plat::ReadTextLines("RUXERR.LOG").size(), 1u);
}

TEST_F(CompanyScenario, APrinterFaultIsReportedAndLeavesTheEditor) {
  struct BrokenPrinter : plat::Printer {
    void send(const std::string&) override { throw plat::RuntimeError(plat::kOutOfPaper); }
    void endJob() override {}
  } broken;
  // The printer is set through a pointer to a local object, so the fixture's own printer has to be
  // put back before this test returns.
  plat::setPrinter(&broken);
  WriteList("MANUFACT.LST", NumberedList(1));
  Menu(4, 3);
  Keys({"x"});
  Run();
  plat::setPrinter(&printer);
  const auto log = plat::ReadTextLines("RUXERR.LOG");
  ASSERT_EQ(log.size(), 1u);
  // 27 is the number of the out-of-paper error thrown by send, carried unchanged into the log.
  EXPECT_EQ(log[0], "MANUFACT.EXE         Error  =  27 At 08:00:00 On 01-05-1995");
  EXPECT_TRUE(console.script.empty());
}

TEST_F(CompanyScenario, ACapacityBeyondTheRecordRangeIsAnError) {
  // The number is too large for a record number, so opening the list ends in the error window,
  // which "x" closes.
  state.cfg[common::kCapManufact] = "99999";
  Keys({"x"});
  Run();
  const auto log = plat::ReadTextLines("RUXERR.LOG");
  ASSERT_EQ(log.size(), 1u);
  // A search from the back limited to position 0 succeeds only when the line begins with this
  // text.
  EXPECT_EQ(log[0].rfind("MANUFACT.EXE         Error  =  5 At", 0), 0u) << log[0];
}

}  // namespace
}  // namespace company_test
