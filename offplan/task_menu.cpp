// The menu bar of the task form and the dispatch of its choices, each
// with its level gate and where the main loop goes on afterwards.
#include <array>

#include "common/pull_down_menu.h"
#include "common/screens.h"
#include "offplan/offplan.h"
#include "offplan/task_search.h"
#include "offplan/work_orders.h"
#include "ui/menubar.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace offplan {

namespace {

// Runs one visit to the menu bar: the prompt goes up, the user picks, the pair of title and item
// is looked up in kMenuChoices, the level is checked and the action runs. The Next that comes back
// tells the caller how much of the screen to draw again. The menu texts and kMenuChoices are
// separate lists joined only by position, so an item that is added or moved has to change in both.
// kFirstImage holds the form without the prompt and is what takes the prompt off again.
constexpr int kAny = 0;

struct MenuChoice {
  int title;
  int item;
  int level;          // lowest level allowed
  bool restoreFirst;  // the form without the menu prompt comes back first
  Next refused;       // where a refused level gate leads
  // A lambda without captures converts to this plain pointer, so an action reaches everything
  // through OffplanState. The quit item returns no Next, which holds only because ExitSequence
  // does not come back.
  Next (*action)(OffplanState&);
};

using S = OffplanState;

// Fits operations that take the state alone; sorts, searches and listings also need an item number
// and have their Next written out in the table.
Next Full(S& s, void (*operation)(S&)) {
  operation(s);
  return Next::FullRedraw;
}

// clang-format off
const std::array<MenuChoice, 20> kMenuChoices{{
    {1, 1, 3, false, Next::FullRedraw, [](S& s) { return Full(s, AddTaskRecord); }},
    {1, 2, kAny, false, Next::FullRedraw, [](S& s) { return Full(s, SavePrompt); }},
    {1, 3, 4, false, Next::FullRedraw, [](S& s) { return Full(s, DeleteTaskRecord); }},
    {1, 4, 2, false, Next::FullRedraw, [](S& s) { return Full(s, EditTaskNotes); }},
    {1, 5, 3, false, Next::FullRedraw, [](S& s) { return Full(s, CopyTaskRecord); }},
    {2, 1, 2, true, Next::FormRedraw, [](S& s) { SortTaskFile(s, 1); return Next::FullRedraw; }},
    {2, 2, 2, true, Next::FormRedraw, [](S& s) { SortTaskFile(s, 2); return Next::FullRedraw; }},
    {2, 3, 2, true, Next::FormRedraw, [](S& s) { SortTaskFile(s, 3); return Next::FullRedraw; }},
    {3, 1, 1, true, Next::FormRedraw, [](S& s) { TaskSearch(s, 1); return Next::FormRedraw; }},
    {3, 2, 1, true, Next::FormRedraw, [](S& s) { TaskSearch(s, 2); return Next::FormRedraw; }},
    {4, 1, 1, true, Next::FormRedraw, [](S& s) { RunListing(s, 1); return Next::FullRedraw; }},
    {4, 2, 1, true, Next::FormRedraw, [](S& s) { RunListing(s, 2); return Next::FullRedraw; }},
    {5, 1, 2, false, Next::FormRedraw, [](S& s) { return Full(s, WorkOrderScreen); }},
    {5, 2, 4, true, Next::FormRedraw, [](S& s) { return Full(s, ResetWorkOrders); }},
    {5, 3, 2, true, Next::FormRedraw, [](S& s) { return Full(s, PrintWorkOrder); }},
    {5, 4, 2, false, Next::FormRedraw, [](S& s) { return Full(s, ToggleHardCopy); }},
    {6, 1, kAny, false, Next::FullRedraw, [](S& s) { return Full(s, RunHelpProgram); }},
    {6, 2, kAny, true, Next::FullRedraw, [](S& s) { return Full(s, ShortHelp); }},
    {7, 1, kAny, false, Next::FullRedraw, [](S& s) -> Next { ExitSequence(s); }},
    {7, 2, 4, false, Next::FullRedraw, [](S& s) { return Full(s, DropToDos); }},
}};
// clang-format on

const MenuChoice* FindChoice(int title, int item) {
  for (const MenuChoice& c : kMenuChoices)
    if (c.title == title && c.item == item) return &c;
  // RunTaskMenu takes nullptr as a menu left without a choice and goes back to the form.
  return nullptr;
}

// The fourth WORK ORDERS item tells the hard-copy option of WORK.CFG.
const char* HardCopyItem(const OffplanState& s) {
  // Everything but "Y" reads as No. Both texts are padded to 23 characters, the width of the other
  // items under this title.
  return s.workCounter[4] == "Y" ? " Hard Copy Print - Yes " : " Hard Copy Print - No  ";
}

void OpenMenuPrompt(OffplanState& s) {
  plat::ScreenImage& first = s.screens[kFirstImage];
  ui::RestoreScreen(first);
  ui::SaveScreen(first);
  // The prompt is drawn after the image is saved; the other way round, kFirstImage would hold it
  // and every later restore would bring it back.
  ui::DrawWindow(20, 20, 3, 42, 78, 2, 2, "", 3);
  ui::PrintAt("Press ESC to Quit", 21, 32, s.attrs.prompt);
}

}  // namespace

ui::MenuTable TaskMenuTable(const OffplanState& s) {
  // The first entry has two digits for each title, the number of its items: 05 for the five under
  // TOOLS, 04 for the four under WORK ORDERS. It has to be kept in step with the lists below it.
  return {
      {"05030202040202"},
      {" TOOLS  ", " Add a Record       ", " Save This Record   ", " Delete This Record ",
       " Notes Section      ", " Copy Record        "},
      {" SORT   ", " By Task ID Number  ", " By Priority Number ", " By Schedule        "},
      {" SEARCH ", " Task ID Number ", " Task 1         "},
      {" PRINT  ", " 100% Full Printout ", " This Record        "},
      {" WORK ORDERS ", " Update Work Orders    ", " Reset Work Orders     ",
       " Print Work Order      ", HardCopyItem(s)},
      {" HELP   ", " INDEX      ", " Quick Help "},
      {" FILES  ", " Quit To Main Menu ", " Drop To DOS       "},
  };
}

Next RunTaskMenu(OffplanState& s) {
  OpenMenuPrompt(s);
  // Built anew at each visit so that the hard-copy item shows the present value of
  // s.workCounter[4].
  s.menu = TaskMenuTable(s);
  const auto [title, item] = common::PullDownMenu(s.menu, s.attrs.highlight);
  common::KeyClick();
  const MenuChoice* choice = FindChoice(title, item);
  if (choice == nullptr) {
    ui::RestoreScreen(s.screens[kFirstImage]);
    return Next::FormRedraw;
  }
  // Level 3 choosing Reset Work Orders, which asks for 4, is turned back with FormRedraw before
  // the action starts; level 4 goes on.
  if (s.level < choice->level) {
    // The menu prompt must not stay on the form (nor in its saved image).
    ui::RestoreScreen(s.screens[kFirstImage]);
    return choice->refused;
  }
  // A search saves the screen it finds as kSecondImage and restores it after a hit, so the prompt
  // has to be gone before such an action begins.
  if (choice->restoreFirst) ui::RestoreScreen(s.screens[kFirstImage]);
  return choice->action(s);
}

}  // namespace offplan
