// Window frames: frame characters, shadows, titles and the bounds check.
#include "ui/window.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keys.h"
#include "tests/support/harness.h"
#include "ui/screen.h"

namespace {

using testing_support::ScenarioTest;

// Draws windows with ui::DrawWindow over a uniform background in the memory console and checks
// frame, shadow and title cell by cell. Whole-screen tests fill the background, copy it as the
// expected image, edit that copy with SetCell, draw, and let ExpectScreen compare every cell, so
// stray writes show as well as missing ones. The copy has to be taken after Fill and before
// drawing. Other tests look at chosen cells only. Positions are 1-based, and a window covers row
// to row + height - 1 and col to col + width - 1.
constexpr int kStipple = 177;

class WindowTest : public ScenarioTest {
 protected:
  // A background of dots in one attribute; `attrAt` cells can differ.
  void Fill(int attr, char ch = '.') {
    for (int i = 0; i < plat::kCells; ++i) {
      console.cells[2 * i] = static_cast<std::uint8_t>(ch);
      console.cells[2 * i + 1] = static_cast<std::uint8_t>(attr);
    }
  }
  // Changes only the image passed in, never the console. Row 5, column 10 is cell 4 * 80 + 9 =
  // 329, so bytes 658 and 659 are set.
  void SetCell(plat::ScreenImage& img, int r, int c, int ch, int attr) {
    img[2 * ((r - 1) * 80 + c - 1)] = static_cast<std::uint8_t>(ch);
    img[2 * ((r - 1) * 80 + c - 1) + 1] = static_cast<std::uint8_t>(attr);
  }
  // Reports the first cell that differs, with its position.
  void ExpectScreen(const plat::ScreenImage& expected) {
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c) {
        const int i = 2 * ((r - 1) * 80 + c - 1);
        if (console.cells[i] != expected[i] || console.cells[i + 1] != expected[i + 1]) {
          // The casts to int make the bytes print as numbers instead of raw characters.
          ADD_FAILURE() << "cell " << r << "," << c << ": got " << int(console.cells[i]) << "/"
                        << int(console.cells[i + 1]) << ", want " << int(expected[i]) << "/"
                        << int(expected[i + 1]);
          // One misplaced window would differ in many cells, so the report ends at the first.
          return;
        }
      }
  }
};

// One side character serves left and right, but top and bottom are separate because style 5 uses
// 223 above and 220 below.
struct FrameCase {
  int style;
  int tl, tr, bl, br, top, side, bottom;
};

TEST_F(WindowTest, EveryFrameStyleDrawsItsCharacters) {
  const FrameCase cases[] = {
      {1, 218, 191, 192, 217, 196, 179, 196}, {2, 201, 187, 200, 188, 205, 186, 205},
      {3, 213, 184, 212, 190, 205, 179, 205}, {4, 214, 183, 211, 189, 196, 186, 196},
      {5, 219, 219, 219, 219, 223, 219, 220},
  };
  for (const FrameCase& f : cases) {
    SCOPED_TRACE(f.style);
    // Refilling for each style removes the previous window, so a cell the new style fails to draw
    // cannot pass on old content.
    Fill(0x07);
    plat::ScreenImage expected = console.cells;
    // Rows 5-8, columns 10-14.
    for (int r = 5; r <= 8; ++r)
      for (int c = 10; c <= 14; ++c) {
        // Cells inside the frame stay blank: the window clears what lay beneath it.
        int ch = ' ';
        if (r == 5)
          ch = c == 10 ? f.tl : c == 14 ? f.tr : f.top;
        else if (r == 8)
          ch = c == 10 ? f.bl : c == 14 ? f.br : f.bottom;
        else if (c == 10 || c == 14)
          ch = f.side;
        SetCell(expected, r, c, ch, 0x1E);
      }
    ui::DrawWindow(5, 10, 4, 5, 0x1E, f.style, 0, "", 0);
    ExpectScreen(expected);
  }
}

