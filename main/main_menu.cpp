// The pull-down main menu and the dispatch of every choice, with the
// level gates of the setup screens, the clearances and the shell.
#include <string>
#include <vector>

#include "common/pull_down_menu.h"
#include "common/screens.h"
#include "common/session.h"
#include "main/rux.h"
#include "ui/menubar.h"
#include "ui/screen.h"

namespace rux {

namespace {

// Takes one pick from the main menu and runs at most one action for it. MainMenu builds the
// caption table from kMenu, gets a title and item from PullDownMenu and passes them to RunChoice,
// which finds the pair in kDispatch and checks the session level. The small functions in between
// give unlike calls one signature, so one table can hold them. Position alone links kMenu to
// kDispatch, so inserting an item shifts the numbers after it.
struct MenuTitle {
  const char* caption;
  std::vector<const char*> items;
};

// Items are padded to the width of their drop-down list.
const std::vector<MenuTitle> kMenu = {
    {" DATABASES ", {" Manufacturers ", " Vendors       ", " Parts         "}},
    {" EQUIPMENT ",
     {" Listings             ", " PM - Tasks           ", " Uscheduled Tasks     ",
      " Work Orders          ", " Hours Update         ", " History Operations   ",
      " PM Masters - Yearly  ", " PM Masters - Summary "}},
    {" VALVE ",
     {" Listings           ", " PM - Tasks         ", " US - TASKS         ",
      " Work Orders        ", " History Operations "}},
    {" UTILITIES ",
     {" Label Printouts                   ", " Inventory Transactions (Recieved) ",
      " Inventory Transactions (Consumed) ", " Color Configuration               ",
      " Data Paths / Record Lengths       ", " General Program Setup             ",
      " Security Clearances               ", " Equipment Task Editor             ",
      " Valve Task Editor                 "}},
    {" AUXILLARY ",
     {" Parts Forecasting          ", " Task List Summary          ",
      " Labor Cost Forecasting     ", " User Log Operations        ",
      " Employees Wage Log         ", " Inventory Transactions Log ",
      " RUX Error Log              "}},
    {" HELP ", {" INDEX                ", " Warranty & Liability "}},
    {" MAIL ", {" Mail Room "}},
    {" FILES ", {" EXIT              ", " Drop To DOS       ", " Backup Data Files "}},
};

constexpr int kYellow = 14;
constexpr int kBlack = 0;

using Action = void (*)(RuxState&, const char* argument);

// Title and item count from 1 in the order of kMenu, so 4, 7 is Security Clearances.
struct Dispatch {
  int title;
  int item;
  int level;  // lowest session level allowed
  Action action;
  // Passed on unchanged: a list selector for Company, a command line for Start, and ignored by the
  // other actions.
  const char* argument;
};

// Gives the pair 0, 0 a row, so it sounds the click in RunChoice and does nothing else.
void Nothing(RuxState&, const char*) {}
void Company(RuxState& s, const char* selector) {
  CompanyEditor(s, selector);
}
void Start(RuxState&, const char* commandLine) {
  StartProgram(commandLine);
}
void Colours(RuxState& s, const char*) {
  ColourSetup(s);
}
void Paths(RuxState& s, const char*) {
  PathSetup(s);
}
void General(RuxState& s, const char*) {
  GeneralSetup(s);
}
void Security(RuxState& s, const char*) {
  SecurityEditor(s);
}
void Warranty(RuxState& s, const char*) {
  WarrantyScreen(s);
}
// ExitSequence ends by throwing ProgramEnded, so control does not come back to RunChoice from
// here.
void Exit(RuxState& s, const char*) {
  ExitSequence(s);
}
void Shell(RuxState&, const char*) {
  common::ShellToCommandInterpreter(kYellow, kBlack);
}

// Every choice that does something; each sounds the click first, also
// when its gate then refuses it.  Choices not listed do nothing at all.
constexpr Dispatch kDispatch[] = {
    {0, 0, 0, Nothing, ""},        {1, 1, 0, Company, "1"},       {1, 2, 0, Company, "2"},
    {1, 3, 0, Start, "PARTS"},     {2, 1, 0, Start, "EQUIP"},     {2, 2, 0, Start, "TASKS 1"},
    {2, 3, 0, Start, "OFFPLAN 1"}, {2, 4, 0, Start, "WORK 1"},    {3, 1, 0, Start, "VALVE"},
    {3, 2, 0, Start, "TASKS 2"},   {3, 3, 0, Start, "OFFPLAN 2"}, {3, 4, 0, Start, "WORK 2"},
    {4, 1, 0, Start, "TRANS 1"},   {4, 2, 0, Start, "TRANS 2"},   {4, 3, 0, Start, "TRANS 3"},
    {4, 4, 3, Colours, ""},        {4, 5, 3, Paths, ""},          {4, 6, 3, General, ""},
    {4, 7, 4, Security, ""},       {6, 1, 0, Start, "HELP"},      {6, 2, 0, Warranty, ""},
    {8, 1, 0, Exit, ""},           {8, 2, 4, Shell, ""},          {8, 3, 0, Start, "BACK"},
};

void RunChoice(RuxState& s, int title, int item) {
  for (const Dispatch& d : kDispatch) {
    if (d.title != title || d.item != item) continue;
    common::KeyClick();
    // At level 2, Color Configuration with its gate of 3 gives the click and nothing more; at 3 it
    // opens.
    if (s.level >= d.level) d.action(s, d.argument);
    return;
  }
}

}  // namespace

ui::MenuTable MainMenuTable() {
  // One row more than there are titles: row 0 is for the counts, and title t of kMenu, counted
  // from 0, goes to row t + 1.
  ui::MenuTable table(kMenu.size() + 1);
  std::string counts;
  for (size_t t = 0; t < kMenu.size(); ++t) {
    const MenuTitle& title = kMenu[t];
    // Two digits for each title, so 8 items give 08 and the whole row comes to 0308050907020103. A
    // count of 100 would break the pairs.
    counts += (title.items.size() < 10 ? "0" : "") + std::to_string(title.items.size());
    table[t + 1].push_back(title.caption);
    for (const char* item : title.items) table[t + 1].push_back(item);
  }
  table[0].push_back(counts);
  return table;
}

// A pick that was refused or matches no row returns like one that ran; MainScreenPass then ends
// and the main screen is drawn again.
void MainMenu(RuxState& s) {
  ui::MenuTable table = MainMenuTable();
  ui::PrintAt("Use the arrow keys to highlight and press <ENTER> to select", 12, 10,
              s.cfg.attrs.prompt);
  const common::MenuPick pick = common::PullDownMenu(table, s.cfg.attrs.highlight);
  RunChoice(s, pick.title, pick.item);
}

}  // namespace rux
