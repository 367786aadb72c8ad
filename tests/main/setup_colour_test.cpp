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

TEST_F(ColourScreen, TypedColourIsStoredUnchangedAndUsedAtTheNextRedraw) {
  struct Case {
    std::string typed;
    int highlight;
  };
  for (const Case& c : {Case{"12", 12}, Case{"x", 0}, Case{"3abc", 3}}) {
    SCOPED_TRACE(c.typed);
    Install();
    rux::RuxState s = Session(2);
    Key("3");
    TypeLine(c.typed);
    Then([&] {
      // Highlighted texts: the item numbers and the key names.
      EXPECT_EQ(console.attr(8, 41), 4 * 16 + c.highlight);
      EXPECT_EQ(console.attr(21, 41), 4 * 16 + c.highlight);
      EXPECT_EQ(console.text(10, 65, int(c.typed.size())), c.typed);
    });
    Key(kEsc);
    rux::ColourSetup(s);
    EXPECT_EQ(s.cfg[common::kColHighlight], c.typed);
    EXPECT_EQ(s.cfg.attrs.highlight, 4 * 16 + c.highlight);
    std::vector<std::string> saved = ConfigLines();
    ASSERT_EQ(saved.size(), 35u);
    EXPECT_EQ(saved[26], c.typed);
  }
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
