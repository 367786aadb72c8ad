// The painter's output is played on a small terminal model (cursor moves,
// SGR, clear, UTF-8 glyphs, no wrap at the margin) and the result compared
// with the cells the program drew.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/keydecoder.h"
#include "platform/terminal_paint.h"

namespace {

using plat::CursorShape;
using plat::CursorState;
using plat::kCols;
using plat::kRows;
using plat::ScreenImage;
using plat::ScreenPainter;
using plat::TerminalCaps;

// The look of a cell in terms of the SGR codes in force. Both the model's state and the expected
// look come down to this, so different sequences with the same effect compare equal.
struct Rendition {
  int fg = -1, bg = -1;  // SGR colour codes, -1 the terminal's default
  bool bold = false, blink = false, reverse = false;
  bool operator==(const Rendition&) const = default;
};

struct ModelCell {
  char32_t glyph = U'?';  // never written
  Rendition r;
};

// Obeys a byte stream as a terminal would and leaves the outcome in public fields for the tests.
// play passes escape sequences to escape and text to glyph, and both return the index of the next
// unread byte. State is kept between calls, so an incremental paint is judged on top of what
// earlier ones left. Input the model does not know fails the test.
class TerminalModel {
 public:
  std::vector<ModelCell> cells = std::vector<ModelCell>(kRows * kCols);
  int row = 0, col = 0;
  bool cursorVisible = true;
  std::string cursorShape;  // last shape sequence seen
  // On at first, as terminals start; the take-over sequence has to turn it off before the first
  // glyph arrives.
  bool wrap = true;

  void play(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const auto c = static_cast<unsigned char>(bytes[i]);
      if (c == 0x1b) {
        i = escape(bytes, i);
      } else if (c == '\r') {
        col = 0, ++i;
      } else if (c == '\a') {
        ++i;
      } else {
        // A fatal check, so play returns at once and the rest of the bytes is not interpreted.
        ASSERT_GE(c, 0x20) << "control byte " << int(c) << " sent to the terminal";
        i = glyph(bytes, i);
      }
    }
  }

 private:
  // The look given to the next glyph or clear. It carries over from one paint to the next, so the
  // painter has to remember which colours it set last.
  Rendition pen_;

