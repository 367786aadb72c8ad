// The whole program with security off: title screen, session files, the
// main loop's keys and idle timeout, every way out, and the error handler.
#include "tests/main/rux_scenario.h"

namespace rux_test {
namespace {

class StartupExit : public RuxScenario {};

TEST_F(StartupExit, TitleScreenWaitsForAKeyBeforeReadingTheConfiguration) {
  Install();
  bool titleShown = false;
  Then([&] {
    titleShown = console.text(20, 19, 9) == "Kestrelon" &&
                 console.text(21, 22, 14) == "Version : 5.00" && !plat::FileExists("USER.TMP");
  });
  Key("x");
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(titleShown);
}

TEST_F(StartupExit, SecurityOffGivesLevelFourAndLogsTheSession) {
  Install();
  Key("x");
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadFile("USER.TMP"), CrLf({"4", ""}));  // left in place with security off
  std::vector<std::string> log = UserLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], std::string(40, '-'));
  EXPECT_EQ(log[1], " Entered System At 08:00:00 On 01-05-1995 Level = 4");
  EXPECT_EQ(log[2], " Exited System At 08:00:00 On 01-05-1995  Total Usage =  0");
}

TEST_F(StartupExit, ClosingScreenStaysWithTheCursorOnRow23) {
  Install();
  Key("x");
  ChooseExit();
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(console.contains("Brambleknot Software Systems"));
  EXPECT_TRUE(console.contains("Kestrelon"));
  EXPECT_TRUE(console.contains("Version : 5.00"));
  EXPECT_FALSE(console.contains("Press F1 for Menu"));
  EXPECT_EQ(console.cursorRow, 23);
  EXPECT_EQ(console.cursorCol, 1);
  EXPECT_EQ(UserLog().back().find(" Exited System At "), 0u);
}

TEST_F(StartupExit, UsageMinutesAreRoundedHalfToEven) {
  struct Case {
    double seconds;
    std::string usage;
  };
  for (const Case& c :
       {Case{29, " 0"}, Case{89, " 1"}, Case{90, " 2"}, Case{150, " 2"}, Case{3600, " 60"}}) {
    SCOPED_TRACE(c.seconds);
    plat::RemoveFileIfExists("USER.LOG");
    clock.setSeconds(8 * 3600.0);
    Install();
    Key("x");
    // A long wait runs the screen saver, which this key ends; after a
    // short one the main screen ignores it.
    Then([&] { clock.advance(c.seconds); });
    Key("k");
    Key(kEsc);
    EXPECT_EQ(Run(), 0);
    std::string last = UserLog().back();
    EXPECT_EQ(last.substr(last.find("  Total Usage =")), "  Total Usage = " + c.usage);
  }
}

// Users Log off at the start and on at the exit (turned on in the general
// setup): no "entered" line, so the usage counts from the program's start.
TEST_F(StartupExit, UsageCountsFromTheProgramsStartWhenTheEntryWasNotLogged) {
  Installation inst;
  inst.usersLog = "N";
  Install(inst);
  clock.setSeconds(8 * 3600.0);
  Key("x");
  Choose(4, 6);  // UTILITIES / General Program Setup
  Keys("a");
  Keys("y\r");
  Keys("S");
  Key(kEsc);
  Then([&] { clock.advance(1800); });
  Key("k");  // ends the screen saver of the long wait
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  const std::vector<std::string> log = UserLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), " Exited System At 08:30:00 On 01-05-1995  Total Usage =  30");
}

TEST_F(StartupExit, UsersLogOffWritesNoLogLines) {
  Installation inst;
  inst.usersLog = "N";
  Install(inst);
  Key("x");
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(plat::FileExists("USER.LOG"));
  EXPECT_EQ(ReadFile("USER.TMP"), CrLf({"4", ""}));
}

TEST_F(StartupExit, OtherKeysOnTheMainScreenAreIgnored) {
  Install();
  Key("x");
  Keys("q1 ");
  Key(plat::Extended(plat::kF2));
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(commands.commands.empty());
  EXPECT_EQ(UserLog().size(), 3u);
}

TEST_F(StartupExit, EnterOpensTheMenuLikeF1) {
  Install();
  Key("x");
  Key(kEnter);  // menu
  bool menuShown = false;
  Then([&] { menuShown = console.rowText(1).find(" DATABASES ") == 0; });
  Key(kEsc);  // leave the menu
  Key(kEsc);  // leave the program
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(menuShown);
}

