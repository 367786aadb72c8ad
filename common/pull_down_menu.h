// The suite's pull-down menu bar in its own colours: blue bar with bright
// hot letters, lists in black on grey, the chosen item in the
// configuration's highlight.
#pragma once

#include "ui/menubar.h"

namespace common {

struct MenuPick {
  int title = 0;  // 0: the menu was left with ESC
  int item = 0;
};

// `titleGap` blank columns between the titles; the lists in the menu's
// own frame style.
MenuPick PullDownMenu(const ui::MenuTable& menu, int selectionAttr, int titleGap = 1);

}  // namespace common