  // Decodes one UTF-8 character. The lead byte gives the number of bytes that follow and, masked,
  // the top bits; each further byte adds six. E2 96 88: 2, then 2 * 64 + 0x16 = 0x96, then 0x96 *
  // 64 + 8 = 0x2588, the full block.
  std::size_t glyph(const std::string& b, std::size_t i) {
    char32_t cp = static_cast<unsigned char>(b[i]);
    int extra = 0;
    if (cp >= 0xF0) {
      cp &= 0x07, extra = 3;
    } else if (cp >= 0xE0) {
      cp &= 0x0F, extra = 2;
    } else if (cp >= 0xC0) {
      cp &= 0x1F, extra = 1;
    }
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(b[i + k]) & 0x3F);
    EXPECT_FALSE(wrap) << "autowrap should be off while painting";
    // A glyph outside the screen is dropped, and the cell it was meant for then fails the
    // comparison.
    if (row < kRows && col < kCols) cells[row * kCols + col] = {cp, pen_};
    if (col < kCols - 1) ++col;  // no wrap: the last column is overwritten
    return i + 1 + extra;
  }

  // Reads one sequence up to its final byte, the first from 0x40 to 0x7E. "\x1b[5;10H" gives the
  // numbers 5 and 10 and the final H, and sets row 4 and column 9: the terminal counts from 1, the
  // model from 0.
  std::size_t escape(const std::string& b, std::size_t i) {
    EXPECT_LT(i + 1, b.size());
    EXPECT_EQ(b[i + 1], '[') << "only CSI sequences expected";
    std::size_t j = i + 2;
    std::string params;
    while (j < b.size() && (b[j] < 0x40 || b[j] > 0x7E)) params += b[j++];
    const char final = b[j];
    std::vector<int> n;
    bool priv = !params.empty() && params[0] == '?';
    std::string digits = priv ? params.substr(1) : params;
    // The cursor shape sequence has a space before its final q, which is not part of the number.
    if (!digits.empty() && digits.back() == ' ') digits.pop_back();
    std::size_t start = 0;
    for (;;) {
      std::size_t semi = digits.find(';', start);
      std::string part =
          digits.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
      // An omitted number is kept as -1, so that arg can put in the default of the command at
      // hand: 1 for moves, 0 for modes.
      n.push_back(part.empty() ? -1 : std::stoi(part));
      if (semi == std::string::npos) break;
      start = semi + 1;
    }
    auto arg = [&n](std::size_t k, int def) { return k < n.size() && n[k] >= 0 ? n[k] : def; };
    switch (final) {
      case 'H':
        row = arg(0, 1) - 1, col = arg(1, 1) - 1;
        break;
      case 'G':
        col = arg(0, 1) - 1;
        break;
      case 'C':
        col += arg(0, 1);
        break;
      case 'D':
        col -= arg(0, 1);
        break;
      case 'A':
        row -= arg(0, 1);
        break;
      case 'B':
        row += arg(0, 1);
        break;
      case 'J':
        EXPECT_EQ(arg(0, 0), 2);
        // A clear fills with the current pen, as on terminals that erase with the background
        // colour, so clearing while a colour is set would be noticed.
        for (auto& cell : cells) cell = {U' ', pen_};
        break;
      case 'm':
        sgr(n);
        break;
      case 'h':
      case 'l':
        EXPECT_TRUE(priv);
        if (arg(0, 0) == 25) cursorVisible = final == 'h';
        if (arg(0, 0) == 7) wrap = final == 'h';
        break;
      case 'q':
      case 'c':
        // The whole sequence is kept, escape byte included, so tests can compare it literally.
        cursorShape = b.substr(i, j + 1 - i);
        break;
      default:
        ADD_FAILURE() << "unexpected sequence final " << final;
    }
    // A relative move must not count on the terminal to stop at the top or left edge.
    EXPECT_GE(row, 0);
    EXPECT_GE(col, 0);
    return j + 1;
  }

  // Applies the codes in order. Both 0 and an omitted number reset everything, so "0;1" leaves
  // bold alone.
  void sgr(const std::vector<int>& n) {
    for (int p : n) {
      if (p <= 0)
        pen_ = {};
      else if (p == 1)
        pen_.bold = true;
      else if (p == 22)
        pen_.bold = false;
      else if (p == 5)
        pen_.blink = true;
      else if (p == 25)
        pen_.blink = false;
      else if (p == 7)
        pen_.reverse = true;
      else if (p == 27)
        pen_.reverse = false;
      else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97))
        pen_.fg = p;
      else if (p >= 40 && p <= 47)
        pen_.bg = p;
      else
        ADD_FAILURE() << "unexpected SGR " << p;
    }
  }
};

// What a cell of the given attribute must look like.
Rendition Expected(int attr, int colours) {
  // DOS has blue as bit 1 and red as bit 4 of a colour, ANSI the other way round. The table swaps
  // the two: 1 becomes 4, 6 becomes 3, and 2 and 5 stay.
  static const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  // The low four bits are the foreground, the next three the background and the top one blink.
  // With 16 colours 0x9E is foreground 14, background 1 and blink: codes 93 and 44, blinking.
  const int fg = attr & 15, bg = (attr >> 4) & 7;
  Rendition r;
  r.blink = attr & 128;
  if (colours >= 16) {
    r.fg = fg < 8 ? 30 + ansi[fg] : 90 + ansi[fg - 8];
    r.bg = 40 + ansi[bg];
  } else if (colours >= 8) {
    // Without codes for bright colours, the upper eight are the lower ones in bold: 14 becomes 33
    // and bold.
    r.fg = 30 + ansi[fg & 7], r.bg = 40 + ansi[bg], r.bold = fg >= 8;
  } else {
    // Without colours, a background other than black shows as reverse, so attributes 0x17 and 0x70
    // look the same.
    r.bold = fg >= 8, r.reverse = bg != 0;
  }
  return r;
}

