// Figures of the console: what the terminal back end sends per screen
// change (against ncurses' own refresh of the same screens), and what an
// idle wait for a key costs in CPU.  The text UI's per-key figures are
// ui_bench's.
//
//   rux_bench [--idle-seconds N]
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>

#include "platform/console.h"
#include "platform/keydecoder.h"
#include "platform/terminal.h"
#include "platform/terminal_paint.h"

// Last: curses defines macros with everyday names.
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace {

using BenchClock = std::chrono::steady_clock;

// ---------------------------------------------------------------------
// Screens used by the figures
// ---------------------------------------------------------------------

// Every cell a different glyph and colour from the screen before it.
plat::ScreenImage BusyScreen(unsigned seed, const plat::ScreenImage* differentFrom = nullptr) {
  // The generator is seeded, so a given seed gives the same screen each time: the back end and
  // ncurses are measured on identical images.
  std::mt19937 rng(seed);
  plat::ScreenImage s;
  for (int i = 0; i < plat::kCells; ++i) {
    std::uint8_t ch, attr;
    // Glyph and attribute are both drawn again when either one equals the old cell's, so each cell
    // of the new screen differs in both.
    do {
      ch = static_cast<std::uint8_t>(rng());
      attr = static_cast<std::uint8_t>(rng() & 0x7F);  // no blink: fair to ncurses pairs
    } while (differentFrom &&
             ((*differentFrom)[2 * i] == ch || (*differentFrom)[2 * i + 1] == attr));
    s[2 * i] = ch;
    s[2 * i + 1] = attr;
  }
  return s;
}

// A menu bar on row 1 over the busy screen, the first title highlighted.
void DrawMenuBar(plat::ScreenImage& s, int highlighted) {
  // Each title is 10 characters wide, so the four fill columns 0 to 39, and moving the highlight
  // to the next title recolours 20 cells: 10 lose 0x1F and 10 gain it.
  const char* titles[] = {" TOOLS    ", " SORT     ", " SEARCH   ", " PRINT    "};
  int col = 0;
  for (int t = 0; t < 4; ++t) {
    const std::uint8_t attr = t == highlighted ? 0x1F : 0x70;
    for (int k = 0; titles[t][k]; ++k, ++col) {
      s[2 * col] = static_cast<std::uint8_t>(titles[t][k]);
      s[2 * col + 1] = attr;
    }
  }
  for (; col < plat::kCols; ++col) s[2 * col] = ' ', s[2 * col + 1] = 0x70;
}

// ---------------------------------------------------------------------
// A pseudo-terminal for the back end: 80x25, its output drained
// ---------------------------------------------------------------------

struct Pty {
  int master = -1, slave = -1;
  std::atomic<bool> stop{false};
  std::thread drain;

  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) std::exit(1);
    slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    if (slave < 0) std::exit(1);
    winsize ws{};
    ws.ws_row = plat::kRows;
    ws.ws_col = plat::kCols;
    ioctl(slave, TIOCSWINSZ, &ws);
    // Without a reader the pseudo-terminal's buffer would fill and a flush would block in its
    // write, so this thread throws the output away as it comes.
    drain = std::thread([this] {
      char buf[65536];
      while (!stop && read(master, buf, sizeof buf) > 0) {
      }
    });
  }
  ~Pty() {
    // The flag alone cannot end a thread that is blocked in read; closing the slave does, as long
    // as no other descriptor of it is open.
    stop = true;
    close(slave);  // the drain's read ends
    // The master is closed only after the join, so the thread never reads from a closed
    // descriptor.
    drain.join();
    close(master);
  }
};

// ---------------------------------------------------------------------
// (a) Bytes per flush: a menu-highlight move against a full repaint
// ---------------------------------------------------------------------

struct PaintFigures {
  // Sizes in bytes. MeasureCurses leaves flushMicros at 0, and every figure at 0 when ncurses
  // cannot start on the terminal type.
  std::uint64_t firstScreen = 0, fullRepaint = 0, menuMove = 0;
  // Per full repaint, averaged over kRepaints: building the bytes alone
  // (comparable with ncurses writing into a file), and the whole flush
  // including the write to the pseudo-terminal.
  double paintMicros = 0, flushMicros = 0;
};

constexpr int kRepaints = 200;

double MicrosSince(BenchClock::time_point start) {
  return std::chrono::duration<double, std::micro>(BenchClock::now() - start).count();
}