TEST_F(WindowTest, FramelessStylesFillWithBlanks) {
  // Frame styles outside 1 to 5 give no frame, and the edge cells become blanks in the window's
  // attribute too.
  for (int style : {0, 6, -1}) {
    SCOPED_TRACE(style);
    Fill(0x07);
    plat::ScreenImage expected = console.cells;
    for (int r = 3; r <= 4; ++r)
      for (int c = 1; c <= 80; ++c) SetCell(expected, r, c, ' ', 0x70);
    // Column 1 with width 80 ends exactly in column 80, the widest window that fits.
    ui::DrawWindow(3, 1, 2, 80, 0x70, style, 0, "", 0);
    ExpectScreen(expected);
  }
}

// The example window of the add-record form, cell by cell.
TEST_F(WindowTest, AddRecordMenuExample) {
  Fill(0x17);
  // A cursor away from the corner shows that DrawWindow neither uses nor moves it.
  console.cursorRow = 3;
  console.cursorCol = 4;
  plat::ScreenImage expected = console.cells;
  for (int r = 7; r <= 21; ++r)
    for (int c = 3; c <= 72; ++c) {
      // Later lines override earlier ones. A corner matches both the 205 and the 186 test, so the
      // corner characters have to be assigned last.
      int ch = ' ';
      if (r == 7 || r == 21) ch = 205;
      if (c == 3 || c == 72) ch = 186;
      if (r == 7 && c == 3) ch = 201;
      if (r == 7 && c == 72) ch = 187;
      if (r == 21 && c == 3) ch = 200;
      if (r == 21 && c == 72) ch = 188;
      SetCell(expected, r, c, ch, 0x4F);
    }
  // The side shadow lies one row lower than the window, rows 8 to 22, and its last row joins the
  // bottom shadow to form the corner.
  for (int r = 8; r <= 22; ++r)
    for (int c = 73; c <= 74; ++c) SetCell(expected, r, c, kStipple, 0);
  for (int c = 5; c <= 72; ++c) SetCell(expected, 22, c, kStipple, 0);
  const std::string label = std::string(1, char(181)) + " Add Record Menu " + char(198);
  // Fifteen letters, two blanks and two tees make 19. The label starts at 3 + (70 - 19) / 2 =
  // 28.5, which rounds to the even 28.
  ASSERT_EQ(label.size(), 19u);
  for (int k = 0; k < 19; ++k)
    SetCell(expected, 21, 28 + k, static_cast<unsigned char>(label[k]), 0x4F);

  ui::DrawWindow(7, 3, 15, 70, 0x4F, 2, 2, "Add Record Menu", 3);
  ExpectScreen(expected);
  EXPECT_EQ(console.cursorRow, 3);
  EXPECT_EQ(console.cursorCol, 4);
}

struct ShadowCase {
  int style;
  int sideCol;    // first of the two side columns
  int bottomCol;  // first bottom-shadow column
  bool stippled;  // 177 rather than the dimmed cell
  int attr;       // shadow attribute
};

// Window rows 5-8, columns 20-29 on dots in White on Cyan (0x3F).
TEST_F(WindowTest, ShadowStylesSideAndLook) {
  // Odd styles cast the shadow to the left, even ones to the right. Styles 1 and 2 are stippled in
  // black, 3 and 4 are stippled on the surrounding background (0x3F gives 0x30), and from 5 up the
  // covered character stays and its attribute becomes 8. Styles 7 and 12 show that higher numbers
  // still follow the odd and even rule.
  const ShadowCase cases[] = {
      {1, 18, 20, true, 0x00},  {2, 30, 22, true, 0x00},   {3, 18, 20, true, 0x30},
      {4, 30, 22, true, 0x30},  {5, 18, 20, false, 0x08},  {6, 30, 22, false, 0x08},
      {7, 18, 20, false, 0x08}, {12, 30, 22, false, 0x08},
  };
  for (const ShadowCase& s : cases) {
    SCOPED_TRACE(s.style);
    Fill(0x3F);
    plat::ScreenImage expected = console.cells;
    for (int r = 5; r <= 8; ++r)
      for (int c = 20; c <= 29; ++c) SetCell(expected, r, c, ' ', 0x1F);
    const int ch = s.stippled ? kStipple : '.';
    // The window ends on row 8, so row 9 of the side part is the corner beside the bottom shadow.
    for (int r = 6; r <= 9; ++r) {
      SetCell(expected, r, s.sideCol, ch, s.attr);
      SetCell(expected, r, s.sideCol + 1, ch, s.attr);
    }
    // The bottom part is two columns narrower than the window: 20 to 27 for a left shadow, 22 to
    // 29 for a right one.
    for (int c = s.bottomCol; c < s.bottomCol + 8; ++c) SetCell(expected, 9, c, ch, s.attr);
    ui::DrawWindow(5, 20, 4, 10, 0x1F, 0, s.style, "", 0);
    ExpectScreen(expected);
  }
}

