// The main screen of a companion program, below the header: the body the
// program draws, "Press F1 for Menu - Press ESC to Quit", the clock, the
// pull-down menu with its level gates, the idle screen saver; and the
// message and question windows of the companions' forms.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/companion.h"
#include "ui/menubar.h"

namespace common {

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

struct CompanionScreen {
  std::string title;               // header title
  std::function<void()> drawBody;  // may be empty
  std::vector<CompanionTitle> menu;
  int promptRow = 12;  // of "Press F1 for Menu - Press ESC to Quit"
};

// Header, body, prompt and clock; F1 or Enter opens the menu, ESC returns,
// 120 idle seconds start the screen saver.  Returns when ESC or an EXIT
// item is chosen.
void CompanionMainScreen(CompanionSession& s, const CompanionScreen& screen);

// The menu table MenuBar takes, from the titles.
ui::MenuTable CompanionMenuTable(const std::vector<CompanionTitle>& menu);

// A window at row 18 with one or two lines and "Hit Any Key To Continue",
// waiting for a key (the clock runs).
void CompanionMessage(const CompanionSession& s, const std::string& line1,
                      const std::string& line2 = "");

// A question window answered by one key; `yesDefault` is what any key
// other than Y or N means.  True for yes.
bool CompanionQuestion(const CompanionSession& s, const std::string& question, bool yesDefault);

}  // namespace common
