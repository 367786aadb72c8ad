// The form's keys and menu: level gates, the field highlight, quick help,
// leaving the menu, the screen saver, SORT, INDEX and Drop To DOS.
#include <gtest/gtest.h>

#include "tests/valve/valve_fixture.h"

namespace valve_test {
namespace {

// An operation opened from the form: the keys that open it, a text it
// shows when it runs, the keys that close it again, and the lowest level
// it runs at.
struct Gate {
  const char* name;
  std::vector<plat::KeyString> open;
  const char* shows;
  std::vector<plat::KeyString> close;
  int lowestLevel;
};

struct GateCase {
  Gate gate;
  int level;
};

void PrintTo(const GateCase& c, std::ostream* os) {
  *os << c.gate.name << " at level " << c.level;
}

const std::vector<plat::KeyString> kAddAllBlank = {kEsc, kEsc, kEsc, kEsc, "x",  kEsc, "x", kEsc,
                                                   kEsc, kEsc, kEsc, kEsc, kEsc, kEsc, kEsc};

const Gate kGates[] = {
    {"CtrlA", {kCtrlA}, "Add Record to Database", kAddAllBlank, 3},
    {"CtrlC", {kCtrlC}, "Copy Record to Database", {kEnter}, 3},
    {"Del", {kDel}, "Should Record Be Deleted.", {"n"}, 4},
    {"CtrlN", {kCtrlN}, "Hit <ENTER> to Edit Field - Hit ESC to Save & Quit", {kEsc}, 2},
    {"ToolsAdd", {kF1, kEnter, kEnter}, "Add Record to Database", kAddAllBlank, 3},
    {"ToolsDelete", {kF1, kEnter, kDown, kDown, kEnter}, "Should Record Be Deleted.", {"n"}, 4},
    {"ToolsNotes",
     {kF1, kEnter, kDown, kDown, kDown, kEnter},
     "Hit <ENTER> to Edit Field - Hit ESC to Save & Quit",
     {kEsc},
     2},
    {"ToolsCopy",
     {kF1, kEnter, kDown, kDown, kDown, kDown, kEnter},
     "Copy Record to Database",
     {kEnter},
     3},
    {"QuickHelp", {kCtrlH}, "Short Help Menu", {"x"}, 0},
    {"FilesDropToDos",
     {kF1, kLeft, kEnter, kDown, kEnter},
     "",  // the shell's screen is gone once the shell has ended
     {},
     4},
};

std::vector<GateCase> GateCases() {
  std::vector<GateCase> cases;
  for (const Gate& g : kGates)
    for (int level = 0; level <= 4; ++level) cases.push_back({g, level});
  return cases;
}

class ValveGates : public ValveScenario, public ::testing::WithParamInterface<GateCase> {};

// A refused operation sounds its click and redraws the form.
TEST_P(ValveGates, RunOnlyFromTheirLevel) {
  const GateCase& c = GetParam();
  const bool runs = c.level >= c.gate.lowestLevel;
  Install({.security = "Y", .levelText = std::to_string(c.level)});
  WriteValves(Numbered(3));
  int clicksBefore = 0;
  Then([&] { clicksBefore = Clicks(); });
  Keys(c.gate.open);
  Then([&, runs] {
    if (*c.gate.shows) {
      EXPECT_EQ(console.contains(c.gate.shows), runs);
    }
    EXPECT_GT(Clicks(), clicksBefore);
  });
  if (runs) Keys(c.gate.close);
  const bool added = runs && c.gate.shows == std::string("Add Record to Database");
  Then([&, added] {
    EXPECT_TRUE(console.contains("Hit F1 for Menu  -  Hit <ESC> to Quit"));
    // An added valve becomes the current record: here one left blank.
    EXPECT_EQ(Shown(valve::kValveNumber), added ? "" : "V01");
  });
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(commands.shells, c.gate.name == std::string("FilesDropToDos") && runs ? 1 : 0);
  // Nothing was added, copied or deleted.
  EXPECT_EQ(Valves().size(), added ? 51u : 3u);
}

INSTANTIATE_TEST_SUITE_P(Levels, ValveGates, ::testing::ValuesIn(GateCases()),
                         [](const auto& info) {
                           return std::string(info.param.gate.name) + "AtLevel" +
                                  std::to_string(info.param.level);
                         });

struct SortCase {
  int item;
  int level;
  bool runs;
};
void PrintTo(const SortCase& c, std::ostream* os) {
  *os << "item " << c.item << " at level " << c.level;
}

class ValveSort : public ValveScenario, public ::testing::WithParamInterface<SortCase> {};

// The valve file is closed while RUXSORT runs and read again afterwards.
TEST_P(ValveSort, RunsRuxsortFromLevelTwo) {
  const SortCase& c = GetParam();
  Install({.security = "Y", .levelText = std::to_string(c.level)});
  WriteValves(Numbered(3));
  Keys({kPgDn, kPgDn});
  Key(kF1);
  Key(kRight);
  Key(kEnter);
  for (int i = 1; i < c.item; ++i) Key(kDown);
  Key(kEnter);
  Then([&] {
    EXPECT_EQ(Shown(valve::kValveNumber), c.runs ? "V01" : "V03");
    EXPECT_EQ(console.contains("Press ESC to Quit"), !c.runs);
  });
  Key(kEsc);
  Run();
  const std::vector<std::string> expected =
      c.runs ? std::vector<std::string>{"RUXSORT VALVE" + std::to_string(c.item)}
             : std::vector<std::string>{};
  EXPECT_EQ(commands.commands, expected);
}

INSTANTIATE_TEST_SUITE_P(Items, ValveSort,
                         ::testing::Values(SortCase{1, 2, true}, SortCase{5, 3, true},
                                           SortCase{6, 4, true}, SortCase{5, 1, false},
                                           SortCase{1, 0, false}),
                         [](const auto& info) {
                           return "Item" + std::to_string(info.param.item) + "AtLevel" +
                                  std::to_string(info.param.level);
                         });

// The sort stores its new count in entry 23; the program browses up to it.
// A stand-in sort that only stores a new valve count in entry 23.
struct CountingSort : plat::RecordingCommandRunner {
  plat::CommandResult run(const std::string& line) override {
    std::vector<std::string> cfg = plat::ReadTextLines("MASTER.CFG");
    cfg.at(22) = " 3";
    plat::WriteTextLines("MASTER.CFG", cfg);
    return RecordingCommandRunner::run(line);
  }
};

TEST_F(ValveScenario, SortTakesTheCapacityTheSortWrote) {
  CountingSort sort;
  plat::setCommandRunner(&sort);
  Install({.valveCapacity = "10"});
  WriteValves(Numbered(10));
  Choose(2, 1);
  Keys({kEnd});
  Then([this] { EXPECT_EQ(Shown(valve::kValveNumber), "V02"); });
  Key(kEsc);
  Run();
}

TEST_F(ValveScenario, HighlightWrapsBetweenTheFirstAndLastField) {
  Install();
  WriteValves(Numbered(1));
  const auto highlighted = [this](int field) {
    return console.attr(valve::FieldRow(field), valve::kValueColumn) == 4 * 16 + 15;
  };
  Then([&] { EXPECT_TRUE(highlighted(valve::kValveNumber)); });
  Key(kUp);
  Then([&] {
    EXPECT_TRUE(highlighted(valve::kValveInService));
    EXPECT_FALSE(highlighted(valve::kValveNumber));
  });
  Key(kDown);
  Then([&] { EXPECT_TRUE(highlighted(valve::kValveNumber)); });
  Keys({kDown, kDown});
  Then([&] { EXPECT_TRUE(highlighted(valve::kValveDesc2)); });
  Key(kEsc);
  Run();
}

TEST_F(ValveScenario, EscFromTheMenuRestoresTheFormAsItWas) {
  Install();
  WriteValves(Numbered(2));
  std::string before;
  Then([&] { before = console.screenText(); });
  Keys({kF1, kEsc});
  Then([&] { EXPECT_EQ(console.screenText(), before); });
  Key(kEsc);
  Run();
}

TEST_F(ValveScenario, QuickHelpListsTheKeysThenRestoresTheForm) {
  Install();
  WriteValves(Numbered(2));
  Key(kCtrlH);
  Then([this] {
    EXPECT_EQ(console.text(10, 18, 4), "PgUp");
    EXPECT_EQ(console.text(10, 29, 24), "Advance 1 to next Record");
    EXPECT_EQ(console.text(21, 18, 6), "Delete");
    EXPECT_EQ(console.text(21, 29, 18), "Delete this Record");
  });
  Key("x");
  Then([this] { EXPECT_FALSE(console.contains("Short Help Menu")); });
  Key(kEsc);
  Run();
}

// A value edited since the form was drawn is still shown after the help
// screen, not the one the form was drawn with.
TEST_F(ValveScenario, QuickHelpLeavesAnEditedValueOnTheForm) {
  Install();
  WriteValves(Numbered(2));
  EditField(valve::kValveDesc1, "EDITED NAME");
  Keys({kDown, kDown, kCtrlH, "x"});
  Then([this] { EXPECT_EQ(Shown(valve::kValveDesc1), "EDITED NAME"); });
  Keys({kEsc, "n"});
  Run();
}

TEST_F(ValveScenario, IdleFor121SecondsShowsTheScreenSaverThenTheSameRecord) {
  Install();
  WriteValves(Numbered(4));
  Keys({kPgDn, kDown});
  Then([this] { clock.advance(121); });
  Then([this] { EXPECT_TRUE(console.contains("HIT ANY KEY")); });
  Key("x");
  Then([this] {
    EXPECT_FALSE(console.contains("HIT ANY KEY"));
    EXPECT_EQ(Shown(valve::kValveNumber), "V02");
    EXPECT_EQ(console.attr(valve::FieldRow(valve::kValveDesc1), valve::kValueColumn), 4 * 16 + 15);
  });
  Key(kEsc);
  Run();
}

TEST_F(ValveScenario, IndexRunsTheHelpProgram) {
  Install();
  WriteValves(Numbered(1));
  Choose(6, 1);
  Key(kEsc);
  Run();
  EXPECT_EQ(commands.commands, std::vector<std::string>{"HELP"});
}

TEST_F(ValveScenario, QuitToMainMenuEndsTheProgram) {
  Install();
  WriteValves(Numbered(1));
  Choose(7, 1);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(UserLog().back().rfind("  EXIT Vavle Database At ", 0), 0u);
}

TEST_F(ValveScenario, F10EndsTheProgramFromTheMiddleOfAnOperation) {
  Install();
  WriteValves(Numbered(1));
  Keys({kCtrlA, kF10});
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(UserLog().back().rfind("  EXIT Vavle Database At ", 0), 0u);
}

}  // namespace
}  // namespace valve_test

namespace valve_test {
namespace {

// Enter edits a field only from level 3, as adding and copying do: a
// view-only user cannot change a valve.
class ValveEnterGate : public ValveScenario, public ::testing::WithParamInterface<int> {};

TEST_P(ValveEnterGate, EditsOnlyFromLevelThree) {
  const int level = GetParam();
  Install({.security = "Y", .levelText = std::to_string(level)});
  WriteValves(Numbered(3));
  EditField(valve::kValveDesc1, "CHANGED");
  Key(kEsc);
  if (level >= 3) Key("y");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(common::TrimRight(Valves().at(0).get(valve::kValveDesc1)) == "CHANGED", level >= 3);
}

INSTANTIATE_TEST_SUITE_P(Levels, ValveEnterGate, ::testing::Range(0, 5),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace valve_test
