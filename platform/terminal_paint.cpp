// The flush of the terminal back end.  It keeps what the terminal shows
// and sends only the cells that differ, reaching each run of changes by
// the shortest cursor move (or by rewriting a few unchanged cells when that
// is shorter), with the rendition changed only when it must.
#include "platform/terminal_paint.h"

#include <algorithm>
#include <array>

#include "platform/keydecoder.h"

namespace plat {

namespace {

// DOS colour order (black blue green cyan red magenta brown grey) to the
// ANSI order (black red green yellow blue magenta cyan white).
constexpr std::array<int, 8> kDosToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

const std::string kCsi = "\x1b[";
const std::string kPlainRendition = "\x1b[0m";
const std::string kHideCursor = "\x1b[?25l";
const std::string kShowCursor = "\x1b[?25h";
const std::string kHomeAndClear = "\x1b[H\x1b[2J";

std::string Csi(int n, char final) {
  return kCsi + std::to_string(n) + final;
}

// Cursor moves by n cells; one cell needs no count.
std::string RelativeMove(int n, char final) {
  return n == 1 ? kCsi + final : Csi(n, final);
}

std::string AbsoluteMove(int row, int col) {  // 0-based
  if (row == 0 && col == 0) return kCsi + "H";
  if (col == 0) return Csi(row + 1, 'H');
  return kCsi + std::to_string(row + 1) + ';' + std::to_string(col + 1) + 'H';
}

void KeepShortest(std::string& best, std::string candidate) {
  if (best.empty() || candidate.size() < best.size()) best = std::move(candidate);
}

int CellIndex(int row, int col) {
  return row * kCols + col;
}

// The SGR that changes only what differs between two renditions, built
// without allocating: a busy repaint makes one per cell.
class SgrDelta {
 public:
  void add(int n) {  // 0..999
    if (length_ > 2) bytes_[length_++] = ';';
    if (n >= 100) bytes_[length_++] = static_cast<char>('0' + n / 100);
    if (n >= 10) bytes_[length_++] = static_cast<char>('0' + n / 10 % 10);
    bytes_[length_++] = static_cast<char>('0' + n % 10);
  }
  std::size_t size() const { return length_ + 1; }  // with the final 'm'
  void appendTo(std::string& out) const {
    out.append(bytes_.data(), length_);
    out += 'm';
  }