// Stops after five wrong cells, so that one misplaced sequence does not fill the log with the
// whole screen.
void ExpectShows(const TerminalModel& t, const ScreenImage& cells, int colours) {
  int wrong = 0;
  for (int i = 0; i < kRows * kCols && wrong < 5; ++i) {
    const ModelCell& m = t.cells[i];
    const bool ok =
        m.glyph == plat::Cp437ToUnicode(cells[2 * i]) && m.r == Expected(cells[2 * i + 1], colours);
    if (!ok) {
      ++wrong;
      ADD_FAILURE() << "cell row " << i / kCols + 1 << " col " << i % kCols + 1 << ": code "
                    << int(cells[2 * i]) << " attr " << int(cells[2 * i + 1]);
    }
  }
}

// The seed fixes the contents, so a failure can be repeated. Codes below 0x20 occur too; the
// painter has to send them as glyphs, since play rejects control bytes.
ScreenImage BusyScreen(unsigned seed) {
  std::mt19937 rng(seed);
  ScreenImage s;
  for (auto& b : s) b = static_cast<std::uint8_t>(rng());
  return s;
}

ScreenImage PlainScreen(int attr) {
  ScreenImage s;
  for (int i = 0; i < kRows * kCols; ++i) s[2 * i] = ' ', s[2 * i + 1] = attr;
  return s;
}

// Row and column count from 1, as for the cursor: row 5, column 10 is cell 4 * kCols + 9. Nothing
// stops at the margin, so longer text would run on into the next row.
void Put(ScreenImage& s, int row, int col, const std::string& text, int attr) {
  for (std::size_t k = 0; k < text.size(); ++k) {
    const int i = (row - 1) * kCols + col - 1 + int(k);
    s[2 * i] = static_cast<std::uint8_t>(text[k]);
    s[2 * i + 1] = attr;
  }
}

TerminalCaps Caps(int colours, bool linuxConsole = false) {
  TerminalCaps c;
  c.colours = colours;
  c.linuxConsole = linuxConsole;
  // The Linux console has its own sequence for the cursor's shape, so the common one is turned off
  // for it.
  c.cursorShapes = !linuxConsole;
  return c;
}

// The parameter is the number of colours, 0 for a terminal without any.
class PainterTest : public ::testing::TestWithParam<int> {};