TEST_F(StartupExit, ScreenSaverStartsAfter120SecondsFromTheRedraw) {
  Install();
  Key("x");
  bool saverAt100 = true, saverAt121 = false, mainScreenAgain = false;
  Then([&] { clock.advance(100); });
  Key("k");  // a key that does nothing does not restart the idle time
  Then([&] { saverAt100 = console.contains("HIT ANY KEY"); });
  Then([&] { clock.advance(21); });
  Then([&] { saverAt121 = console.contains("HIT ANY KEY"); });
  Key("k");  // ends the saver; the main screen comes back
  Then([&] { mainScreenAgain = console.contains("Press F1 for Menu - Press ESC to Quit"); });
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(saverAt100);
  EXPECT_TRUE(saverAt121);
  EXPECT_TRUE(mainScreenAgain);
}

TEST_F(StartupExit, IdleTimeStartsAgainAtEveryRedraw) {
  Install();
  Key("x");
  bool saver = true;
  Then([&] { clock.advance(100); });
  Key(kF1);
  Key(kEsc);  // back from the menu: the main screen is drawn anew
  Then([&] { clock.advance(100); });
  Then([&] { saver = console.contains("HIT ANY KEY"); });
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(saver);
}

TEST_F(StartupExit, F10InsideADialogRunsTheWholeExitSequence) {
  Installation inst;
  inst.lastBackup = "12-01-1994";  // old enough for the reminder
  Install(inst);
  Key("x");
  Choose(4, 7);  // security clearances editor
  Key("e");      // edit: the name is being typed
  Keys("AB");
  Key(kF10);
  bool reminder = false;
  Then([&] { reminder = console.contains("BACKUP Not Completed Since---> 12-01-1994"); });
  Key("n");
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(reminder);
  EXPECT_TRUE(commands.commands.empty());
  EXPECT_EQ(ReadFile("USER.DAT"), "");  // the interrupted edit wrote nothing
  std::vector<std::string> log = UserLog();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2], "  Jump To Security Menu At 08:00:00");
  EXPECT_EQ(log[3].find(" Exited System At "), 0u);
  EXPECT_TRUE(console.contains("Brambleknot Software Systems"));
}

TEST_F(StartupExit, F10InTheMenuAndOnTheMainScreenEndsTheProgram) {
  for (bool inMenu : {false, true}) {
    SCOPED_TRACE(inMenu);
    plat::RemoveFileIfExists("USER.LOG");
    Install();
    Key("x");
    if (inMenu) {
      Key(kF1);
      Key(kRight);
      Key(kEnter);
    }
    Key(kF10);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(UserLog().size(), 3u);
    EXPECT_EQ(console.cursorRow, 23);
  }
}

TEST_F(StartupExit, F10BeforeTheMainLoopIsAnOrdinaryKey) {
  Install();
  Key(kF10);  // answers the title screen
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(UserLog().size(), 3u);
}

TEST_F(StartupExit, MissingConfigurationEndsThroughTheErrorHandler) {
  Key("x");
  EXPECT_NE(Run(), 0);
  EXPECT_TRUE(console.contains("ERROR --->  53"));
  std::string err = ReadFile("RUXERR.LOG");
  EXPECT_EQ(err.find("RUX.EXE            Error  =  53 At 08:00:00 On 01-05-1995"), 0u);
  EXPECT_FALSE(plat::FileExists("USER.LOG"));
  EXPECT_FALSE(plat::FileExists("USER.TMP"));
  EXPECT_TRUE(console.script.empty());
}

TEST_F(StartupExit, BrokenBackupFileAtExitEndsThroughTheErrorHandler) {
  struct Case {
    std::string name;
    std::string content;  // empty: no file
    int error;
  };
  for (const Case& c : {Case{"missing", "", 53}, Case{"short", CrLf({"01-04-1995", "7"}), 62}}) {
    SCOPED_TRACE(c.name);
    plat::RemoveFileIfExists("RUXERR.LOG");
    plat::RemoveFileIfExists("USER.LOG");
    Install();
    plat::RemoveFileIfExists("BACKUP.CFG");
    if (!c.content.empty()) WriteFile("BACKUP.CFG", c.content);
    Key("x");
    Key(kEsc);
    EXPECT_NE(Run(), 0);
    EXPECT_EQ(
        ReadFile("RUXERR.LOG").find("RUX.EXE            Error  =  " + std::to_string(c.error)), 0u);
    // The error ends the program before the exited line.
    EXPECT_EQ(UserLog().size(), 2u);
  }
}

}  // namespace
}  // namespace rux_test
