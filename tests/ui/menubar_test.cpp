// The pull-down menu bar driven by key scripts.
#include "ui/menubar.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/keys.h"
#include "tests/support/harness.h"
#include "ui/screen.h"

namespace {

using testing_support::ScenarioTest;

constexpr int kBar = 30, kHot = 31, kList = 120, kItem = 112, kSel = 0x1E, kShadow = 2;

// Seven titles with 5, 6, 4, 3, 7, 2 and 2 items; every item of title t
// is "<t><i> item" padded to a width that differs per title.
ui::MenuTable ValveMenu() {
  ui::MenuTable menu(8);
  menu[0] = {"05060403070202"};
  const char* titles[] = {" TOOLS  ", " SORT   ", " SEARCH ", " PRINT  ",
                          " LOG    ", " HELP   ", " FILES  "};
  const int counts[] = {5, 6, 4, 3, 7, 2, 2};
  const int widths[] = {12, 14, 10, 16, 11, 9, 24};
  for (int t = 1; t <= 7; ++t) {
    menu[t].push_back(titles[t - 1]);
    for (int i = 1; i <= counts[t - 1]; ++i) {
      std::string item = " " + std::to_string(t) + std::to_string(i) + " item";
      item.resize(widths[t - 1], ' ');
      menu[t].push_back(item);
    }
  }
  return menu;
}

class MenuBarTest : public ScenarioTest {
 protected:
  MenuBarTest() {
    // The caller's screen below the bar: a pattern that must come back.
    for (int i = 0; i < plat::kCells; ++i) {
      console.cells[2 * i] = static_cast<std::uint8_t>('a' + i % 23);
      console.cells[2 * i + 1] = static_cast<std::uint8_t>(0x20 + i % 7);
    }
  }

  std::pair<int, int> Run(int gap = 1, int frame = 0, int hot = kHot) {
    int title = gap, item = frame;
    ui::MenuBar(menu, kBar, hot, kList, kItem, kSel, kShadow, title, item);
    return {title, item};
  }
  // Runs `check` at the next poll of the keyboard.
  template <class F>
  void At(F check) {
    console.pushAction(check);
  }
  void Keys(const std::vector<int>& scans) {
    for (int s : scans) console.pushKey(plat::Extended(s));
  }
  // The screen as the menu found it, with the plain bar on row 1.
  void CaptureEntryScreen() {
    At([this] { entryScreen = console.cells; });
  }

