/*
 * Checks what the shared screen helpers leave on a console held in memory: characters and colour
 * attributes cell by cell, and sounds as recorded speaker events. Time stands still unless a test
 * moves it. For the helpers that wait, a test first queues actions and keys, then makes the
 * blocking call, which works through the queue in order; the actions look at the screen or advance
 * the clock while the helper is still running. The queue must therefore be complete before the
 * call and lead to something that ends the wait.
 */
#include "common/screens.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/keys.h"
#include "tests/support/harness.h"
#include "ui/screen.h"

namespace {

using common::MasterConfig;

class ScreensTest : public testing_support::ScenarioTest {
 protected:
  ScreensTest() {
    clock.set(1995, 1, 5, 8 * 3600 + 5 * 60 + 9);  // 08:05:09
    common::ColoursFromEntries(cfg);               // the default colours
    common::ApplyColours(cfg);
  }
  MasterConfig cfg;
  // The background is bits 4 to 6 of the attribute; the mask drops bit 7, the blink bit. An
  // attribute of 79 gives 4.
  int background(int row, int col) const { return (console.attr(row, col) >> 4) & 7; }
};

TEST_F(ScreensTest, ClickAndErrorTuneGoToTheSpeaker) {
  common::KeyClick();
  common::PlayErrorTune();
  ASSERT_EQ(speaker.events.size(), 2u);
  // rfind from position 0 can only match at the start, so this is a prefix test and the further
  // digits of the duration stay open.
  EXPECT_EQ(speaker.events[0].rfind("tone 4000 0.1", 0), 0u) << speaker.events[0];
  EXPECT_EQ(speaker.events[1], "play o3 L8 E D+ E D+ E o2 B o3 D C L2 o2 A");
}

TEST_F(ScreensTest, HeaderCentresTheTitle) {
  // The start column is 40 less half the length, rounded down: 21 characters give 40 - 10 = 30, 22
  // give 29 and 17 give 32. The odd and even pair catches a change in the rounding.
  const std::pair<std::string, int> cases[] = {
      {std::string(21, 'T'), 30}, {std::string(22, 'T'), 29}, {"RUX Security Menu", 32}};
  for (const auto& [title, col] : cases) {
    common::ScreenHeader(title, cfg);
    EXPECT_EQ(console.text(3, col, static_cast<int>(title.size())), title);
    EXPECT_EQ(console.ch(3, col - 1), ' ') << title.size();
    EXPECT_EQ(console.attr(3, col), cfg.attrs.windowText);
  }
}

TEST_F(ScreensTest, HeaderClearsInTheBackgroundAndDrawsTheClockBox) {
  common::ScreenHeader("Valve Listings", cfg);
  EXPECT_EQ(background(25, 1), cfg.colours.background);
  EXPECT_EQ(background(12, 40), cfg.colours.background);
  EXPECT_EQ(console.ch(2, 20), 201);
  EXPECT_EQ(console.ch(4, 59), 188);
  EXPECT_NE(console.rowText(2).find("Brambleknot Software Sytems"), std::string::npos);
  // The header leaves the clock's cells blank but already coloured; it does not write the time
  // itself.
  for (int c = 71; c <= 77; ++c) {
    EXPECT_EQ(console.ch(2, c), ' ') << c;
    EXPECT_EQ(console.attr(2, c), cfg.attrs.windowText) << c;
  }
}

TEST_F(ScreensTest, MainScreenLayout) {
  common::DrawMainScreen(cfg);
  const int wt = cfg.attrs.windowText;
  EXPECT_EQ(background(1, 1), cfg.colours.background);
  EXPECT_EQ(console.ch(14, 15), 201);
  EXPECT_EQ(console.ch(23, 65), 188);
  EXPECT_NE(console.rowText(14).find("Brambleknot Software Systems"), std::string::npos);
  EXPECT_EQ(console.text(16, 46, 5), "Time:");
  EXPECT_EQ(console.text(16, 53, 5), "08:05");
  EXPECT_EQ(console.text(17, 46, 5), "Date:");
  EXPECT_EQ(console.text(17, 53, 10), "01-05-1995");
  EXPECT_EQ(console.text(20, 18, 45), std::string(45, '\xC4'));
  EXPECT_EQ(console.attr(20, 18), wt);
  EXPECT_EQ(console.text(21, 19, 9), "Kestrelon");
  EXPECT_EQ(console.attr(21, 19), cfg.attrs.highlight);
  EXPECT_EQ(console.text(22, 22, 14), "Version : 5.00");
  // Column 35 holds the last of the 14 characters that start at 22, so the highlight must reach
  // the end of the version number.
  EXPECT_EQ(console.attr(22, 35), cfg.attrs.highlight);
  // The owner lines start where they should and stay clear of the labels
  // and inside the frame.
  EXPECT_NE(console.ch(16, 20), ' ');
  EXPECT_NE(console.ch(17, 17), ' ');
  EXPECT_NE(console.ch(18, 20), ' ');
  EXPECT_NE(console.ch(19, 23), ' ');
  EXPECT_EQ(console.ch(16, 45), ' ');
  EXPECT_EQ(console.ch(17, 45), ' ');
  for (int r = 15; r <= 22; ++r) EXPECT_EQ(console.ch(r, 65), 186) << r;
  EXPECT_EQ(console.ch(18, 64), ' ');
  EXPECT_EQ(console.ch(19, 64), ' ');
}

TEST_F(ScreensTest, SecondsSinceWrapsAtMidnight) {
  clock.setSeconds(100);
  EXPECT_DOUBLE_EQ(common::SecondsSince(40), 60);
  clock.setSeconds(10);
  // From 86390 it is 10 seconds to midnight at 86400, and 10 more to the present time.
  EXPECT_DOUBLE_EQ(common::SecondsSince(86390), 20);
}

TEST_F(ScreensTest, WaitKeyShowsTheClockAndGivesUpWhenIdle) {
  console.pushAction([&] { clock.advance(60); });
  console.pushKey("a");
  EXPECT_EQ(common::WaitKeyWithClock(2, 72, 30, clock.seconds()), "a");
  EXPECT_EQ(console.text(2, 72, 5), "08:06");

  const double drawn = clock.seconds();
  // The idle limit is passed only above 120 seconds, so the wait survives this action and ends at
  // the next one, after 120.5.
  console.pushAction([&] { clock.advance(120); });  // exactly 120: not yet
  console.pushAction([&] { clock.advance(0.5); });
  console.pushKey("b");
  EXPECT_EQ(common::WaitKeyWithClock(2, 72, 30, drawn), "");
  // Giving up leaves the "b" unread in the queue; the last wait below returns that same key.
  EXPECT_EQ(console.script.size(), 1u);

  // Without an idle start the wait goes on for a key.
  console.pushAction([&] { clock.advance(500); });
  EXPECT_EQ(common::WaitKeyWithClock(2, 72, 30), "b");
}

TEST_F(ScreensTest, WaitKeyPassesF10ToTheTrap) {
  plat::EnableF10Trap(true);
  console.pushKey(plat::Extended(plat::kF10));
  // With the trap on, F10 leaves the wait as an exception, not as a returned key.
  EXPECT_THROW(common::WaitKeyWithClock(2, 72, 30), plat::F10Pressed);
}

// Where the saver's box stands: the cell holding its top-left corner.
std::pair<int, int> BoxCorner(const plat::MemoryConsole& con) {
  for (int r = 1; r <= plat::kRows; ++r)
    for (int c = 1; c <= plat::kCols; ++c)
      if (con.ch(r, c) == 201) return {r, c};
  // Rows and columns count from 1, so this pair can't be mistaken for a real position.
  return {0, 0};
}

TEST_F(ScreensTest, ScreenSaverBoxContent) {
  std::vector<std::string> rows;
  console.pushAction([&] {
    for (int r = 1; r <= 5; ++r) rows.push_back(console.text(r, 1, 36));
  });
  console.pushKey("x");
  common::ScreenSaver(cfg);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0],
            "\xC9" + std::string(11, '\xCD') + " 01-05-1995 " + std::string(11, '\xCD') + "\xBB");
  EXPECT_EQ(rows[1], "\xBA       Brambleknot Software       \xBA");
  EXPECT_EQ(rows[2], "\xBA            HIT ANY KEY           \xBA");
  EXPECT_EQ(rows[3].front(), '\xBA');
  EXPECT_EQ(rows[3].back(), '\xBA');
  EXPECT_EQ(rows[4],
            "\xC8" + std::string(12, '\xCD') + " 08:05:09 " + std::string(12, '\xCD') + "\xBC");
  // The key ends the saver with a click and is consumed.
  ASSERT_FALSE(speaker.events.empty());
  EXPECT_EQ(speaker.events.back().rfind("tone 4000", 0), 0u);
  EXPECT_TRUE(console.script.empty());
}