TEST_F(WindowTest, NoShadowForZeroOrNegativeStyle) {
  // -2 is even, so choosing the side by parity alone, without first testing for a positive style,
  // would draw a shadow here.
  for (int style : {0, -2}) {
    Fill(0x3F);
    plat::ScreenImage expected = console.cells;
    for (int r = 5; r <= 8; ++r)
      for (int c = 20; c <= 29; ++c) SetCell(expected, r, c, ' ', 0x1F);
    ui::DrawWindow(5, 20, 4, 10, 0x1F, 0, style, "", 0);
    ExpectScreen(expected);
  }
}

TEST_F(WindowTest, StippledShadowTakesTheBackgroundBesideTheWindowWithoutBlink) {
  Fill(159);  // blinking White on Blue
  ui::DrawWindow(5, 20, 4, 10, 0x70, 2, 4, "", 0);
  EXPECT_EQ(console.ch(6, 30), kStipple);
  // 159 is 128 + 16 + 15. Dropping the blink bit and the foreground leaves 16, the blue
  // background.
  EXPECT_EQ(console.attr(6, 30), 16);
  EXPECT_EQ(console.attr(9, 22), 16);
}

struct SampleCase {
  const char* what;
  int style, row, col, height, width;
  int sampleRow, sampleCol;  // the one cell given a red background
  int shadowRow, shadowCol;  // a shadow cell to look at
};

// The sample is taken from one particular cell, before drawing.
TEST_F(WindowTest, StippledShadowSamplesItsCell) {
  // With room for the side part, the sample lies on the window's top row: column 20 - 1 = 19 for a
  // left shadow, 20 + 10 + 1 = 31 for a right one. Without it, the sample lies on the row below
  // the bottom shadow, 5 + 4 + 1 = 10, in the shadow's first column. The last case reads the
  // bottom part to show that it does not take a sample of its own.
  const SampleCase cases[] = {
      {"left, side possible", 3, 5, 20, 4, 10, 5, 19, 6, 18},
      {"right, side possible", 4, 5, 20, 4, 10, 5, 31, 6, 30},
      {"left, only bottom (column 2)", 3, 5, 2, 4, 10, 10, 2, 9, 2},
      {"right, only bottom (ends column 80)", 4, 5, 71, 4, 10, 10, 73, 9, 73},
      {"right, bottom part takes the same sample", 4, 5, 20, 4, 10, 5, 31, 9, 25},
  };
  for (const SampleCase& s : cases) {
    SCOPED_TRACE(s.what);
    Fill(0x1F);
    // Only this cell has background 4, so a shadow attribute of 0x40 proves it was the one read; a
    // sample from elsewhere would give 0x10.
    console.cells[2 * ((s.sampleRow - 1) * 80 + s.sampleCol - 1) + 1] = 0x4E;
    ui::DrawWindow(s.row, s.col, s.height, s.width, 0x70, 2, s.style, "", 0);
    EXPECT_EQ(console.ch(s.shadowRow, s.shadowCol), kStipple);
    EXPECT_EQ(console.attr(s.shadowRow, s.shadowCol), 0x40);
  }
}

