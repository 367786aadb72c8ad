// What the terminal back end sends: the changed cells of the 80x25 screen
// as CP437 glyphs in UTF-8, with short cursor moves and only the colour
// changes needed, written in one go per flush.  Kept free of I/O so the
// output is tested and measured as bytes.
//
// Its own writer rather than curses' refresh: on bench/rux_bench it sends
// about a fifth fewer bytes than ncurses for a busy full repaint and under
// half for a menu-highlight move, in about a third of the time.
//
// Blink (attribute bit 7) is sent as SGR 5: terminals of the xterm family
// blink the text, the Linux console shows it as a bright background, as the
// PC could.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"

namespace plat {

// What the terminal can do, from its terminfo description.
struct TerminalCaps {
  // Colours of the terminal: 16 or more gives bright colours their own
  // codes; 8 shows bright foregrounds as bold; fewer shows no colour at all.
  int colours = 8;
  // The Linux console: its own cursor-shape sequence, and its blink
  // attribute shows as a bright background.
  bool linuxConsole = false;
  // DECSCUSR (ESC [ n SP q) sets the cursor shape.
  bool cursorShapes = true;
  // Key sequences named by the terminal's description.
  std::vector<std::pair<std::string, KeyString>> keys;
};

// Reads the description of `termName` (null: $TERM) for the terminal on fd.
// An unknown terminal gets the defaults above.
TerminalCaps ReadTerminalCaps(int fd, const char* termName);

struct CursorState {
  int row = 1, col = 1;  // 1-based
  bool visible = false;
  CursorShape shape = CursorShape::Low;
};

class ScreenPainter {
 public:
  explicit ScreenPainter(const TerminalCaps& caps);

  // The terminal's contents and modes are unknown (start, resize, after a
  // child program): the next paint clears and sends every cell.
  void forget();
  // Appends to `out` what brings the terminal from what it shows to
  // `cells` and the cursor.
  void paint(const ScreenImage& cells, const CursorState& cursor, std::string& out);
  // Appends the one-line request to enlarge a terminal of rows x cols
  // (only when that size was not asked for already).
  void paintTooSmall(int rows, int cols, std::string& out);
  // Sent when the program takes the terminal: no wrap at the right margin.
  std::string takeoverSequence() const;
  // Gives the terminal back: plain colours, wrap, the normal cursor shown
  // at the cursor position.  The screen is left as it is.
  std::string restoreSequence(const CursorState& cursor) const;

 private:
  struct Pen {             // the terminal's current rendition
    int fg = -1, bg = -1;  // SGR colour codes, -1 none
    bool bold = false, blink = false, reverse = false;
    bool operator==(const Pen&) const = default;
  };

  Pen penOf(std::uint8_t attr) const;
  static std::string fullSgr(const Pen& pen);
  void setPen(std::uint8_t attr, std::string& out);
  void moveTo(int row, int col, std::string& out);  // 0-based
  bool rewriteGap(const ScreenImage& cells, int row, int col, std::size_t moveLength,
                  std::string& out) const;
  void reachCell(const ScreenImage& cells, int row, int col, std::string& out);
  std::string moveSequence(int row, int col) const;
  void paintRow(const ScreenImage& cells, int row, bool everyCell, std::string& out);
  void placeCursor(const CursorState& cursor, std::string& out);
  std::string shapeSequence(CursorShape shape) const;

  TerminalCaps caps_;
  std::vector<std::string> glyphs_;  // UTF-8 of each CP437 code
  // The rendition of each attribute and the SGR that sets it from
  // nothing, worked out once: a busy repaint changes it at every cell.
  std::vector<Pen> pens_;
  std::vector<std::string> fullSgr_;
  ScreenImage shown_{};
  bool shownValid_ = false;
  int termRow_ = -1, termCol_ = -1;  // terminal cursor, -1 unknown
  Pen pen_;
  bool penValid_ = false;
  int cursorVisible_ = -1;  // -1 unknown
  int cursorShape_ = -1;    // -1 unknown
  int tooSmallRows_ = 0, tooSmallCols_ = 0;
};

}  // namespace plat