TEST_F(ScreensTest, ScreenSaverMovesEveryFiveSecondsAlongItsPath) {
  std::vector<std::pair<int, int>> seen;
  seen.push_back({0, 0});
  // Five seconds exactly do not move the box; a little more does.
  console.pushAction([&] {
    // Replaces the placeholder pushed above, so that entry 0 is the box's position before any
    // move.
    seen[0] = BoxCorner(console);
    clock.advance(5);
  });
  console.pushAction([&] {
    EXPECT_EQ(BoxCorner(console), seen[0]);
    clock.advance(0.25);
  });
  for (int i = 0; i < 40; ++i)
    console.pushAction([&] {
      seen.push_back(BoxCorner(console));
      // More than five seconds but less than ten, so each of these actions brings about one move,
      // seen by the next.
      clock.advance(5.5);
    });
  console.pushKey(" ");
  common::ScreenSaver(cfg);

  ASSERT_EQ(seen.size(), 41u);
  int row = 1, col = 1;
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i], std::make_pair(row, col)) << "move " << i;
    // Rows run from 1 to 18 and columns through the nine stops 1, 6 and so on to 41. Each wraps on
    // its own, so the path repeats after 18 moves.
    row = row + 1 >= 19 ? 1 : row + 1;
    col = col + 5 >= 46 ? 1 : col + 5;
  }
  // The turning points: row 18 then 1, column 41 then 1.
  EXPECT_EQ(seen[8], std::make_pair(9, 41));
  EXPECT_EQ(seen[9], std::make_pair(10, 1));
  EXPECT_EQ(seen[17], std::make_pair(18, 41));
  EXPECT_EQ(seen[18], std::make_pair(1, 1));
  EXPECT_EQ(seen[19], std::make_pair(2, 6));
}

TEST_F(ScreensTest, ScreenSaverBoxIsOnBlackInWindowText) {
  console.pushAction([&] {
    EXPECT_EQ(background(25, 80), 0);
    EXPECT_EQ(console.attr(1, 1), cfg.attrs.windowText);
    EXPECT_EQ(console.attr(5, 36), cfg.attrs.windowText);
  });
  console.pushKey("q");
  common::ScreenSaver(cfg);
}

}  // namespace
