// The menu bar of the parts form and what each item does.
#include "common/record_form.h"
#include "common/session.h"
#include "companions/parts/parts.h"
#include "platform/command.h"
#include "ui/screen.h"

namespace parts {

namespace {

using common::FormChoice;

// Pairs a fixed table of menu texts with a list of actions and hands both to the shared form menu.
// The two are tied only by position, title and item counted from 1, so moving a text means
// renumbering its action. The table is built once and shared, while the actions are made anew for
// each opening of the menu because they refer to the form in use.
const ui::MenuTable& Menu() {
  static const ui::MenuTable menu = {
      {"050304040202"},
      {" TOOLS  ", " Add a Record       ", " Save This Record   ", " Delete This Record ",
       " Notes Section      ", " Copy Record        "},
      {" SORT   ", " By Part Number  ", " By Description  ", " By Location     "},
      {" SEARCH ", " Part Number               ", " Description               ",
       " Location                  ", " Find Search Pattern Again "},
      {" PRINT  ", " 100% Full Listing ", " This Record       ", " Stock Value       ",
       " Reorder List      "},
      {" HELP   ", " INDEX      ", " Quick Help "},
      {" FILES  ", " Quit To Main Menu ", " Drop To DOS       "},
  };
  return menu;
}

std::vector<FormChoice> Choices(common::RecordForm& f) {
  using namespace common;
  // Makes one action per sort key. The key is captured by value, since the parameter is gone by
  // the time the action runs; the form is captured by reference and must outlive the list.
  auto sort = [&f](const char* key) { return [&f, key] { SortFormFile(f, key); }; };
  std::vector<FormChoice> choices = FormStandardChoices(f, 3, 3, 5);
  // Adds the SORT and PRINT titles to the standard choices: {4, 2} is PRINT / This Record. Each
  // row carries its own level, kSortLevel or kPrintLevel.
  choices.insert(choices.end(),
                 {{2, 1, kSortLevel, sort("PARTS1")},
                  {2, 2, kSortLevel, sort("PARTS2")},
                  {2, 3, kSortLevel, sort("PARTS3")},
                  {4, 1, kPrintLevel, FormPrintChoice(f, [&f] { PrintFullListing(f); })},
                  {4, 2, kPrintLevel, FormPrintChoice(f, [&f] { PrintThisPart(f); })},
                  {4, 3, kPrintLevel, FormPrintChoice(f, [&f] { PrintStockValue(f); })},
                  {4, 4, kPrintLevel, FormPrintChoice(f, [&f] { PrintReorderList(f); })}});
  return choices;
}

}  // namespace

const ui::MenuTable& PartsMenuTable() {
  return Menu();
}

common::FormRedraw PartsMenu(common::RecordForm& f) {
  return common::RunFormMenu(f, Menu(), Choices(f));
}

}  // namespace parts