 private:
  std::array<char, 32> bytes_{'\x1b', '['};
  std::size_t length_ = 2;
};

}  // namespace

ScreenPainter::ScreenPainter(const TerminalCaps& caps) : caps_(caps) {
  glyphs_.reserve(256);
  pens_.reserve(256);
  fullSgr_.reserve(256);
  for (int code = 0; code < 256; ++code) {
    glyphs_.push_back(Cp437Glyph(static_cast<unsigned char>(code)));
    pens_.push_back(penOf(static_cast<std::uint8_t>(code)));
    fullSgr_.push_back(fullSgr(pens_.back()));
  }
}

void ScreenPainter::forget() {
  shownValid_ = false;
  penValid_ = false;
  termRow_ = termCol_ = -1;
  cursorVisible_ = -1;
  cursorShape_ = -1;
  tooSmallRows_ = tooSmallCols_ = 0;
}

ScreenPainter::Pen ScreenPainter::penOf(std::uint8_t attr) const {
  const int fg = attr & 15, bg = (attr >> 4) & 7;
  Pen p;
  p.blink = (attr & 128) != 0;
  if (caps_.colours >= 16) {
    p.fg = fg < 8 ? 30 + kDosToAnsi[fg] : 90 + kDosToAnsi[fg - 8];
    p.bg = 40 + kDosToAnsi[bg];
  } else if (caps_.colours >= 8) {
    p.fg = 30 + kDosToAnsi[fg & 7];
    p.bg = 40 + kDosToAnsi[bg];
    p.bold = fg >= 8;
  } else {
    // No colours: bright text is bold, anything on a coloured background
    // (menu bars, highlights) is reversed so it still stands out.
    p.bold = fg >= 8;
    p.reverse = bg != 0;
  }
  return p;
}

std::string ScreenPainter::fullSgr(const Pen& pen) {
  std::string full = kCsi + "0";
  if (pen.bold) full += ";1";
  if (pen.blink) full += ";5";
  if (pen.reverse) full += ";7";
  if (pen.fg >= 0) full += ';' + std::to_string(pen.fg);
  if (pen.bg >= 0) full += ';' + std::to_string(pen.bg);
  full += 'm';
  return full;
}

void ScreenPainter::setPen(std::uint8_t attr, std::string& out) {
  const Pen& pen = pens_[attr];
  if (penValid_ && pen == pen_) return;
  const std::string& full = fullSgr_[attr];
  if (!penValid_) {
    out += full;
  } else {
    SgrDelta delta;
    if (pen.bold != pen_.bold) delta.add(pen.bold ? 1 : 22);
    if (pen.blink != pen_.blink) delta.add(pen.blink ? 5 : 25);
    if (pen.reverse != pen_.reverse) delta.add(pen.reverse ? 7 : 27);
    if (pen.fg != pen_.fg) delta.add(pen.fg);
    if (pen.bg != pen_.bg) delta.add(pen.bg);
    if (delta.size() < full.size()) {
      delta.appendTo(out);
    } else {
      out += full;
    }
  }
  pen_ = pen;
  penValid_ = true;
}

std::string ScreenPainter::moveSequence(int row, int col) const {
  std::string best = AbsoluteMove(row, col);
  const bool known = termRow_ >= 0 && termCol_ >= 0;
  if (!known) return best;
  if (termRow_ == row) {
    if (col == 0) KeepShortest(best, "\r");
    KeepShortest(best, Csi(col + 1, 'G'));
    if (col > termCol_) KeepShortest(best, RelativeMove(col - termCol_, 'C'));
    if (col < termCol_) KeepShortest(best, RelativeMove(termCol_ - col, 'D'));
    return best;
  }
  const std::string vertical =
      row > termRow_ ? RelativeMove(row - termRow_, 'B') : RelativeMove(termRow_ - row, 'A');
  if (col == termCol_) KeepShortest(best, vertical);
  if (col == 0) KeepShortest(best, "\r" + vertical);
  return best;
}

void ScreenPainter::moveTo(int row, int col, std::string& out) {
  if (termRow_ == row && termCol_ == col) return;
  out += moveSequence(row, col);
  termRow_ = row;
  termCol_ = col;
}

// A short gap of unchanged cells in the current colours is cheaper
// rewritten than jumped over.  Gives up as soon as the gap grows longer
// than the move or meets another colour.
bool ScreenPainter::rewriteGap(const ScreenImage& cells, int row, int col, std::size_t moveLength,
                               std::string& out) const {
  if (termRow_ != row || termCol_ < 0 || termCol_ >= col || !penValid_) return false;
  std::string gap;
  for (int g = termCol_; g < col; ++g) {
    const int gi = CellIndex(row, g);
    if (!(pens_[cells[2 * gi + 1]] == pen_)) return false;
    gap += glyphs_[cells[2 * gi]];
    if (gap.size() > moveLength) return false;
  }
  out += gap;
  return true;
}

void ScreenPainter::reachCell(const ScreenImage& cells, int row, int col, std::string& out) {
  if (termRow_ == row && termCol_ == col) return;
  const std::string move = moveSequence(row, col);
  if (!rewriteGap(cells, row, col, move.size(), out)) out += move;
  termRow_ = row;
  termCol_ = col;
}

void ScreenPainter::paintRow(const ScreenImage& cells, int row, bool everyCell, std::string& out) {
  for (int col = 0; col < kCols; ++col) {
    const int i = CellIndex(row, col);
    const bool changed =
        everyCell || cells[2 * i] != shown_[2 * i] || cells[2 * i + 1] != shown_[2 * i + 1];
    if (!changed) continue;
    reachCell(cells, row, col, out);
    setPen(cells[2 * i + 1], out);
    out += glyphs_[cells[2 * i]];
    // At the right margin the terminal's idea of the cursor varies: the
    // next move is absolute.
    if (++termCol_ >= kCols) termRow_ = termCol_ = -1;
  }
  std::copy_n(cells.begin() + 2 * CellIndex(row, 0), 2 * kCols,
              shown_.begin() + 2 * CellIndex(row, 0));
}

std::string ScreenPainter::shapeSequence(CursorShape shape) const {
  const bool tall = shape == CursorShape::Tall;
  if (caps_.linuxConsole) return tall ? "\x1b[?6c" : "\x1b[?2c";
  if (caps_.cursorShapes) return tall ? "\x1b[1 q" : "\x1b[3 q";  // blinking, as on the PC
  return "";
}

void ScreenPainter::placeCursor(const CursorState& cursor, std::string& out) {
  if (!cursor.visible) {
    if (cursorVisible_ != 0) out += kHideCursor;
    cursorVisible_ = 0;
    return;
  }
  moveTo(std::clamp(cursor.row, 1, kRows) - 1, std::clamp(cursor.col, 1, kCols) - 1, out);
  if (cursorShape_ != int(cursor.shape)) {
    out += shapeSequence(cursor.shape);
    cursorShape_ = int(cursor.shape);
  }
  if (cursorVisible_ != 1) out += kShowCursor;
  cursorVisible_ = 1;
}

void ScreenPainter::paint(const ScreenImage& cells, const CursorState& cursor, std::string& out) {
  std::string body;
  const bool full = !shownValid_ || tooSmallRows_ != 0;
  if (full) {
    // Plain colours first so the clear leaves the terminal's own
    // background beyond the 80x25 corner.
    body += kPlainRendition + kHomeAndClear;
    pen_ = Pen{};
    penValid_ = true;
    termRow_ = termCol_ = 0;
    tooSmallRows_ = tooSmallCols_ = 0;
  }
  for (int row = 0; row < kRows; ++row) paintRow(cells, row, full, body);
  shownValid_ = true;
  // The cursor is hidden while cells are drawn so it does not flicker
  // across the screen.
  if (!body.empty() && cursorVisible_ != 0) {
    out += kHideCursor;
    cursorVisible_ = 0;
  }
  out += body;
  placeCursor(cursor, out);
}

void ScreenPainter::paintTooSmall(int rows, int cols, std::string& out) {
  if (rows == tooSmallRows_ && cols == tooSmallCols_) return;
  forget();
  std::string text = "Please enlarge this window to 80 x 25 (it is " + std::to_string(cols) +
                     " x " + std::to_string(rows) + ")";
  if (cols > 0 && int(text.size()) > cols) text.resize(cols);
  out += kPlainRendition + kHideCursor + kHomeAndClear + text;
  pen_ = Pen{};
  penValid_ = true;
  cursorVisible_ = 0;
  tooSmallRows_ = rows;
  tooSmallCols_ = cols;
}

std::string ScreenPainter::takeoverSequence() const {
  return kCsi + "?7l";
}

std::string ScreenPainter::restoreSequence(const CursorState& cursor) const {
  std::string s = kPlainRendition + kCsi + "?7h";
  if (caps_.linuxConsole) {
    s += "\x1b[?0c";
  } else if (caps_.cursorShapes) {
    s += "\x1b[0 q";
  }
  s += AbsoluteMove(std::clamp(cursor.row, 1, kRows) - 1, std::clamp(cursor.col, 1, kCols) - 1);
  s += kShowCursor;
  return s;
}

}  // namespace plat