// A window ending on row 24 with only its bottom shadow has no row below
// the shadow to sample: the shadow takes the background of row 25.
TEST_F(WindowTest, StippledBottomShadowOnRow25SamplesTheRowItCovers) {
  Fill(0x1F);
  console.cells[2 * ((25 - 1) * 80 + 73 - 1) + 1] = 0x2A;  // green background
  // The window covers rows 21 to 24 and its shadow row 25, so the usual sample row would be 26.
  // The sample has to be read before the shadow overwrites that cell.
  ui::DrawWindow(21, 71, 4, 10, 0x70, 2, 4, "", 0);
  EXPECT_EQ(console.ch(25, 73), kStipple);
  EXPECT_EQ(console.attr(25, 73), 0x20);
  // Column 80 had background 1 before the drawing, yet it takes the colour sampled at column 73.
  EXPECT_EQ(console.attr(25, 80), 0x20);
}

TEST_F(WindowTest, DimmedShadowKeepsTextAndRedrawingChangesNothing) {
  Fill(0x1F);
  ui::PrintAt(std::string(80, 'T'), 9, 1, 0x4E);  // text under the bottom shadow
  ui::DrawWindow(5, 20, 4, 10, 0x70, 2, 6, "Box", 0);
  for (int c = 22; c <= 29; ++c) {
    EXPECT_EQ(console.ch(9, c), 'T');
    EXPECT_EQ(console.attr(9, c), 8);
  }
  EXPECT_EQ(console.ch(7, 30), '.');
  EXPECT_EQ(console.attr(7, 30), 8);
  EXPECT_EQ(console.attr(9, 21), 0x4E);  // just left of the bottom shadow
  // Drawing again is harmless because the dimmed attribute is the fixed value 8, not a darker form
  // of what the cell holds, and the character is kept.
  const plat::ScreenImage once = console.cells;
  ui::DrawWindow(5, 20, 4, 10, 0x70, 2, 6, "Box", 0);
  EXPECT_EQ(console.cells, once);
}

TEST_F(WindowTest, WindowOnRow25HasNoBottomShadowAndItsSideStopsThere) {
  Fill(0x3F);
  plat::ScreenImage expected = console.cells;
  for (int r = 22; r <= 25; ++r)
    for (int c = 10; c <= 19; ++c) SetCell(expected, r, c, ' ', 0x1F);
  // The side part would normally reach one row below the window, here row 26, so it is cut off at
  // row 25.
  for (int r = 23; r <= 25; ++r) {
    SetCell(expected, r, 20, kStipple, 0);
    SetCell(expected, r, 21, kStipple, 0);
  }
  ui::DrawWindow(22, 10, 4, 10, 0x1F, 0, 2, "", 0);
  ExpectScreen(expected);
}

TEST_F(WindowTest, LeftShadowAtColumn1Or2HasOnlyTheBottomPart) {
  // The side part needs columns col - 2 and col - 1. At column 2 one column is free, but no
  // half-width side is drawn, while the bottom part keeps its full width - 2 columns.
  for (int col : {1, 2}) {
    SCOPED_TRACE(col);
    Fill(0x3F);
    plat::ScreenImage expected = console.cells;
    for (int r = 5; r <= 8; ++r)
      for (int c = col; c < col + 10; ++c) SetCell(expected, r, c, ' ', 0x1F);
    for (int c = col; c < col + 8; ++c) SetCell(expected, 9, c, kStipple, 0);
    ui::DrawWindow(5, col, 4, 10, 0x1F, 0, 1, "", 0);
    ExpectScreen(expected);
  }
}

TEST_F(WindowTest, RightShadowNeedsTwoColumnsBesideTheWindow) {
  Fill(0x3F);
  // Columns 80 and 81 would be needed, so the side part is left out altogether. The bottom part
  // still starts at 70 + 2 = 72.
  ui::DrawWindow(5, 70, 4, 10, 0x1F, 0, 2, "", 0);  // ends in column 79
  EXPECT_EQ(console.ch(6, 80), '.');
  EXPECT_EQ(console.attr(6, 80), 0x3F);
  EXPECT_EQ(console.ch(9, 72), kStipple);
}

