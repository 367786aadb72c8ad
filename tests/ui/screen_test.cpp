// Screen primitives and the ordinary print path on the memory console.
#include "ui/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/errors.h"
#include "tests/support/harness.h"

namespace {

using testing_support::ScenarioTest;

// Drives the screen functions against a console held in memory and checks the cells, cursor and
// returned text they leave behind. Rows run 1 to 25 and columns 1 to 80, while console.cells is a
// flat array of two bytes per cell. The direct writers (PrintAt, SaveScreen, RestoreScreen) take
// positions or whole images, whereas SetColours, Locate, ClearScreen and ConsolePrint share a
// current colour and cursor, so the order of those calls matters. LineInput reads from a key
// script that must be queued before the call.
class ScreenTest : public ScenarioTest {
 protected:
  // Every cell gets a character and attribute of its own, so a write to
  // the wrong cell or a lost cell shows.
  void FillPattern() {
    // The periods 26 and 251 share no factor, so a character and attribute pair would first repeat
    // after 26 * 251 = 6526 cells, far more than the screen's 2000.
    for (int i = 0; i < plat::kCells; ++i) {
      console.cells[2 * i] = static_cast<std::uint8_t>('A' + i % 26);
      console.cells[2 * i + 1] = static_cast<std::uint8_t>(i % 251);
    }
  }
};

TEST_F(ScreenTest, PrintAtWritesCharactersAndAttribute) {
  ui::PrintAt("Hi\r", 3, 10, 30);
  EXPECT_EQ(console.text(3, 10, 3), "Hi\r");  // a carriage return is just a glyph
  for (int c = 10; c <= 12; ++c) EXPECT_EQ(console.attr(3, c), 30);
  EXPECT_EQ(console.ch(3, 13), 0);
  // PrintAt works on cells alone: the cursor stays on row 1 where it started, unlike with
  // ConsolePrint.
  EXPECT_EQ(console.cursorRow, 1);
  EXPECT_FALSE(console.cursorVisible);
}

TEST_F(ScreenTest, PrintAtEmptyTextChangesNothing) {
  FillPattern();
  const plat::ScreenImage before = console.cells;
  // Comparing the whole image also catches an attribute written at 5,5 without a character.
  ui::PrintAt("", 5, 5, 7);
  EXPECT_EQ(console.cells, before);
}

TEST_F(ScreenTest, PrintAtRunsOnIntoTheNextRow) {
  // Columns 78 to 80 take ABC; the text continues in cell order, so D and E land in columns 1 and
  // 2 of row 2.
  ui::PrintAt("ABCDE", 1, 78, 7);
  EXPECT_EQ(console.text(1, 78, 3), "ABC");
  EXPECT_EQ(console.text(2, 1, 2), "DE");
  EXPECT_EQ(console.ch(2, 3), 0);
}

TEST_F(ScreenTest, PrintAtStopsAtTheLastCell) {
  FillPattern();
  const plat::ScreenImage before = console.cells;
  // Row 25, column 79 is cell 24 * 80 + 78 = 1998, so A and B fill cells 1998 and 1999 and the
  // other three letters are dropped.
  ui::PrintAt("ABCDE", 25, 79, 9);
  EXPECT_EQ(console.text(25, 79, 2), "AB");
  EXPECT_EQ(console.attr(25, 80), 9);
  // Nothing else moved, in particular nothing wrapped to the top.
  for (int i = 0; i < 2 * plat::kCells - 4; ++i) ASSERT_EQ(console.cells[i], before[i]) << i;
  EXPECT_EQ(console.cursorRow, 1);  // nothing written past the buffer either
  EXPECT_EQ(console.cursorCol, 1);
}

TEST_F(ScreenTest, PrintAtOffTheScreenWritesNothing) {
  FillPattern();
  const plat::ScreenImage before = console.cells;
  // Row and column must each be in range. A check on the flat index alone would accept 1,81 as
  // cell 80, which is row 2, column 1, and 5,-1 as cell 318 in row 4.
  const struct { int row, col; } starts[] = {{0, 1}, {26, 1}, {1, 0}, {1, 81}, {-3, 5}, {5, -1}};
  for (const auto& s : starts) {
    ui::PrintAt("XYZ", s.row, s.col, 7);
    EXPECT_EQ(console.cells, before) << s.row << "," << s.col;
  }
}

TEST_F(ScreenTest, AttributeUsesOnlyTheLowByte) {
  const struct {
    int attr, expected;
  } cases[] = {
      {30, 30},            // Yellow on Blue
      {4 + 16 * 12, 196},  // background 12: blink bit and Red background
      {256 + 7, 7},
  };
  for (const auto& c : cases) {
    ui::PrintAt("x", 1, 1, c.attr);
    EXPECT_EQ(ui::CellAttr(1, 1), c.expected) << c.attr;
  }
  // The cell still holds the last case, 263, cut to its low byte 7.
  EXPECT_EQ(ui::CellAttr(1, 1) & 15, 7);
  // 196 is 0xC4: the low four bits give 4, bits 4 to 6 give 4, and bit 7 is the blink bit.
  ui::PrintAt("x", 1, 1, 4 + 16 * 12);
  EXPECT_EQ(ui::CellAttr(1, 1) & 15, 4);        // red text
  EXPECT_EQ((ui::CellAttr(1, 1) >> 4) & 7, 4);  // on red
  EXPECT_EQ(ui::CellAttr(1, 1) & 128, 128);     // blinking
}

TEST_F(ScreenTest, SaveDrawRestoreGivesBackEveryCell) {
  FillPattern();
  const plat::ScreenImage before = console.cells;
  plat::ScreenImage image{};
  ui::SaveScreen(image);
  EXPECT_EQ(image, before);
  // 300 characters from row 10 cover rows 10 to 12 and 60 columns of row 13, so the restore has
  // several rows to put back.
  ui::PrintAt(std::string(300, '#'), 10, 1, 0x4F);
  console.cursorRow = 7;
  ui::RestoreScreen(image);
  EXPECT_EQ(console.cells, before);
  EXPECT_EQ(console.cursorRow, 7);  // the cursor is not touched
}

TEST_F(ScreenTest, ImageLayoutIsCharacterThenAttributeRowMajor) {
  ui::PrintAt("Q", 2, 3, 0x1E);
  plat::ScreenImage image{};
  ui::SaveScreen(image);
  // Row 2, column 3 is cell 80 + 2 = 82, so its character is byte 164 of the image and its
  // attribute byte 165.
  const int index = (2 - 1) * 80 + (3 - 1);
  EXPECT_EQ(image[2 * index], 'Q');
  EXPECT_EQ(image[2 * index + 1], 0x1E);
}

TEST_F(ScreenTest, CellReadsOffTheScreenAreRuntimeError5) {
  ui::PrintAt("Z", 25, 80, 0x70);
  EXPECT_EQ(ui::CellChar(25, 80), 'Z');
  EXPECT_EQ(ui::CellAttr(25, 80), 0x70);
  // Byte values above 127 must come back as 255; a sign-extended read would give -1.
  ui::PrintAt("\xFF", 1, 1, 0xFF);
  EXPECT_EQ(ui::CellChar(1, 1), 255);
  EXPECT_EQ(ui::CellAttr(1, 1), 255);
  const struct { int row, col; } bad[] = {{0, 1}, {26, 1}, {1, 0}, {1, 81}};
  for (const auto& b : bad) {
    // Both readers must throw for a bad position, where PrintAt silently writes nothing.
    for (auto read : {ui::CellChar, ui::CellAttr}) {
      try {
        read(b.row, b.col);
        ADD_FAILURE() << "no error at " << b.row << "," << b.col;
      } catch (const plat::RuntimeError& e) {
        EXPECT_EQ(e.number, 5);
      }
    }
  }
}

TEST(CenterColumn, RoundsHalvesToEven) {
  const struct {
    int length, column;
  } cases[] = {{21, 30}, {22, 29}, {23, 28}, {0, 40}, {1, 40}, {3, 38}, {80, 0}, {79, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(ui::CenterColumn(std::string(c.length, 'x')), c.column) << c.length;
}

class ConsoleOutputTest : public ScreenTest {};

TEST_F(ConsoleOutputTest, ClearScreenUsesTheConsoleColours) {
  FillPattern();
  // The cursor starts away from the corner so that finding it at 1,1 afterwards shows that
  // ClearScreen moved it.
  console.cursorRow = 9;
  console.cursorCol = 9;
  ui::SetColours(14, 1);
  ui::ClearScreen();
  for (int i = 0; i < plat::kCells; ++i) {
    ASSERT_EQ(console.cells[2 * i], ' ');
    ASSERT_EQ(console.cells[2 * i + 1], 0x1E);
  }
  EXPECT_EQ(console.cursorRow, 1);
  EXPECT_EQ(console.cursorCol, 1);
}

// The attribute is the low four bits of the foreground plus 16 times the low three bits of the
// background, plus 128 when either number asks for blinking. Foreground 30 on 1 gives 14 + 16 +
// 128 = 0x9E, and 14 on 9 gives the same.
TEST_F(ConsoleOutputTest, ColourNumbersBecomeAttributes) {
  const struct {
    int fg, bg, attr;
  } cases[] = {
      {7, 0, 0x07},  {15, 4, 0x4F}, {0, 7, 0x70}, {16 + 14, 1, 0x9E},  // foreground 16-31 blinks
      {14, 9, 0x9E},  // background 8-15 sets the blink bit
  };
  for (const auto& c : cases) {
    ui::SetColours(c.fg, c.bg);
    EXPECT_EQ(ui::ConsoleAttribute(), c.attr) << c.fg << "," << c.bg;
  }
}

TEST_F(ConsoleOutputTest, PrintAdvancesTheCursorAndEndsTheLine) {
  ui::SetColours(15, 1);
  ui::Locate(4, 10);
  ui::ConsolePrint("abc");
  EXPECT_EQ(console.text(4, 10, 3), "abc");
  EXPECT_EQ(console.attr(4, 11), 0x1F);
  EXPECT_EQ(console.cursorCol, 13);
  // The second argument ends the line after the text, which takes the cursor to column 1 of the
  // next row.
  ui::ConsolePrint("de", true);
  EXPECT_EQ(console.text(4, 13, 2), "de");
  EXPECT_EQ(console.cursorRow, 5);
  EXPECT_EQ(console.cursorCol, 1);
}

TEST_F(ConsoleOutputTest, PrintWrapsAtColumn80WithoutAnExtraLine) {
  ui::Locate(2, 79);
  ui::ConsolePrint("xyz");
  EXPECT_EQ(console.text(2, 79, 2), "xy");
  EXPECT_EQ(console.ch(3, 1), 'z');
  EXPECT_EQ(console.cursorRow, 3);
  EXPECT_EQ(console.cursorCol, 2);
  // A line that exactly fills the row ends on the next row, not one below.
  ui::Locate(6, 1);
  // Filling column 80 and ending the line must together count as one move down, so row 6 leads to
  // row 7.
  ui::ConsolePrint(std::string(80, '='), true);
  EXPECT_EQ(console.cursorRow, 7);
  EXPECT_EQ(console.cursorCol, 1);
}

TEST_F(ConsoleOutputTest, PrintScrollsAtTheBottom) {
  FillPattern();
  const plat::ScreenImage before = console.cells;
  ui::SetColours(2, 0);
  ui::Locate(25, 1);
  ui::ConsolePrint("last", true);
  // Row 2 moved to row 1 ... the printed row 25 to row 24; row 25 blank.
  for (int r = 1; r <= 23; ++r)
    for (int c = 1; c <= 80; ++c) {
      // r is not reduced by one here, so the index points at old row r + 1, the one that should
      // have moved up into row r.
      const int from = 2 * (r * 80 + c - 1);
      ASSERT_EQ(console.ch(r, c), before[from]) << r << "," << c;
      ASSERT_EQ(console.attr(r, c), before[from + 1]);
    }
  EXPECT_EQ(console.text(24, 1, 4), "last");
  EXPECT_EQ(console.rowText(25), std::string(80, ' '));
  // The row that scrolls in takes the current colours, 2 on 0, not the attributes of the row it
  // replaces.
  EXPECT_EQ(console.attr(25, 1), 0x02);
  EXPECT_EQ(console.cursorRow, 25);
  EXPECT_EQ(console.cursorCol, 1);
}

TEST_F(ConsoleOutputTest, LocateOffTheScreenIsRuntimeError5) {
  ui::Locate(25, 80);
  try {
    ui::Locate(26, 1);
    ADD_FAILURE();
  } catch (const plat::RuntimeError& e) {
    EXPECT_EQ(e.number, 5);
  }
  // The rejected Locate must leave the cursor at the position of the last successful one.
  EXPECT_EQ(console.cursorRow, 25);
  EXPECT_EQ(console.cursorCol, 80);
}

class LineInputTest : public ScreenTest {};

TEST_F(LineInputTest, EchoesTypingAndBackspaceTakesCharactersBack) {
  ui::SetColours(15, 1);
  ui::Locate(18, 15);
  console.pushKeys("Joq");
  console.pushKey("\b");
  console.pushKeys("e");
  console.pushKey(plat::Extended(plat::kLeft));  // extended keys are ignored
  // The action runs when the keyboard is polled between the arrow key and Enter, so it sees the
  // line while input is still going on. Three characters from column 15 put the cursor at 18.
  console.pushAction([this] {
    EXPECT_TRUE(console.cursorVisible);
    EXPECT_EQ(console.text(18, 15, 3), "Joe");
    EXPECT_EQ(console.cursorCol, 18);
  });
  console.pushKey("\r");
  EXPECT_EQ(ui::LineInput(), "Joe");
  EXPECT_EQ(console.attr(18, 15), 0x1F);
  EXPECT_FALSE(console.cursorVisible);
  // Enter finishes the input without moving to a new line.
  EXPECT_EQ(console.cursorRow, 18);
  EXPECT_EQ(console.cursorCol, 18);
}

TEST_F(LineInputTest, MaskedEchoShowsStars) {
  ui::Locate(18, 43);
  console.pushKeys("pw1\r");
  EXPECT_EQ(ui::LineInput(true), "pw1");
  // The fourth cell is still the zero of the untouched console, so Enter echoes nothing. The zero
  // is appended as a char because a literal would end at it.
  EXPECT_EQ(console.text(18, 43, 4), std::string("***") + '\0');
}

TEST_F(LineInputTest, BackspaceOnAnEmptyLineAndEnterAtOnce) {
  ui::Locate(5, 5);
  // K sits directly left of the field, where a backspace that stepped too far would erase it.
  ui::PrintAt("K", 5, 4, 7);
  console.pushKey("\b");
  console.pushKey("\r");
  EXPECT_EQ(ui::LineInput(), "");
  EXPECT_EQ(console.ch(5, 4), 'K');  // nothing before the start was erased
  EXPECT_EQ(console.cursorCol, 5);
}

// A field takes no more than its width; the rest of the row is untouched.
TEST_F(LineInputTest, StopsAtTheFieldWidth) {
  ui::PrintAt("   |", 12, 65, 7);
  ui::Locate(12, 65);
  console.pushKeys(std::string(900, '7'));
  // Surplus sevens must be dropped, not stored unseen: the line is 77, the backspace leaves 7 and
  // the 5 makes 75. Had they been kept, this backspace would only remove a hidden one.
  console.pushKey("\b");
  console.pushKeys("5\r");
  EXPECT_EQ(ui::LineInput(false, 2), "75");
  EXPECT_EQ(console.text(12, 65, 4), "75 |");
  EXPECT_EQ(console.cursorCol, 67);
}

// Without a width the line may grow, but its echo never leaves the row:
// no wrap onto the next row, no scroll at the bottom.
TEST_F(LineInputTest, EchoEndsAtTheLastColumn) {
  // This text on the last row would be overwritten by a wrap and moved by a scroll.
  ui::PrintAt("below", 25, 1, 7);
  ui::Locate(24, 75);
  // Columns 75 to 80 show six of the eight characters; the other two are kept in the line while
  // the cursor waits in column 80.
  console.pushKeys(std::string(8, 'x'));
  console.pushAction([this] { EXPECT_EQ(console.cursorCol, 80); });
  // Three backspaces take the length from 8 to 5. The first two remove characters that had no cell
  // of their own, and the third blanks column 80.
  console.pushKey("\b");
  console.pushKey("\b");
  console.pushKey("\b");
  console.pushAction([this] {
    EXPECT_EQ(console.text(24, 75, 6), "***** ");
    EXPECT_EQ(console.cursorCol, 80);
  });
  console.pushKey("\b");
  console.pushKeys("\r");
  EXPECT_EQ(ui::LineInput(true, ui::kAnyLength).size(), 4u);
  EXPECT_EQ(console.text(24, 75, 6), "****  ");
  EXPECT_EQ(console.text(25, 1, 5), "below");
  EXPECT_EQ(console.cursorRow, 24);
}

}  // namespace