  ui::MenuTable menu = ValveMenu();
  plat::ScreenImage entryScreen{};
};

TEST_F(MenuBarTest, DrawsThePlainBarWithHotParts) {
  CaptureEntryScreen();
  console.pushKey("\x1b");
  const plat::ScreenImage below = console.cells;
  EXPECT_EQ(Run(), std::make_pair(0, 0));
  // Titles one blank apart: columns 1, 10, 19, ...
  std::string expected;
  for (int t = 1; t <= 7; ++t) expected += menu[t][0] + " ";
  expected.resize(80, ' ');
  EXPECT_EQ(console.rowText(1), expected);
  for (int c = 1; c <= 80; ++c) {
    const bool hot = (c - 1) % 9 < 2 && c < 63;
    EXPECT_EQ(console.attr(1, c), hot ? kHot : kBar) << c;
  }
  for (int i = 2 * 80; i < 2 * plat::kCells; ++i) ASSERT_EQ(console.cells[i], below[i]);
  EXPECT_EQ(console.cells, entryScreen);
}

TEST_F(MenuBarTest, EnterOpensTheListAndSecondEnterChoosesItem1) {
  CaptureEntryScreen();
  console.pushKey("\r");
  At([this] {
    // Title 1 in the item colour over its whole caption.
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(console.attr(1, c), kItem) << c;
    EXPECT_EQ(console.attr(1, 10), kHot);
    // Solid-block list: row 2, column 1, 5 items + 2 rows, width 12 + 4.
    EXPECT_EQ(console.text(2, 1, 16), char(219) + std::string(14, char(223)) + char(219));
    EXPECT_EQ(console.ch(3, 1), 219);
    EXPECT_EQ(console.ch(3, 16), 219);
    EXPECT_EQ(console.text(8, 1, 16), char(219) + std::string(14, char(220)) + char(219));
    EXPECT_EQ(console.attr(2, 1), kList);
    // Black shadow on the right and below.
    EXPECT_EQ(console.ch(3, 17), 177);
    EXPECT_EQ(console.attr(9, 18), 0);
    // Items at column 3; item 1 selected.
    EXPECT_EQ(console.text(3, 3, 12), menu[1][1]);
    EXPECT_EQ(console.attr(3, 3), kSel);
    for (int i = 2; i <= 5; ++i) {
      EXPECT_EQ(console.text(i + 2, 3, 12), menu[1][i]);
      EXPECT_EQ(console.attr(i + 2, 3), kItem);
    }
    EXPECT_EQ(console.ch(9, 3), 177);  // nothing below the fifth item but frame and shadow
  });
  console.pushKey("\r");
  EXPECT_EQ(Run(), std::make_pair(1, 1));
  EXPECT_EQ(console.cells, entryScreen);
}

TEST_F(MenuBarTest, EscapeCancelsFromBarAndFromList) {
  for (bool listOpen : {false, true}) {
    SCOPED_TRACE(listOpen);
    CaptureEntryScreen();
    Keys({plat::kRight});
    if (listOpen) console.pushKey("\r");
    Keys({plat::kDown});
    console.pushKey("\x1b");
    EXPECT_EQ(Run(), std::make_pair(0, 0));
    EXPECT_EQ(console.cells, entryScreen);
  }
}

TEST_F(MenuBarTest, MovesWrapAround) {
  const struct {
    const char* what;
    std::vector<int> scans;  // before Enter, Enter, moves in the list, Enter
    std::vector<int> inList;
    std::pair<int, int> result;
  } cases[] = {
      {"Left on title 1 goes to the last", {plat::kLeft}, {}, {7, 1}},
      {"Right on the last goes to the first", {plat::kLeft, plat::kRight}, {}, {1, 1}},
      {"Up on item 1 goes to the last", {}, {plat::kUp}, {1, 5}},
      {"Down past the last goes to the first",
       {},
       {plat::kDown, plat::kDown, plat::kDown, plat::kDown, plat::kDown, plat::kDown},
       {1, 2}},
      {"Down twice", {plat::kRight}, {plat::kDown, plat::kDown}, {2, 3}},
      {"Up and Down on the bar change nothing", {plat::kDown, plat::kUp, plat::kDown}, {}, {1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Keys(c.scans);
    console.pushKey("\r");
    Keys(c.inList);
    console.pushKey("\r");
    EXPECT_EQ(Run(), c.result);
  }
}

TEST_F(MenuBarTest, SelectionMovesBetweenItems) {
  console.pushKey("\r");
  Keys({plat::kDown});
  At([this] {
    EXPECT_EQ(console.attr(3, 3), kItem);
    EXPECT_EQ(console.attr(4, 3), kSel);
    EXPECT_EQ(console.attr(4, 14), kSel);
  });
  console.pushKey("\x1b");
  Run();
}

TEST_F(MenuBarTest, UpAndDownOnTheBarLeaveTheScreenAlone) {
  Keys({plat::kRight});
  plat::ScreenImage afterRight{};
  At([&] { afterRight = console.cells; });
  Keys({plat::kDown, plat::kUp});
  At([&] { EXPECT_EQ(console.cells, afterRight); });
  console.pushKey("\x1b");
  Run();
}

TEST_F(MenuBarTest, RightWithTheListOpenOpensTheNextList) {
  CaptureEntryScreen();
  console.pushKey("\r");
  Keys({plat::kDown, plat::kRight});
  At([this] {
    // Title 1 plain again, title 2 highlighted.
    EXPECT_EQ(console.attr(1, 1), kHot);
    EXPECT_EQ(console.attr(1, 3), kBar);
    EXPECT_EQ(console.attr(1, 10), kItem);
    // The old list is gone where the new one does not cover it.
    for (int r = 2; r <= 9; ++r)
      for (int c = 1; c <= 9; ++c) {
        const int i = 2 * ((r - 1) * 80 + c - 1);
        ASSERT_EQ(console.cells[i], entryScreen[i]) << r << "," << c;
        ASSERT_EQ(console.cells[i + 1], entryScreen[i + 1]);
      }
    // The new list at column 10, width 18, six items, item 1 selected.
    EXPECT_EQ(console.ch(2, 10), 219);
    EXPECT_EQ(console.ch(2, 26), 223);
    EXPECT_EQ(console.ch(2, 27), 219);
    EXPECT_EQ(console.ch(2, 28), entryScreen[2 * (80 + 27)]);
    EXPECT_EQ(console.text(3, 12, 14), menu[2][1]);
    EXPECT_EQ(console.attr(3, 12), kSel);
    EXPECT_EQ(console.attr(4, 12), kItem);
    EXPECT_EQ(console.text(8, 12, 14), menu[2][6]);
  });
  console.pushKey("\r");
  EXPECT_EQ(Run(), std::make_pair(2, 1));
  EXPECT_EQ(console.cells, entryScreen);
}

TEST_F(MenuBarTest, LetterChoosesTitleWithoutOpeningItsList) {
  CaptureEntryScreen();
  console.pushKeys("s");
  At([this] {
    EXPECT_EQ(console.attr(1, 10), kItem);  // SORT highlighted
    EXPECT_EQ(console.attr(1, 1), kHot);
    const int i = 2 * (2 * 80 + 10);  // a cell where a list would be
    EXPECT_EQ(console.cells[i], entryScreen[i]);
  });
  console.pushKeys("P");  // PRINT, upper case works too
  console.pushKeys("z");  // no title: no change
  console.pushKeys("\r\r");
  EXPECT_EQ(Run(), std::make_pair(4, 1));
}

TEST_F(MenuBarTest, LetterWithTheListOpenSwitchesList) {
  console.pushKey("\r");
  Keys({plat::kDown});
  console.pushKeys("h");
  At([this] {
    EXPECT_EQ(console.attr(1, 46), kItem);  // HELP at column 46
    EXPECT_EQ(console.ch(2, 46), 219);
    EXPECT_EQ(console.ch(2, 47), 223);
    EXPECT_EQ(console.attr(3, 48), kSel);
  });
  console.pushKeys("\r");
  EXPECT_EQ(Run(), std::make_pair(6, 1));
}

TEST_F(MenuBarTest, FirstTitleInBarOrderWinsForALetter) {
  menu[5][0] = " SAVE   ";  // a second title starting with S
  Keys({plat::kLeft});      // from the last title the search still starts at the first
  console.pushKeys("s\r\r");
  EXPECT_EQ(Run(), std::make_pair(2, 1));
}

TEST_F(MenuBarTest, LettersIgnoredWhenHotEqualsBar) {
  console.pushKeys("s\r\r");
  EXPECT_EQ(Run(1, 0, kBar), std::make_pair(1, 1));
}

TEST_F(MenuBarTest, ListThatWouldPassColumn80EndsThere) {
  CaptureEntryScreen();
  Keys({plat::kLeft});  // FILES at column 55, items 24 wide: list width 28
  console.pushKey("\r");
  At([this] {
    EXPECT_EQ(console.ch(2, 53), 219);
    EXPECT_EQ(console.ch(2, 54), 223);
    EXPECT_EQ(console.ch(2, 80), 219);
    EXPECT_EQ(console.ch(3, 80), 219);
    EXPECT_EQ(console.text(3, 55, 24), menu[7][1]);
    EXPECT_EQ(console.ch(2, 52), entryScreen[2 * (80 + 51)]);
    EXPECT_EQ(console.ch(3, 1), entryScreen[2 * (2 * 80)]);  // nothing wrapped round
  });
  console.pushKey("\x1b");
  Run();
}

TEST_F(MenuBarTest, ListEndingExactlyInColumn80StaysUnderItsTitle) {
  for (int i = 1; i <= 2; ++i) menu[7][i].resize(22, ' ');  // width 26: columns 55-80
  Keys({plat::kLeft});
  console.pushKey("\r");
  At([this] {
    EXPECT_EQ(console.ch(2, 55), 219);
    EXPECT_EQ(console.ch(2, 80), 219);
    EXPECT_EQ(console.text(3, 57, 22), menu[7][1]);
  });
  console.pushKey("\x1b");
  Run();
}

TEST_F(MenuBarTest, GapZeroPutsTitlesSideBySide) {
  console.pushKeys("\x1b");
  Run(0);
  std::string expected;
  for (int t = 1; t <= 7; ++t) expected += menu[t][0];
  expected.resize(80, ' ');
  EXPECT_EQ(console.rowText(1), expected);
  EXPECT_EQ(console.attr(1, 9), kHot);
  EXPECT_EQ(console.attr(1, 10), kHot);
  EXPECT_EQ(console.attr(1, 11), kBar);
}

TEST_F(MenuBarTest, ItemArgumentChoosesTheListFrame) {
  console.pushKey("\r");
  At([this] {
    EXPECT_EQ(console.ch(2, 1), 213);
    EXPECT_EQ(console.ch(2, 2), 205);
    EXPECT_EQ(console.ch(2, 16), 184);
    EXPECT_EQ(console.ch(3, 1), 179);
    EXPECT_EQ(console.ch(8, 1), 212);
  });
  console.pushKey("\r");
  EXPECT_EQ(Run(1, 3), std::make_pair(1, 1));
}

TEST_F(MenuBarTest, HotPartFollowsTheLeadingBlanksOfTitle1) {
  for (int t = 1; t <= 7; ++t) menu[t][0] = " " + menu[t][0];  // two leading blanks
  console.pushKey("\x1b");
  Run();
  EXPECT_EQ(console.text(1, 1, 3), "  T");
  EXPECT_EQ(console.attr(1, 3), kHot);
  EXPECT_EQ(console.attr(1, 4), kBar);
  EXPECT_EQ(console.attr(1, 11), kHot);  // title 2 at column 1 + 9 + 1
}

}  // namespace