// The painter sends only differences from what it believes is on the screen. Comparing the whole
// screen after every round shows any drift between that belief and the model, even in cells the
// round did not touch.
TEST_P(PainterTest, FullThenIncrementalPaintsShowExactlyTheCells) {
  const int colours = GetParam();
  ScreenPainter painter(Caps(colours));
  TerminalModel t;
  // paint adds to the string, so the take-over goes first and the drawing follows in one stream.
  std::string out = painter.takeoverSequence();
  ScreenImage screen = BusyScreen(1);
  painter.paint(screen, {}, out);
  t.play(out);
  ExpectShows(t, screen, colours);

  std::mt19937 rng(7);
  for (int round = 0; round < 40; ++round) {
    // From 1 to 60 changes; the same cell may be picked twice.
    const int changes = 1 + int(rng() % 60);
    for (int k = 0; k < changes; ++k) {
      const int i = int(rng() % (kRows * kCols));
      // mostly colour-only or glyph-only changes, as drawing does
      if (rng() % 2)
        screen[2 * i] = static_cast<std::uint8_t>(rng());
      else
        screen[2 * i + 1] = static_cast<std::uint8_t>(rng());
    }
    // the cursor shown at a random place every other round
    CursorState cursor;
    cursor.visible = round % 2 == 1;
    cursor.row = 1 + int(rng() % kRows);
    cursor.col = 1 + int(rng() % kCols);
    out.clear();
    painter.paint(screen, cursor, out);
    t.play(out);
    ExpectShows(t, screen, colours);
    EXPECT_EQ(t.cursorVisible, cursor.visible);
    // A hidden cursor may rest wherever the drawing ended, so its place counts only when it is
    // shown.
    if (cursor.visible) {
      EXPECT_EQ(t.row, cursor.row - 1);
      EXPECT_EQ(t.col, cursor.col - 1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Colours, PainterTest, ::testing::Values(256, 16, 8, 0),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // Test names may hold only letters, digits and underscores.
                           return info.param == 0 ? std::string("Monochrome")
                                                  : std::to_string(info.param) + "Colours";
                         });

TEST(Painter, NothingChangedSendsNothing) {
  ScreenPainter painter(Caps(256));
  std::string out;
  const ScreenImage screen = BusyScreen(3);
  painter.paint(screen, {5, 5, true, CursorShape::Low}, out);
  out.clear();
  // With equal cells and an equal cursor, not even a hide and show of the cursor may be sent.
  painter.paint(screen, {5, 5, true, CursorShape::Low}, out);
  EXPECT_EQ(out, "");
}

TEST(Painter, MenuHighlightMoveIsASmallFractionOfAFullRepaint) {
  ScreenPainter painter(Caps(256));
  TerminalModel t;
  std::string full = painter.takeoverSequence();
  ScreenImage screen = BusyScreen(5);
  // A plain menu bar over random cells: the first paint is long, while the later change touches
  // only the two titles.
  Put(screen, 1, 1, std::string(80, ' '), 0x70);
  Put(screen, 1, 3, " TOOLS ", 0x1F);
  Put(screen, 1, 12, " SORT  ", 0x70);
  painter.paint(screen, {}, full);
  t.play(full);
  // the highlight moves from one title to the next
  Put(screen, 1, 3, " TOOLS ", 0x70);
  Put(screen, 1, 12, " SORT  ", 0x1F);
  std::string move;
  painter.paint(screen, {}, move);
  t.play(move);
  ExpectShows(t, screen, 256);
  // Only the colours of two titles of seven cells each changed: two positions, two colour changes
  // and 14 glyphs.
  EXPECT_LT(move.size() * 10, full.size());
  EXPECT_LT(move.size(), 60u) << move.size();
}

TEST(Painter, ShortGapsAreRewrittenLongOnesJumped) {
  ScreenPainter painter(Caps(16));
  std::string out;
  ScreenImage screen = PlainScreen(0x07);
  painter.paint(screen, {}, out);
  Put(screen, 5, 10, "A", 0x07);
  Put(screen, 5, 12, "B", 0x07);  // one unchanged cell between
  Put(screen, 5, 60, "C", 0x07);  // far away
  out.clear();
  painter.paint(screen, {}, out);
  // The blank between A and B is sent again, as one byte is shorter than a move. C is far away in
  // the same row, so a jump to its column is enough. No colour is sent, because it is still the
  // one of the first paint.
  EXPECT_EQ(out, "\x1b[5;10HA B\x1b[60GC");
}

TEST(Painter, ColourChangesAreDeltas) {
  ScreenPainter painter(Caps(16));
  std::string out;
  ScreenImage screen = PlainScreen(0x07);
  painter.paint(screen, {}, out);
  Put(screen, 2, 1, "ab", 0x17);  // background only
  Put(screen, 2, 3, "c", 0x1E);   // then foreground only
  out.clear();
  painter.paint(screen, {}, out);
  // Going to 0x17 changes only the background, code 44, and from there to 0x1E only the
  // foreground, code 93. The column is left out of the position because it defaults to 1.
  EXPECT_EQ(out, "\x1b[2H\x1b[44mab\x1b[93mc");
}

TEST(Painter, ColourChangeSendsTheShorterOfDeltaAndReset) {
  struct Case {
    int colours, from, to;
    const char* sgr;
  };
  // In the first case a delta would be "\x1b[22;27m", eight bytes against four for the reset. In
  // the third a reset would have to name both colours again, "\x1b[0;37;44m", which is longer than
  // the delta.
  const Case cases[] = {
      {0, 0x7F, 0x07, "\x1b[0m"},       // bold and reverse off: the reset is shorter
      {0, 0x07, 0x7F, "\x1b[1;7m"},     // on: the delta
      {8, 0x9F, 0x17, "\x1b[22;25m"},   // bold and blink off, colours kept
      {16, 0x9F, 0x1E, "\x1b[25;93m"},  // blink off, yellow
      {8, 0x07, 0x9E, "\x1b[1;5;33;44m"},
  };
  for (const Case& c : cases) {
    ScreenPainter painter(Caps(c.colours));
    std::string out;
    ScreenImage screen = PlainScreen(c.from);
    // Leaves the terminal's colours at c.from, the starting point of the change under test.
    painter.paint(screen, {}, out);
    Put(screen, 3, 1, "x", c.to);
    out.clear();
    painter.paint(screen, {}, out);
    EXPECT_EQ(out, std::string("\x1b[3H") + c.sgr + "x")
        << c.colours << " colours, " << c.from << " to " << c.to;
  }
}

TEST(Painter, DosColoursAndBlink) {
  struct Case {
    int colours, attr;
    // In the order foreground, background, bold, blink, reverse.
    Rendition shown;
  };
  // 4 + 16 * 12 is 0xC4: background 12 does not fit three bits, so it is colour 4 with the blink
  // bit set, shown as 31 on 41, blinking.
  const Case cases[] = {
      {16, 0x1E, {93, 44}},                      // yellow on blue
      {8, 0x1E, {33, 44, true}},                 // bright as bold on eight colours
      {16, 4 + 16 * 12, {31, 41, false, true}},  // red on blinking red
      {16, 0x36, {33, 46}},                      // brown on cyan
      {256, 0x4F, {97, 41}},                     // white on red
      {0, 0x70, {-1, -1, false, false, true}},   // no colours: reversed
      {0, 0x0F, {-1, -1, true}},
  };
  for (const Case& c : cases) {
    ScreenPainter painter(Caps(c.colours));
    TerminalModel t;
    std::string out = painter.takeoverSequence();
    painter.paint(PlainScreen(c.attr), {}, out);
    t.play(out);
    // Every cell has the same attribute, so the first stands for all.
    EXPECT_TRUE(t.cells[0].r == c.shown) << c.colours << " colours, attribute " << c.attr;
  }
}

TEST(Painter, CursorPositionShapeAndVisibility) {
  ScreenPainter painter(Caps(256));
  TerminalModel t;
  std::string out = painter.takeoverSequence();
  ScreenImage screen = PlainScreen(0x07);
  painter.paint(screen, {10, 20, true, CursorShape::Tall}, out);
  t.play(out);
  EXPECT_TRUE(t.cursorVisible);
  EXPECT_EQ(t.row, 9);
  EXPECT_EQ(t.col, 19);
  EXPECT_EQ(t.cursorShape, "\x1b[1 q");

  out.clear();
  painter.paint(screen, {10, 21, true, CursorShape::Low}, out);
  t.play(out);
  EXPECT_EQ(t.col, 20);
  EXPECT_EQ(t.cursorShape, "\x1b[3 q");
  EXPECT_EQ(out.find("?25"), std::string::npos) << "visibility unchanged: not resent";

  out.clear();
  painter.paint(screen, {10, 15, true, CursorShape::Low}, out);
  t.play(out);
  // From column 21 to 15 in the same row: six steps left, shorter than a full position.
  EXPECT_EQ(out, "\x1b[6D");
  EXPECT_EQ(t.col, 14);
  out.clear();
  painter.paint(screen, {10, 21, true, CursorShape::Low}, out);
  t.play(out);

  // drawing elsewhere hides the cursor meanwhile and puts it back
  Put(screen, 1, 1, "x", 0x07);
  out.clear();
  painter.paint(screen, {10, 21, true, CursorShape::Low}, out);
  t.play(out);
  // Found at position 0, so the hide comes before any drawing and the cursor is not seen jumping
  // about.
  EXPECT_EQ(out.rfind("\x1b[?25l", 0), 0u);
  EXPECT_TRUE(t.cursorVisible);
  EXPECT_EQ(t.row, 9);
  EXPECT_EQ(t.col, 20);

  out.clear();
  painter.paint(screen, {10, 21, false, CursorShape::Low}, out);
  t.play(out);
  EXPECT_FALSE(t.cursorVisible);
}

TEST(Painter, LinuxConsoleCursorShapes) {
  ScreenPainter painter(Caps(8, true));
  std::string out;
  painter.paint(PlainScreen(7), {1, 1, true, CursorShape::Tall}, out);
  EXPECT_NE(out.find("\x1b[?6c"), std::string::npos);
  // The common shape sequence ends in " q" and must not reach this console.
  EXPECT_EQ(out.find(" q"), std::string::npos);
  EXPECT_NE(painter.restoreSequence({}).find("\x1b[?0c"), std::string::npos);
}

TEST(Painter, TooSmallAsksOnceThenRepaintsWhenBigEnough) {
  ScreenPainter painter(Caps(256));
  TerminalModel t;
  std::string out;
  const ScreenImage screen = BusyScreen(9);
  // A normal paint comes first, so the painter knows this very screen; the last paint must still
  // send all of it, as the request has been drawn over it.
  painter.paint(screen, {}, out);
  out.clear();
  painter.paintTooSmall(20, 30, out);
  ASSERT_NE(out.find("Please enlarge"), std::string::npos);
  // the request fits on one line of the small terminal
  const std::string text = out.substr(out.find("Please"));
  EXPECT_LE(text.size(), 30u);
  out.clear();
  // The same size again sends nothing; another size, as in the next call, asks anew.
  painter.paintTooSmall(20, 30, out);
  EXPECT_EQ(out, "");
  painter.paintTooSmall(20, 70, out);
  // The arguments are rows, then columns; the message gives the width first. The narrower terminal
  // above gets a text of at most 30 bytes.
  EXPECT_NE(out.find("(it is 70 x 20)"), std::string::npos);

  out.clear();
  painter.paint(screen, {}, out);
  // Played on a model that has seen nothing yet, so a cell missing from this paint would show.
  t.play(painter.takeoverSequence() + out);
  ExpectShows(t, screen, 256);
}

TEST(Painter, ForgetRepaintsEverything) {
  ScreenPainter painter(Caps(16));
  TerminalModel t;
  std::string out = painter.takeoverSequence();
  const ScreenImage screen = BusyScreen(11);
  painter.paint(screen, {}, out);
  t.play(out);
  t = TerminalModel{};  // say a child program drew over it
  // The cells to draw have not changed, so without this the next paint would find nothing to send
  // and the new model would stay empty.
  painter.forget();
  out = painter.takeoverSequence();
  painter.paint(screen, {}, out);
  t.play(out);
  ExpectShows(t, screen, 16);
}

TEST(Painter, RestoreGivesPlainModesAndCursorAtItsPosition) {
  ScreenPainter painter(Caps(256));
  // Asked of a painter that has not painted, so the sequence must not depend on earlier output.
  // The cursor is passed as hidden, yet it has to be shown again for whatever uses the terminal
  // next.
  const std::string s = painter.restoreSequence({12, 7, false, CursorShape::Tall});
  EXPECT_NE(s.find("\x1b[0m"), std::string::npos);
  EXPECT_NE(s.find("\x1b[?7h"), std::string::npos);
  EXPECT_NE(s.find("\x1b[0 q"), std::string::npos);
  EXPECT_NE(s.find("\x1b[12;7H"), std::string::npos);
  EXPECT_NE(s.find("\x1b[?25h"), std::string::npos);
  EXPECT_EQ(s.find("\x1b[2J"), std::string::npos) << "the last screen stays";
}

}  // namespace