double PainterMicros(const char* term, int fd, const plat::ScreenImage& a,
                     const plat::ScreenImage& b) {
  plat::ScreenPainter painter(plat::ReadTerminalCaps(fd, term));
  std::string out;
  // Screen a is painted before the clock starts; k = 0 then paints b and k = 1 paints a, so each
  // timed paint follows the other screen.
  painter.paint(a, {}, out);
  std::uint64_t sink = 0;
  const auto start = BenchClock::now();
  for (int k = 0; k < kRepaints; ++k) {
    out.clear();
    painter.paint(k % 2 ? a : b, {}, out);
    sink += out.size();
  }
  const double micros = MicrosSince(start) / kRepaints;
  // The summed sizes decide the result, so the painting has a visible use; if no bytes came out,
  // the figure is 0 and not a time.
  return sink == 0 ? 0 : micros;
}

PaintFigures MeasureBackEnd(const char* term) {
  // Declared before con, so that con is destroyed first, while the slave descriptor it was given
  // is still open.
  Pty pty;
  PaintFigures f;
  plat::TerminalConsole con(pty.slave, pty.slave, term);
  auto flushBytes = [&con] {
    const std::uint64_t before = con.bytesSent();
    con.flush();
    return con.bytesSent() - before;
  };
  plat::ScreenImage a = BusyScreen(1);
  DrawMenuBar(a, 0);
  con.cells = a;
  f.firstScreen = flushBytes();

  plat::ScreenImage b = BusyScreen(2, &a);
  con.cells = b;
  f.fullRepaint = flushBytes();
  const auto start = BenchClock::now();
  for (int k = 0; k < kRepaints; ++k) {
    // b is already shown when the loop starts, so k = 0 must bring a. The last step, k = 199,
    // shows b again, which the menu figure below builds on.
    con.cells = k % 2 ? b : a;
    con.flush();
  }
  f.flushMicros = MicrosSince(start) / kRepaints;
  f.paintMicros = PainterMicros(term, pty.slave, a, b);

  // The bar itself goes out in a flush that is not counted; the counted one then differs from the
  // screen by the moved highlight alone.
  DrawMenuBar(b, 0);
  con.cells = b;
  con.flush();
  DrawMenuBar(b, 1);  // 20 cells change colour
  con.cells = b;
  f.menuMove = flushBytes();
  con.shutdown();
  return f;
}

// The same screens through ncurses: wide characters, 128 colour pairs.
std::uint64_t FileSize(std::FILE* f) {
  // fstat sees only what has reached the file, so buffered output is pushed out first.
  std::fflush(f);
  struct stat st {};
  fstat(fileno(f), &st);
  return static_cast<std::uint64_t>(st.st_size);
}

// Only changes curses' screen in memory; the bytes go out at the caller's refresh.
void PutCursesScreen(const plat::ScreenImage& s, bool eightColours) {
  for (int i = 0; i < plat::kCells; ++i) {
    const int attr = s[2 * i + 1];
    const int fg = attr & 15, bg = (attr >> 4) & 7;
    wchar_t text[2] = {static_cast<wchar_t>(plat::Cp437ToUnicode(s[2 * i])), 0};
    attr_t a = A_NORMAL;
    short pair = 0;
    if (eightColours) {
      if (fg >= 8) a |= A_BOLD;
      // Pairs start at 1 because pair 0 is the terminal's default. Attribute 0x1F has fg 15 and bg
      // 1: with 16 colours that is pair 1 + 15 + 16 = 32, with eight it is bold plus pair 1 + 7 +
      // 8 = 16.
      pair = static_cast<short>(1 + (fg & 7) + 8 * bg);
    } else {
      pair = static_cast<short>(1 + fg + 16 * bg);
    }
    cchar_t cell;
    setcchar(&cell, text, a, pair, nullptr);
    mvadd_wch(i / plat::kCols, i % plat::kCols, &cell);
  }
}

