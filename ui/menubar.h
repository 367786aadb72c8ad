// The pull-down menu bar.
#pragma once

#include <string>
#include <vector>

namespace ui {

// menu[0][0] is the count text (two digits per title); menu[t][0] the
// caption of title t; menu[t][i] its items.
using MenuTable = std::vector<std::vector<std::string>>;

// title in: blank columns between titles; out: chosen title, 0 cancelled.
// item in: list frame style (> 0) else 5; out: chosen item, 0 cancelled.
void MenuBar(const MenuTable& menu, int barAttr, int hotAttr, int listAttr, int itemAttr,
             int selectionAttr, int shadowStyle, int& title, int& item);

}  // namespace ui