TEST_F(WindowTest, WindowOffTheScreenDrawsNothingAtAll) {
  const struct {
    int row, col, height, width;
  } cases[] = {
      {5, 72, 4, 10},   // right edge column 81
      {23, 10, 4, 10},  // bottom edge row 26
      {0, 10, 4, 10},
      {5, 0, 4, 10},
  };
  for (const auto& w : cases) {
    // The bounds check covers the window itself and comes before everything else: frame, title and
    // all three shadow looks must be absent. A shadow without room is merely shortened or dropped,
    // but a window without room is not drawn in part.
    for (int shadow : {2, 3, 5}) {
      SCOPED_TRACE(std::to_string(w.row) + "," + std::to_string(w.col) + " shadow " +
                   std::to_string(shadow));
      Fill(0x3F);
      const plat::ScreenImage before = console.cells;
      ui::DrawWindow(w.row, w.col, w.height, w.width, 0x1F, 2, shadow, "Title", 2);
      ExpectScreen(before);
    }
  }
}

struct TitleCase {
  const char* what;
  int frame;
  std::string title;
  int position;
  int row;  // label row
  int col;  // label column
  std::string label;
};

// Window rows 5-9, columns 4-73 (width 70).
TEST_F(WindowTest, TitlesAtEveryPosition) {
  const std::string lt(1, char(181)), rt(1, char(198));
  // Position 0 is top and 1 bottom; 2 and 3 are the same with tees. The column is col + (width -
  // label length) / 2, rounded as a whole: 4 + 64 / 2 = 36 for the plain label and 4 + 51 / 2 =
  // 29.5, so 30, for the long one. Rounding the half alone would also give 30 here, but 29 instead
  // of 28 in the add-record window.
  const TitleCase cases[] = {
      {"top plain", 2, "Menu", 0, 5, 36, " Menu "},
      {"bottom plain", 2, "Menu", 1, 9, 36, " Menu "},
      {"top between tees", 2, "Menu", 2, 5, 35, lt + " Menu " + rt},
      {"bottom between tees, half rounded up to even", 2, "Add Record Menu", 3, 9, 30,
       lt + " Add Record Menu " + rt},
      {"frameless, plain", 0, "Menu", 0, 5, 36, " Menu "},
      {"frameless, tees give the bare title", 0, "Menu", 2, 5, 37, "Menu"},
      {"single frame tees", 1, "Menu", 3, 9, 35, std::string(1, char(180)) + " Menu " + char(195)},
  };
  for (const TitleCase& t : cases) {
    SCOPED_TRACE(t.what);
    Fill(0x07);
    ui::DrawWindow(5, 4, 5, 70, 0x5E, t.frame, 0, t.title, t.position);
    EXPECT_EQ(console.text(t.row, t.col, int(t.label.size())), t.label);
    EXPECT_EQ(console.attr(t.row, t.col), 0x5E);
  }
}

TEST_F(WindowTest, TitleMustBeShorterThanWidthLessFour) {
  Fill(0x07);
  // A title that is too long is left out, not cut short, and the frame runs unbroken where it
  // would have stood.
  ui::DrawWindow(5, 10, 3, 10, 0x1F, 2, 0, "ABCDEF", 0);  // 6 = width - 4
  EXPECT_EQ(console.text(5, 10, 10),
            std::string(1, char(201)) + std::string(8, char(205)) + char(187));
  // The label with its blanks is 7 long, so it starts at 10 + 3 / 2 = 11.5. No refill is needed
  // because the second window covers the same cells as the first.
  ui::DrawWindow(5, 10, 3, 10, 0x1F, 2, 0, "ABCDE", 0);  // one shorter
  EXPECT_EQ(console.text(5, 12, 7), " ABCDE ");          // 10 + 1.5 rounds to 12
}

}  // namespace
