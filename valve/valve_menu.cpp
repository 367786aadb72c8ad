// The menu bar of the form and its dispatch with the level gates.
#include <string>

#include "common/pull_down_menu.h"
#include "common/screens.h"
#include "common/session.h"
#include "platform/command.h"
#include "ui/menubar.h"
#include "ui/screen.h"
#include "ui/window.h"
#include "valve/valve.h"
#include "valve/valve_history.h"
#include "valve/valve_listing.h"
#include "valve/valve_search.h"

namespace valve {

namespace {

constexpr int kTitleGap = 0;  // the titles side by side
constexpr int kWhite = 15;
constexpr int kBlack = 0;

// One menu item, found by title and item, both counted from 1. The meaning of argument depends on
// act: a sort key, a search type, a listing letter or a history mode; the other actions ignore it.
struct Choice {
  int title, item;
  int level;
  bool restoreFirst;  // restore the form (without the prompt box) first
  Redraw refused;     // after a refused gate
  Redraw done;        // after the action
  void (*act)(ValveState&, int argument);
  int argument;
};

// Brings back the image RunValveMenu saved just before it drew the prompt box, which removes the
// box and the menu from the screen.
void Restore(ValveState& s) {
  ui::RestoreScreen(s.screens[kFormImage]);
}

// The small functions below give operations that take only the state the two-argument form that
// Choice::act needs.
void Do(void (*operation)(ValveState&), ValveState& s) {
  operation(s);
}

void Add(ValveState& s, int) {
  Do(AddValve, s);
}
void Save(ValveState& s, int) {
  Do(ValveSaveCheck, s);
}
void Delete(ValveState& s, int) {
  Do(DeleteValve, s);
}
void Notes(ValveState& s, int) {
  Do(ValveNotes, s);
}
void Copy(ValveState& s, int) {
  Do(CopyValve, s);
}
void Sort(ValveState& s, int key) {
  // Restored here rather than through restoreFirst, so it happens only once the gate has let the
  // user in; a refused sort leaves the prompt box up.
  Restore(s);
  SortValves(s, key);
}
void Search(ValveState& s, int type) {
  // Type 4 searches again.
  if (type == 4) {
    // searchType is left alone, so the repeated search still has the type of the last one chosen.
    s.findAgain = true;
  } else {
    s.searchType = type;
    s.findAgain = false;
  }
  ValveSearch(s);
}
void Listing(ValveState& s, int mode) {
  Restore(s);
  // The table holds the letter as an int, 'A' for instance, since all actions share one argument
  // type.
  ValveListing(s, static_cast<char>(mode));
}
void History(ValveState& s, int mode) {
  ValveHistory(s, mode);
}
void Index(ValveState&, int) {
  plat::commandRunner().run("HELP");
}
void Help(ValveState& s, int) {
  QuickHelp(s);
}
void Quit(ValveState& s, int) {
  ValveExit(s);
}
void Dos(ValveState& s, int) {
  DropToDos(s);
}

constexpr Redraw kLoop = Redraw::KeyLoop;
constexpr Redraw kFull = Redraw::Full;
constexpr Redraw kValues = Redraw::ValuesOnly;

// Every item that does something.  A refused gate leaves the prompt box
// until the next redraw, unless the row says otherwise.
// clang-format off
const Choice kChoices[] = {
    {1, 1, 3, false, kFull, kFull, Add, 0},
    {1, 2, 0, false, kLoop, kFull, Save, 0},
    {1, 3, 4, false, kFull, kFull, Delete, 0},
    {1, 4, 2, false, kFull, kFull, Notes, 0},
    {1, 5, 3, false, kFull, kFull, Copy, 0},
    {2, 1, 2, false, kLoop, kFull, Sort, 1},
    {2, 2, 2, false, kLoop, kFull, Sort, 2},
    {2, 3, 2, false, kLoop, kFull, Sort, 3},
    {2, 4, 2, false, kLoop, kFull, Sort, 4},
    {2, 5, 2, false, kLoop, kFull, Sort, 5},
    {2, 6, 2, false, kLoop, kFull, Sort, 6},
    {3, 1, 1, true, kLoop, kFull, Search, 1},
    {3, 2, 1, true, kLoop, kFull, Search, 2},
    {3, 3, 1, true, kLoop, kFull, Search, 3},
    {3, 4, 1, true, kLoop, kFull, Search, 4},
    {4, 1, 1, false, kLoop, kFull, Listing, 'A'},
    {4, 2, 1, false, kLoop, kFull, Listing, 'S'},
    {4, 3, 1, false, kLoop, kFull, Listing, 'T'},
    {5, 1, 3, false, kLoop, kFull, History, 1},
    {5, 2, 3, false, kLoop, kFull, History, 2},
    {5, 3, 4, false, kLoop, kFull, History, 3},
    {5, 4, 0, false, kLoop, kFull, History, 4},
    {5, 5, 1, true, kLoop, kFull, History, 5},
    {5, 6, 1, true, kLoop, kFull, History, 6},
    {5, 7, 2, true, kLoop, kFull, History, 7},
    {6, 1, 0, false, kLoop, kFull, Index, 0},
    {6, 2, 0, true, kLoop, kFull, Help, 0},
    {7, 1, 0, false, kLoop, kFull, Quit, 0},
    {7, 2, 4, false, kFull, kFull, Dos, 0},
};
// clang-format on

Redraw Dispatch(ValveState& s, int title, int item) {
  // The pick 0, 0 runs no action. The restored image already holds the form, so redrawing the
  // values is enough.
  if (title == 0 && item == 0) {
    common::KeyClick();
    Restore(s);
    return kValues;
  }
  for (const Choice& c : kChoices) {
    if (c.title != title || c.item != item) continue;
    common::KeyClick();
    // Comes before the gate, so a refused row with this flag still loses its prompt box. Search at
    // level 0 is such a case: the form is restored, then kLoop returns to the keys without a
    // redraw.
    if (c.restoreFirst) Restore(s);
    // A level equal to the row's is enough: level 3 may add a record, while level 2 gets the row's
    // refused redraw and the action does not run.
    if (s.level < c.level) return c.refused;
    c.act(s, c.argument);
    return c.done;
  }
  // A pick without a row in the table does nothing, and the full redraw clears the prompt box.
  return kFull;
}

}  // namespace

// The rows and their items must stay in the order of the title and item numbers in kChoices,
// because Dispatch knows a pick only by position. The digit pairs in the first row equal the item
// counts of the titles, 05 for TOOLS and 06 for SORT, so adding or removing an item means changing
// the pair too.
ui::MenuTable ValveMenuTable() {
  return {
      {"05060403070202"},
      {" TOOLS  ", " Add a Record       ", " Save This Record   ", " Delete This Record ",
       " Notes Section      ", " Copy Record        "},
      {" SORT   ", " By Valve ID Number  ", " By Valve Name       ", " By Valve Type       ",
       " By Manufacturer     ", " By Vendor           ", " By Storage Location "},
      {" SEARCH ", " Valve Name                ", " Valve ID Number           ",
       " Valve Serial Number       ", " Find Search Pattern Again "},
      {" PRINT  ", " 100% Full Printout ", " 100% Summary       ", " This Record        "},
      {" LOG    ", " Add to Valve History       ", " Edit Valve History         ",
       " Delete History Log by Date ", " View History Log           ",
       " Print Out History Log      ", " Search History Log         ",
       " Sort History Log           "},
      {" HELP   ", " INDEX      ", " Quick Help "},
      {" FILES  ", " Quit To Main Menu ", " Drop To DOS       "},
  };
}

Redraw RunValveMenu(ValveState& s) {
  common::KeyClick();
  // The field loses its highlight before the image is saved; otherwise each later restore would
  // bring the highlight back.
  ShowValveField(s, s.field, s.attrs.windowText);
  // Must precede the prompt box, or Restore would put the box back instead of removing it. Saving
  // again here also takes in fields edited since the form was drawn.
  ui::SaveScreen(s.screens[kFormImage]);
  ui::DrawWindow(20, 20, 3, 42, 78, 2, 2, "", 3);
  ui::PrintAt("Press ESC to Quit", 21, 32, s.attrs.prompt);
  const common::MenuPick pick = common::PullDownMenu(s.menu, s.attrs.highlight, kTitleGap);
  return Dispatch(s, pick.title, pick.item);
}

// Saves the form, has the external sort rewrite the valve file, then starts again at the first
// live record. Record numbers from before the sort no longer point to the same valves.
void SortValves(ValveState& s, int key) {
  // A record whose save failed stays on the form with its edits; the
  // sort would read the file afresh over them.
  if (RunSaveCheck(s) == SaveOutcome::Failed) return;
  // The sort program works on the file itself, so it is closed here and opened again only after
  // the command and the capacity reload.
  s.valves.close();
  // The key becomes part of the argument: key 3 runs "RUXSORT VALVE3".
  plat::commandRunner().run("RUXSORT VALVE" + std::to_string(key));
  // The sort rebuilds the file and stores its new count in entry 23.
  ReloadValveCapacity(s);
  OpenValveFile(s);
  s.step = 1;
  // MoveForward begins at current + step, so 0 + 1 makes record 1 the first one tried; free slots
  // after it are skipped as in any other move.
  s.current = 0;
  MoveForward(s);
}

// Keeps the screen in kBoxImage, so the form image in kFormImage is not overwritten while the user
// is in the command interpreter.
void DropToDos(ValveState& s) {
  ui::SaveScreen(s.screens[kBoxImage]);
  common::ShellToCommandInterpreter(kWhite, kBlack);
  ui::RestoreScreen(s.screens[kBoxImage]);
}

}  // namespace valve
