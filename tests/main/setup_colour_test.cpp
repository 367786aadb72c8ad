// The colour configuration screen: the chart and items in their colours,
// typed colours taking effect at the next redraw, saving, level gate.
#include "tests/main/setup_fixture.h"

namespace setup_test {
namespace {

class ColourScreen : public SetupScenario {
 protected:
  // The installed colours: window background 1, highlight 15, text 14,
  // background 4.
  void SetUp() override { Install(); }
};

TEST_F(ColourScreen, ShowsTheChartAndTheItemsInTheirOwnColours) {
  rux::RuxState s = Session(4);
  Then([&] {
    EXPECT_EQ(console.text(3, 28, 24), "Color Configuration Menu");
    EXPECT_EQ(console.text(8, 3, 9), "0 = Black");
    EXPECT_EQ(console.attr(8, 3), 15);  // white on black, not black on blue
    EXPECT_EQ(console.text(20, 3, 14), "12 = Light Red");
    EXPECT_EQ(console.attr(20, 3), 1 * 16 + 12);
    EXPECT_EQ(console.attr(23, 3), 1 * 16 + 15);
    // Background is shown in red, Window Background in the Text colour.
    EXPECT_EQ(console.text(8, 40, 24), "[1] Background        = ");
    EXPECT_EQ(console.attr(8, 40), 1 * 16 + 4);
    EXPECT_EQ(console.attr(9, 40), 1 * 16 + 14);
    EXPECT_EQ(console.text(9, 41, 1), "2");
    EXPECT_EQ(console.attr(9, 41), 4 * 16 + 15);
    EXPECT_EQ(console.text(8, 65, 1), "4");
    EXPECT_EQ(console.text(9, 65, 1), "1");
    EXPECT_EQ(console.attr(8, 65), 1 * 16 + 14);
    EXPECT_EQ(console.text(21, 40, 8), "[S] Save");
    EXPECT_EQ(console.text(22, 40, 23), "[ESC] Quit To Main Menu");
  });
  Key(kEsc);
  rux::ColourSetup(s);
  EXPECT_EQ(UserLog().back(), "  Jump To Color Setup Menu At 08:00:00");
}

struct ColourCase {
  const char* name;
  std::string typed;
  std::string stored;  // "15" (the installed highlight) when refused
  int highlight;
  bool refused;
};
void PrintTo(const ColourCase& c, std::ostream* os) {
  *os << c.name;
}

class ColourTyped : public SetupScenario, public ::testing::WithParamInterface<ColourCase> {
 protected:
  void SetUp() override { Install(); }
};

// Item 3 is the Highlight colour: the item numbers and key names show it.
TEST_P(ColourTyped, ANumberFrom0To15IsTheColourAnythingElseKeepsTheOld) {
  const ColourCase& c = GetParam();
  SetEntries({{36, "kept unless written"}});
  rux::RuxState s = Session(2);
  Key("3");
  TypeLine(c.typed);
  Then([&] {
    EXPECT_EQ(console.attr(8, 41), 4 * 16 + c.highlight);
    EXPECT_EQ(console.attr(21, 41), 4 * 16 + c.highlight);
    EXPECT_EQ(console.text(10, 65, 3), common::Fit(c.stored, 3));
    EXPECT_EQ(console.contains("Color Must Be A Number 0 To 15"), c.refused);
  });
  Key("x");  // any key: the message goes with the redraw
  Then([&] { EXPECT_FALSE(console.contains("Color Must Be A Number 0 To 15")); });
  Key(kEsc);
  rux::ColourSetup(s);
  EXPECT_EQ(s.cfg[common::kColHighlight], c.stored);
  EXPECT_EQ(s.cfg.attrs.highlight, 4 * 16 + c.highlight);
  const std::vector<std::string> saved = ConfigLines();
  EXPECT_EQ(saved.size(), c.refused ? 36u : 35u);
  EXPECT_EQ(saved[26], c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Typed, ColourTyped,
    ::testing::Values(
        ColourCase{"Twelve", "12", "12", 12, false}, ColourCase{"Zero", "0", "0", 0, false},
        ColourCase{"BlanksAround", " 7", "7", 7, false}, ColourCase{"Letter", "x", "15", 15, true},
        ColourCase{"Sixteen", "16", "15", 15, true}, ColourCase{"Negative", "-1", "15", 15, true},
        // Only two characters are taken: "3a".
        ColourCase{"DigitAndLetters", "3abc", "15", 15, true},
        // 900 digits: "99", and nothing runs past the window.
        ColourCase{"NineHundredDigits", std::string(900, '9'), "15", 15, true}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

TEST_F(ColourScreen, TypingStopsAtTheFieldsWidthInsideTheWindow) {
  rux::RuxState s = Session(4);
  Key("5");
  Keys(std::string(36, 'w'));
  Then([&] {
    EXPECT_EQ(console.text(12, 65, 2), "ww");
    EXPECT_EQ(console.ch(12, 67), ' ');
    EXPECT_EQ(console.ch(12, 68), 0xBA);  // the window's right border
    EXPECT_EQ(console.cursorCol, 67);
  });
  Key(kEnter);
  Key(kEsc);
  rux::ColourSetup(s);
  EXPECT_EQ(s.cfg[common::kColWarning], "15");
}

TEST_F(ColourScreen, ItemOneIsTheBackgroundEntry) {
  rux::RuxState s = Session(4);
  Key("1");
  TypeLine("2");
  Then([&] { EXPECT_EQ(console.attr(1, 1) / 16, 2); });
  Key(kEsc);
  rux::ColourSetup(s);
  EXPECT_EQ(ConfigLines()[32], "2");
  EXPECT_EQ(s.cfg.colours.background, 2);
}

TEST_F(ColourScreen, EmptyLineChangesNothingAndEscLeavesTheFileAlone) {
  SetEntries({{36, "kept"}});
  const std::string before = ReadFile("MASTER.CFG");
  rux::RuxState s = Session(4);
  Key("5");
  Key(kEnter);
  Key(kEsc);
  rux::ColourSetup(s);
  EXPECT_EQ(ReadFile("MASTER.CFG"), before);
}

TEST_F(ColourScreen, SaveClearsTheChangedFlag) {
  rux::RuxState s = Session(4);
  Key("8");
  TypeLine("7");
  Key("s");
  // Whatever happens to the file after the save, ESC does not write it again.
  Then([&] {
    EXPECT_EQ(ConfigLines()[31], "7");
    SetEntries({{36, "after save"}});
  });
  Key(kEsc);
  rux::ColourSetup(s);
  EXPECT_EQ(ConfigLines().size(), 36u);
}

TEST_F(ColourScreen, BelowLevelTwoTheDigitsOnlyRedraw) {
  const std::string before = ReadFile("MASTER.CFG");
  rux::RuxState s = Session(1);
  Key("3");
  // Were "3" accepted, its line input would take these keys and run out
  // of script.
  Keys("9");
  Then([&] { EXPECT_EQ(console.text(10, 65, 2), "15"); });
  Key(kEsc);
  rux::ColourSetup(s);
  EXPECT_EQ(s.cfg[common::kColHighlight], "15");
  EXPECT_EQ(ReadFile("MASTER.CFG"), before);
}

}  // namespace
}  // namespace setup_test
