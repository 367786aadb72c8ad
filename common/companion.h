// The frame every companion program of the suite runs in: start-up
// (configuration, colours, level, the "SHELL to" line), the main screen
// with its header, clock, pull-down menu, screen saver and ESC, F10 from
// anywhere, the error trap with the program's own RUXERR.LOG prefix, and
// the "EXIT From" line at the end.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "common/config.h"
#include "ui/menubar.h"

namespace common {

// Session state of a companion program.
struct Companion {
  std::string exeName;  // "TRANS": the "TRANS.EXE" prefix of RUXERR.LOG
  std::string logName;  // "Inventory Transactions": the USER.LOG lines' name
  MasterConfig cfg;
  int level = 4;
};

// One item of a companion's menu: its text (padded to the list width),
// the lowest level allowed and what it does.  A refused item does nothing.
struct CompanionItem {
  std::string text;
  int level = 1;
  std::function<void()> action;  // empty: leaves the program (EXIT)
};
struct CompanionTitle {
  std::string caption;
  std::vector<CompanionItem> items;
};

// The program's main screen below the header.
struct CompanionScreen {
  std::string title;                 // header title
  std::function<void()> drawBody;    // may be empty
  std::vector<CompanionTitle> menu;  // the pull-down menu
  int promptRow = 12;                // of "Press F1 for Menu - Press ESC to Quit"
};

// Clock position of every companion screen (inside the header's box).
constexpr int kCompanionClockRow = 2;
constexpr int kCompanionClockCol = 72;

// "  SHELL to <name> At hh:mm:ss" / "  EXIT From <name> At hh:mm:ss".
std::string CompanionShellLine(const std::string& logName);
std::string CompanionExitLine(const std::string& logName);

// Loads MASTER.CFG, takes the level (USER.TMP when Security is on, else 4)
// and appends the "SHELL to" line.
void StartCompanion(Companion& c);

// Thrown to end the program from anywhere below RunCompanion.
struct CompanionEnded : std::exception {
  int status = 0;
  explicit CompanionEnded(int s = 0) : status(s) {}
  const char* what() const noexcept override { return "companion ended"; }
};

// Runs `body` after StartCompanion with F10 enabled; F10 and the end of the
// body go to the exit ("EXIT From" line); a run-time error shows the error
// window, logs it with the program's prefix, waits for a key and exits.
// Returns the process status (0, or 1 after an error).
int RunCompanion(Companion& c, const std::function<void(Companion&)>& body);

// The main screen loop: header, body, "Press F1 for Menu - Press ESC to
// Quit", the clock; F1 or Enter opens the menu, ESC returns, 120 idle
// seconds start the screen saver.  Returns when ESC or an EXIT item is
// chosen.
void CompanionMainScreen(Companion& c, const CompanionScreen& screen);

// The menu table MenuBar takes, from the titles.
ui::MenuTable CompanionMenuTable(const std::vector<CompanionTitle>& menu);

// A message window at row 18 under the header with one or two lines, "Hit
// Any Key To Continue", waiting for a key (the clock runs).
void CompanionMessage(const Companion& c, const std::string& line1, const std::string& line2 = "");

// A question window; true for Y.  `yesDefault` is what any other key means.
bool CompanionQuestion(const Companion& c, const std::string& question, bool yesDefault);

}  // namespace common