PaintFigures MeasureCurses(const char* term) {
  PaintFigures f;
  // ncurses takes the screen size from these variables, and they must be set before newterm; the
  // temporary file it writes to has no window size to ask for.
  setenv("LINES", "25", 1);
  setenv("COLUMNS", "80", 1);
  std::FILE* out = std::tmpfile();
  std::FILE* in = std::fopen("/dev/null", "r");
  SCREEN* screen = newterm(term, out, in);
  if (screen == nullptr) return f;
  start_color();
  // Screen attributes keep blue in bit 0 and red in bit 2, ANSI colours the other way round, so 1
  // becomes 4 and 3 becomes 6.
  static const short kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  // COLORS has its value only after start_color.
  const bool eightColours = COLORS < 16;
  for (int fg = 0; fg < (eightColours ? 8 : 16); ++fg)
    for (int bg = 0; bg < 8; ++bg) {
      // Bright colours keep their offset of 8: fg 12 becomes 8 + kAnsi[4] = 9.
      const short cf = fg < 8 ? kAnsi[fg] : static_cast<short>(8 + kAnsi[fg - 8]);
      // The pair number must follow the same formula as in PutCursesScreen, or the cells would get
      // the wrong colours.
      init_pair(static_cast<short>(1 + fg + (eightColours ? 8 : 16) * bg), cf, kAnsi[bg]);
    }
  curs_set(0);
  // What ncurses sent while starting up is taken off the first screen's figure.
  const std::uint64_t setUp = FileSize(out);

  plat::ScreenImage a = BusyScreen(1);
  DrawMenuBar(a, 0);
  PutCursesScreen(a, eightColours);
  refresh();
  f.firstScreen = FileSize(out) - setUp;

  plat::ScreenImage b = BusyScreen(2, &a);
  PutCursesScreen(b, eightColours);
  std::uint64_t before = FileSize(out);
  refresh();
  f.fullRepaint = FileSize(out) - before;
  double refreshMicros = 0;  // the refreshes only, not the drawing
  for (int k = 0; k < kRepaints; ++k) {
    PutCursesScreen(k % 2 ? b : a, eightColours);
    const auto start = BenchClock::now();
    refresh();
    std::fflush(out);
    refreshMicros += MicrosSince(start);
  }
  f.paintMicros = refreshMicros / kRepaints;

  DrawMenuBar(b, 0);
  PutCursesScreen(b, eightColours);
  refresh();
  DrawMenuBar(b, 1);
  PutCursesScreen(b, eightColours);
  before = FileSize(out);
  refresh();
  f.menuMove = FileSize(out) - before;

  // endwin still writes to out and delscreen frees the screen that uses both streams, so the files
  // are closed last.
  endwin();
  delscreen(screen);
  std::fclose(in);
  std::fclose(out);
  return f;
}

void ReportPaint(const char* term) {
  const PaintFigures mine = MeasureBackEnd(term);
  const PaintFigures curses = MeasureCurses(term);
  std::printf(
      "  %-15s back end: first screen %6llu B, full repaint %6llu B (%.0f us, %.0f us "
      "with the pty write), menu move %4llu B = %.2f%% of full\n",
      term, static_cast<unsigned long long>(mine.firstScreen),
      static_cast<unsigned long long>(mine.fullRepaint), mine.paintMicros, mine.flushMicros,
      static_cast<unsigned long long>(mine.menuMove),
      100.0 * double(mine.menuMove) / double(mine.fullRepaint));
  std::printf(
      "  %-15s ncurses : first screen %6llu B, full repaint %6llu B (%.0f us into a file), "
      "menu move %4llu B\n",
      "", static_cast<unsigned long long>(curses.firstScreen),
      static_cast<unsigned long long>(curses.fullRepaint), curses.paintMicros,
      static_cast<unsigned long long>(curses.menuMove));
}

// ---------------------------------------------------------------------
// (b) CPU time of an idle wait for a key
// ---------------------------------------------------------------------

double CpuSeconds() {
  // RUSAGE_SELF adds up all threads of the process, so the drain thread of Pty counts too; with
  // nothing to read it sleeps.
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return double(ru.ru_utime.tv_sec) + double(ru.ru_stime.tv_sec) +
         (double(ru.ru_utime.tv_usec) + double(ru.ru_stime.tv_usec)) / 1e6;
}

void ReportIdle(int seconds) {
  Pty pty;
  plat::TerminalConsole con(pty.slave, pty.slave, "xterm-256color");
  con.cells = BusyScreen(3);
  con.flush();
  const double cpuBefore = CpuSeconds();
  const auto wallBefore = BenchClock::now();
  // Nothing writes to the master side, so no key can come and the wait should run its full time,
  // given in milliseconds.
  const plat::KeyString k = con.readKey(seconds * 1000);
  const double wall = std::chrono::duration<double>(BenchClock::now() - wallBefore).count();
  const double cpu = CpuSeconds() - cpuBefore;
  con.shutdown();
  // The three zeros in the format turn seconds into the milliseconds passed to readKey: 10 prints
  // as 10000.
  std::printf("  readKey(%d000) with no key: %.3f s waited, %.4f s CPU = %.3f%% of a core%s\n",
              seconds, wall, cpu, 100.0 * cpu / wall, k.empty() ? "" : " (a key arrived!)");
}

}  // namespace

int main(int argc, char** argv) {
  int idleSeconds = 10;
  // The bound i + 1 < argc guarantees a value after the option; text that is no number gives 0 and
  // is raised to 1 second.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--idle-seconds") == 0)
      idleSeconds = std::max(1, std::atoi(argv[i + 1]));
  // Must come before ncurses starts, which encodes its wide characters by the locale in force.
  std::setlocale(LC_ALL, "C.UTF-8");

  std::printf("Terminal back end: bytes per flush (target: menu move under 10%% of full)\n");
  for (const char* term : {"xterm-256color", "screen", "linux"}) ReportPaint(term);

  std::printf("Idle wait for a key (target: under 1%% of a core)\n");
  ReportIdle(idleSeconds);
  return 0;
}
