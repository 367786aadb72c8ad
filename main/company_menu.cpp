// The editor's menu bar and what each choice does, with its level gate.
#include <array>

#include "common/screens.h"
#include "common/session.h"
#include "main/company.h"
#include "ui/menubar.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace rux {

namespace {

// Runs one visit to the editor's pull-down menu and answers with the EditorStep the editor is to
// take next. RunCompanyMenu saves the form in screens[1], opens the prompt, gets a title and item
// from the menu bar and looks the pair up in kMenuChoices, whose row holds the level gate and the
// action. The captions here and those rows are tied only by position, so an item moved in one must
// be moved in the other.
ui::MenuTable CompanyMenuTable(const CompanyList& list) {
  // Selector 1 is the manufacturers list, so its menu offers the switch to Vendors.
  const bool manufacturers = std::string(list.selector) == "1";
  // The first row gives each title's item count in two digits: 04 for DATABASES, 03 for TOOLS,
  // down to 03 for FILES. A new item needs its pair raised too.
  return {
      {"04030403030203"},
      {" DATABASES ", manufacturers ? " Vendors       " : " Manufacturers ", " Parts         ",
       " Equipment     ", " Valve         "},
      {" TOOLS ", " Add a Record       ", " Save This Record   ", " Delete This Record "},
      {" SORT ", " By Company ID Number ", " By Company Name      ", " By State             ",
       " By Zip Code        "},
      {" PRINT ", " 100% Full Printout ", " 100% Summary       ", " This Record        "},
      {" UTILITIES ", " Color Configuration         ", " Data Paths / Record Lengths ",
       " General Program Setup       "},
      {" HELP ", " INDEX                ", " Warranty & Liability "},
      {" FILES ", " EXIT TO DOS       ", " Drop To DOS       ", " Quit To Main Menu "},
  };
}

// What a refused level gate leads to.
enum class Refused { ShowMenuAgain, Redraw };

// Title and item count from 1, so 2, 3 is Delete This Record under TOOLS.
struct MenuChoice {
  int title;
  int item;
  int level;           // lowest level allowed
  bool restoreScreen;  // the screen under the menu prompt comes back first
  Refused refused;
  EditorStep (*action)(CompanyEditorState&);
};

EditorStep StartAndLeave(CompanyEditorState& e, const char* commandLine) {
  // Closed before the other program is started, so this editor no longer has the list open by
  // then.
  e.file.close();
  StartProgram(commandLine);
  return EditorStep::Leave;
}

// The key, 1 to 4, picks a row of kSortKeys: 2 sorts by name, then state. A finished sort restores
// screens[1] itself.
EditorStep Sort(CompanyEditorState& e, int key) {
  SortCompanyFile(e, key);
  return EditorStep::Redraw;
}

EditorStep Print(CompanyEditorState& e, CompanyPrintMode mode) {
  PrintCompanyList(e, mode);
  return EditorStep::Redraw;
}

EditorStep DropToDos(CompanyEditorState& e) {
  // A slot of its own, since screens[1] holds the form saved by OpenMenuPrompt.
  plat::ScreenImage& image = e.rux.screens[2];
  ui::SaveScreen(image);
  common::ShellToCommandInterpreter(15, 0);
  ui::RestoreScreen(image);
  return EditorStep::Redraw;
}

constexpr int kAny = 0;
using E = CompanyEditorState;

// clang-format off
const std::array<MenuChoice, 22> kMenuChoices{{
    {1, 1, kAny, false, Refused::Redraw, [](E&) { return EditorStep::SwitchList; }},
    {1, 2, kAny, false, Refused::Redraw, [](E& e) { return StartAndLeave(e, "PARTS"); }},
    {1, 3, kAny, false, Refused::Redraw, [](E& e) { return StartAndLeave(e, "EQUIP"); }},
    {1, 4, kAny, false, Refused::Redraw, [](E& e) { return StartAndLeave(e, "VALVE"); }},
    {2, 1, 3, true, Refused::ShowMenuAgain, AddCompanyRecord},
    // Saving writes to the file, so it asks the level of editing.
    {2, 2, 3, false, Refused::ShowMenuAgain, SaveCompanyRecord},
    {2, 3, 3, true, Refused::ShowMenuAgain, DeleteCompanyRecord},
    {3, 1, 2, true, Refused::ShowMenuAgain, [](E& e) { return Sort(e, 1); }},
    {3, 2, 2, true, Refused::ShowMenuAgain, [](E& e) { return Sort(e, 2); }},
    {3, 3, 2, true, Refused::ShowMenuAgain, [](E& e) { return Sort(e, 3); }},
    {3, 4, 2, true, Refused::ShowMenuAgain, [](E& e) { return Sort(e, 4); }},
    {4, 1, 1, true, Refused::ShowMenuAgain, [](E& e) { return Print(e, CompanyPrintMode::Full); }},
    {4, 2, 1, true, Refused::ShowMenuAgain, [](E& e) { return Print(e, CompanyPrintMode::Summary); }},
    {4, 3, 1, true, Refused::ShowMenuAgain, [](E& e) { return Print(e, CompanyPrintMode::Single); }},
    {5, 1, 3, false, Refused::ShowMenuAgain, [](E& e) { ColourSetup(e.rux); return EditorStep::Redraw; }},
    {5, 2, 3, false, Refused::ShowMenuAgain, [](E& e) { PathSetup(e.rux); return EditorStep::Redraw; }},
    {5, 3, 3, false, Refused::ShowMenuAgain, [](E& e) { GeneralSetup(e.rux); return EditorStep::Redraw; }},
    // The key list is shown over the form, not over the menu prompt.
    {6, 1, kAny, true, Refused::Redraw, [](E& e) { CompanyKeyHelp(e); return EditorStep::Redraw; }},
    {6, 2, kAny, false, Refused::Redraw, [](E& e) { WarrantyScreen(e.rux); return EditorStep::Redraw; }},
    {7, 1, kAny, false, Refused::Redraw, [](E&) { return EditorStep::ExitProgram; }},
    {7, 2, 4, false, Refused::Redraw, DropToDos},
    {7, 3, kAny, false, Refused::Redraw, [](E&) { return EditorStep::Leave; }},
}};
// clang-format on

const MenuChoice* FindChoice(int title, int item) {
  for (const MenuChoice& c : kMenuChoices)
    if (c.title == title && c.item == item) return &c;
  return nullptr;
}

void OpenMenuPrompt(CompanyEditorState& e) {
  // The field is redrawn in the window text colour before the save and the prompt drawn after it,
  // so a restore brings back the form without the prompt.
  ShowCompanyField(e, e.field, e.rux.cfg.attrs.windowText);
  ui::SaveScreen(e.rux.screens[1]);
  ui::DrawWindow(20, 17, 3, 42, 78, 2, 2, "", 3);
  ui::PrintAt("Press ESC to Quit", 21, 29, e.rux.cfg.attrs.prompt);
}

}  // namespace

EditorStep RunCompanyMenu(CompanyEditorState& e) {
  for (;;) {
    OpenMenuPrompt(e);
    int title = 0;  // no blank columns between titles
    int item = 0;   // solid-block list frame
    ui::MenuBar(CompanyMenuTable(*e.list), 30, 31, 120, 112, e.rux.cfg.attrs.highlight, 2, title,
                item);
    const MenuChoice* choice = FindChoice(title, item);
    if (choice == nullptr) {
      if (item == 0) common::KeyClick();
      return EditorStep::Redraw;
    }
    // At level 2 a sort runs, as 2 is not below 2, while Add a Record at 3 is refused without a
    // click.
    if (e.rux.level < choice->level) {
      if (choice->refused == Refused::ShowMenuAgain) {
        // The prompt is taken off first, or the next OpenMenuPrompt would save it as part of the
        // form.
        ui::RestoreScreen(e.rux.screens[1]);
        continue;
      }
      return EditorStep::Redraw;
    }
    common::KeyClick();
    // Done before the action, as adding and sorting draw their own windows over the form.
    if (choice->restoreScreen) ui::RestoreScreen(e.rux.screens[1]);
    return choice->action(e);
  }
}

}  // namespace rux
