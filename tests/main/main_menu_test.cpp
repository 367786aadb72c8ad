// The main menu: its table, every dispatch row, the clicks and the level
// gates.
#include "tests/main/rux_scenario.h"

namespace rux_test {
namespace {

// Row 0 packs the item counts of the eight titles, two digits each, and every later row holds a
// caption followed by its items. For title 2 the digits at offset 2 are "08", so its row must have
// 9 entries. Equal item widths within a title are checked against the first item.
TEST(MainMenuTable, CountsCaptionsAndEqualWidthItems) {
  ui::MenuTable t = rux::MainMenuTable();
  ASSERT_EQ(t.size(), 9u);
  EXPECT_EQ(t[0][0], "0308050907020103");
  const char* captions[] = {" DATABASES ", " EQUIPMENT ", " VALVE ", " UTILITIES ",
                            " AUXILLARY ", " HELP ",      " MAIL ",  " FILES "};
  for (int title = 1; title <= 8; ++title) {
    SCOPED_TRACE(title);
    EXPECT_EQ(t[title][0], captions[title - 1]);
    int count = std::stoi(t[0][0].substr(2 * (title - 1), 2));
    // This stops the test at a short row, because the loop below indexes up to count.
    ASSERT_EQ(static_cast<int>(t[title].size()), count + 1);
    for (int item = 2; item <= count; ++item)
      EXPECT_EQ(t[title][item].size(), t[title][1].size()) << t[title][item];
  }
  EXPECT_EQ(t[2][3], " Uscheduled Tasks     ");
  EXPECT_EQ(t[4][2], " Inventory Transactions (Recieved) ");
  EXPECT_EQ(t[8][2], " Drop To DOS       ");
}

// Most tests here call MainMenu directly with a made-up session, so their scripts start inside the
// menu and need no F1, title key or login. The menu answers by returning, by running a command or
// by throwing, and the tests tell these apart through the recorded commands, clicks and log. The
// test of the redrawn main screen goes through Run instead.
class MainMenuTest : public RuxScenario {
 protected:
  void SetUp() override { Install(); }
};

TEST_F(MainMenuTest, PromptAndBarWhileTheMenuRuns) {
  rux::RuxState s = Session(4);
  std::string prompt, bar;
  // The texts are copied while the menu waits for a key, since they belong to the running menu and
  // not to what is left after it.
  Then([&] {
    prompt = console.text(12, 10, 59);
    bar = console.rowText(1);
  });
  Key(kEsc);
  rux::MainMenu(s);
  EXPECT_EQ(prompt, "Use the arrow keys to highlight and press <ENTER> to select");
  // Two captions of 11 columns with one blank between them make 23.
  EXPECT_EQ(bar.substr(0, 23), " DATABASES   EQUIPMENT ");
}

// Rows that start another program, and rows that do nothing at all.
TEST_F(MainMenuTest, EveryChildProgramRowAndEveryRowWithoutAction) {
  struct Row {
    int title, item;
    const char* command;  // nullptr: no action, no click
  };
  // These are 30 of the table's 38 rows. The other eight open a screen or end the program and have
  // tests of their own below. The number after TASKS, OFFPLAN and WORK tells the caller: 1 from
  // EQUIPMENT, 2 from VALVE.
  const Row rows[] = {
      {1, 3, "PARTS"},   {2, 1, "EQUIP"}, {2, 2, "TASKS 1"}, {2, 3, "OFFPLAN 1"},
      {2, 4, "WORK 1"},  {2, 5, nullptr}, {2, 6, nullptr},   {2, 7, nullptr},
      {2, 8, nullptr},   {3, 1, "VALVE"}, {3, 2, "TASKS 2"}, {3, 3, "OFFPLAN 2"},
      {3, 4, "WORK 2"},  {3, 5, nullptr}, {4, 1, "TRANS 1"}, {4, 2, "TRANS 2"},
      {4, 3, "TRANS 3"}, {4, 8, nullptr}, {4, 9, nullptr},   {5, 1, nullptr},
      {5, 2, nullptr},   {5, 3, nullptr}, {5, 4, nullptr},   {5, 5, nullptr},
      {5, 6, nullptr},   {5, 7, nullptr}, {6, 1, "HELP"},    {7, 1, nullptr},
      {8, 2, "<shell>"}, {8, 3, "BACK"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.title) + "," + std::to_string(r.item));
    // Commands and sounds pile up over the rows, so they are emptied before each one.
    commands.commands.clear();
    speaker.events.clear();
    // For row 2,3 this queues one Right, Enter, two Downs and Enter.
    MenuKeys(r.title, r.item);
    rux::RuxState s = Session(4);
    rux::MainMenu(s);
    // An empty script shows that the menu took exactly these keys and returned without asking for
    // more.
    EXPECT_TRUE(console.script.empty());
    EXPECT_EQ(commands.commands,
              r.command ? std::vector<std::string>{r.command} : std::vector<std::string>{});
    EXPECT_EQ(Clicks(), r.command ? 1 : 0);
  }
  EXPECT_TRUE(UserLog().empty());
}

TEST_F(MainMenuTest, EscapeClicksAndDoesNothingElse) {
  for (bool listOpen : {false, true}) {
    speaker.events.clear();
    // Enter opens the list under the first title. One ESC must leave the whole menu from there
    // too, not just close the list.
    if (listOpen) Key(kEnter);
    Key(kEsc);
    rux::RuxState s = Session(4);
    rux::MainMenu(s);
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(commands.commands.empty());
  }
}

TEST_F(MainMenuTest, DropToDosHandsTheScreenOverInYellowOnBlack) {
  MenuKeys(8, 2);
  rux::RuxState s = Session(4);
  rux::MainMenu(s);
  EXPECT_EQ(commands.shells, 1);
  EXPECT_TRUE(console.contains("Type <EXIT> To Return To Program"));
  // 14 is yellow on black, and it is still in place when the menu returns.
  EXPECT_EQ(console.attr(1, 1), 14);
}

TEST_F(MainMenuTest, FilesExitRunsTheExitSequence) {
  MenuKeys(8, 1);
  rux::RuxState s = Session(4);
  // The exit leaves the menu by an exception, so it does not come back to the caller.
  EXPECT_THROW(rux::MainMenu(s), rux::ProgramEnded);
  // The session has no user name, so the line starts with the blank that would follow it.
  EXPECT_EQ(UserLog().back().find(" Exited System At "), 0u);
}

TEST_F(MainMenuTest, WarrantyScreenWaitsForAKey) {
  MenuKeys(6, 2);
  std::string title, hint;
  Then([&] {
    title = console.rowText(3);
    hint = console.text(22, 28, 23);
  });
  Key("x");
  // Level 0 is enough: this row has no gate.
  rux::RuxState s = Session(0);
  rux::MainMenu(s);
  EXPECT_NE(title.find("Warranty / Liability"), std::string::npos);
  EXPECT_EQ(hint, "Hit Any Key To Continue");
  EXPECT_TRUE(console.script.empty());
  EXPECT_EQ(Clicks(), 2);  // the choice and the key
}

// The gates: the click is heard, then nothing happens below the level.
// Opened screens are told apart by the line each one logs.
TEST_F(MainMenuTest, LevelGatesOfSetupClearancesAndShell) {
  struct Gate {
    int title, item, level;
    const char* opened;  // log line prefix, or "<shell>"
  };
  const Gate gates[] = {
      {4, 4, 3, "  Jump To Color Setup Menu At "},
      {4, 5, 3, "  Jump To Path Setup Menu at "},
      {4, 6, 3, "  Jump To Program Setup Menu At "},
      {4, 7, 4, "  Jump To Security Menu At "},
      {8, 2, 4, "<shell>"},
  };
  for (const Gate& g : gates) {
    // Each gate is tried one level below and exactly at its limit, for example 2 and 3 for the
    // color setup.
    for (int level : {g.level - 1, g.level}) {
      SCOPED_TRACE(std::to_string(g.title) + "," + std::to_string(g.item) + " level " +
                   std::to_string(level));
      plat::RemoveFileIfExists("USER.LOG");
      commands.commands.clear();
      speaker.events.clear();
      MenuKeys(g.title, g.item);
      bool allowed = level >= g.level;
      // A screen that opened is left with F10, which ends everything.
      if (allowed && std::string(g.opened) != "<shell>") Key(kF10);
      // With the trap on, F10 in an opened screen throws F10Pressed out of MainMenu. A refused row
      // returns normally, so both ways out are accepted here and the outcome is judged afterwards.
      plat::EnableF10Trap(true);
      rux::RuxState s = Session(level);
      try {
        rux::MainMenu(s);
      } catch (const plat::F10Pressed&) {
      }
      plat::EnableF10Trap(false);
      // The shell is known by its command and the other screens by the first log line. The log is
      // tested for being empty before its first line is read.
      bool opened = std::string(g.opened) == "<shell>"
                        ? !commands.commands.empty()
                        : !UserLog().empty() && UserLog()[0].find(g.opened) == 0;
      EXPECT_EQ(opened, allowed);
      if (!allowed) {
        EXPECT_EQ(Clicks(), 1);
        EXPECT_TRUE(UserLog().empty());
        EXPECT_TRUE(commands.commands.empty());
      }
    }
  }
}

TEST_F(MainMenuTest, RefusedGateRedrawsTheMainScreen) {
  Installation inst;
  inst.security = "Y";
  Install(inst);
  WriteUsers({{"CLERK", "", "50"}});  // level 2
  Key("x");
  Keys("clerk");
  Key(kEnter);
  // Row 4,4 needs level 3, one more than the clerk has.
  Choose(4, 4);
  bool mainScreen = false;
  // The prompt must be back before ESC is pressed, which then quits from the main screen.
  Then([&] { mainScreen = console.contains("Press F1 for Menu - Press ESC to Quit"); });
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(mainScreen);
  for (const std::string& line : UserLog()) EXPECT_EQ(line.find("Jump To"), std::string::npos);
}

// The company editor rows open the editor of the right list.
TEST_F(MainMenuTest, CompanyRowsOpenTheirList) {
  struct Row {
    int item;
    const char* screenTitle;
  };
  for (const Row& r : {Row{1, "MANUFACTURER LISTINGS"}, Row{2, "VENDOR LISTINGS"}}) {
    SCOPED_TRACE(r.screenTitle);
    MenuKeys(1, r.item);
    bool shown = false;
    Then([&] { shown = console.contains(r.screenTitle); });
    // F10 is the way out of the editor, and its exception passes through MainMenu. The title is
    // therefore noted by the action before it.
    Key(kF10);
    plat::EnableF10Trap(true);
    rux::RuxState s = Session(4);
    EXPECT_THROW(rux::MainMenu(s), plat::F10Pressed);
    // The trap is a global switch, so it is turned off again before the next pass.
    plat::EnableF10Trap(false);
    EXPECT_TRUE(shown);
  }
}

}  // namespace
}  // namespace rux_test
