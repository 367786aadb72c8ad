// Per-key processing time of the menu bar and the field editor on the
// memory console: what the text UI itself costs, without any terminal.
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/keys.h"
#include "platform/memoryconsole.h"
#include "ui/editfield.h"
#include "ui/menubar.h"

namespace {

using Clock = std::chrono::steady_clock;

ui::MenuTable BenchMenu() {
  ui::MenuTable menu(8);
  menu[0] = {"05060403070202"};
  const char* titles[] = {" TOOLS  ", " SORT   ", " SEARCH ", " PRINT  ",
                          " LOG    ", " HELP   ", " FILES  "};
  const int counts[] = {5, 6, 4, 3, 7, 2, 2};
  for (int t = 1; t <= 7; ++t) {
    menu[t].push_back(titles[t - 1]);
    for (int i = 1; i <= counts[t - 1]; ++i)
      menu[t].push_back(" Item " + std::to_string(i) + "       ");
  }
  return menu;
}

double MicrosPerKey(Clock::duration d, int keys) {
  return std::chrono::duration<double, std::micro>(d).count() / keys;
}

// Right and Left with the list open: every key closes one list and opens
// another.
double MenuMoves(plat::MemoryConsole& con, int keys) {
  const ui::MenuTable menu = BenchMenu();
  con.pushKey("\r");
  for (int k = 0; k < keys; ++k)
    con.pushKey(plat::Extended(k % 3 == 2 ? plat::kLeft : plat::kRight));
  con.pushKey("\x1b");
  int title = 1, item = 0;
  const auto start = Clock::now();
  ui::MenuBar(menu, 30, 31, 120, 112, 0x1E, 2, title, item);
  return MicrosPerKey(Clock::now() - start, keys + 2);
}

double FieldTyping(plat::MemoryConsole& con, int keys) {
  for (int k = 0; k < keys; ++k) con.pushKey(std::string(1, char('A' + k % 26)));
  con.pushKey("\r");
  std::string text(40, ' ');
  int exitKey = 0;
  const auto start = Clock::now();
  ui::EditField(text, 10, 20, 0x1E, 0, exitKey);
  return MicrosPerKey(Clock::now() - start, keys + 1);
}

}  // namespace

int main() {
  plat::MemoryConsole con;
  plat::setConsole(&con);
  constexpr int kKeys = 20000;
  std::printf("MenuBar, Right/Left with the list open: %.2f us per key\n", MenuMoves(con, kKeys));
  std::printf("EditField, typing into 40 characters:   %.2f us per key\n", FieldTyping(con, kKeys));
  plat::setConsole(nullptr);
  return 0;
}
