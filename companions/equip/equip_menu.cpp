// The menu bar of the equipment form and what each item does.
#include "common/record_form.h"
#include "common/session.h"
#include "companions/equip/equip.h"
#include "platform/command.h"

namespace equip {

namespace {

using common::FormChoice;

// Joins the texts of the equipment menu bar to the actions behind them. Menu holds the titles and
// items, and Choices lists a menu number, item number, access level and action for each entry
// special to this form, on top of the standard ones. EquipMenu passes both to the shared menu
// runner. The two lists are tied by position only, so moving an item in one means renumbering it
// in the other.
const ui::MenuTable& Menu() {
  // The digit pairs agree with the items under each title, from 07 for TOOLS and 06 for SORT to 02
  // for FILES, so an added item changes its pair too.
  static const ui::MenuTable menu = {
      {"0706040201070202"},
      {" TOOLS  ", " Add a Record       ", " Save This Record   ", " Delete This Record ",
       " Notes Section      ", " Copy Record        ", " Add a Component    ",
       " List Components    "},
      {" SORT   ", " By Equipment Number ", " By Description      ", " By Equipment Type   ",
       " By Manufacturer     ", " By Vendor           ", " By Location         "},
      {" SEARCH ", " Equipment Number          ", " Description               ",
       " Location                  ", " Find Search Pattern Again "},
      {" PRINT  ", " 100% Full Listing ", " This Record       "},
      {" METER  ", " Meter Readings "},
      {" LOG    ", " Add to Equipment History   ", " Edit Equipment History     ",
       " Delete History Log by Date ", " View History Log           ",
       " Print Out History Log      ", " Search History Log         ",
       " Sort History Log           "},
      {" HELP   ", " INDEX      ", " Quick Help "},
      {" FILES  ", " Quit To Main Menu ", " Drop To DOS       "},
  };
  return menu;
}

std::vector<FormChoice> Choices(EquipState& s) {
  using namespace common;
  RecordForm& f = s.form;
  // The key is captured by value because the action runs after this call has returned; the form is
  // held by reference and lives in the caller's state. Key 3 sorts by "EQUIP3", the third item of
  // the SORT menu.
  auto sort = [&f](int key) {
    return [&f, key] { SortFormFile(f, "EQUIP" + std::to_string(key)); };
  };
  // The mode equals the item's place in the LOG menu, so item 4, View History Log, runs mode 4.
  auto history = [&s](int mode) { return [&s, mode] { EquipHistory(s, mode); }; };
  // Items without an entry below, such as the first five under TOOLS, are left to the standard
  // choices.
  std::vector<FormChoice> choices = FormStandardChoices(f, 3, 3, 7);
  choices.insert(choices.end(),
                 {{1, 6, kEditLevel, [&s] { AddComponent(s); }},
                  {1, 7, kViewLevel, [&s] { ListComponents(s); }},
                  {2, 1, kSortLevel, sort(1)},
                  {2, 2, kSortLevel, sort(2)},
                  {2, 3, kSortLevel, sort(3)},
                  {2, 4, kSortLevel, sort(4)},
                  {2, 5, kSortLevel, sort(5)},
                  {2, 6, kSortLevel, sort(6)},
                  {4, 1, kPrintLevel, FormPrintChoice(f, [&f] { PrintEquipmentListing(f); })},
                  {4, 2, kPrintLevel, FormPrintChoice(f, [&f] { PrintThisItem(f); })},
                  {5, 1, kEditLevel, [&s] { MeterReadings(s); }},
                  {6, 1, kEditLevel, history(1)},
                  {6, 2, kEditLevel, history(2)},
                  {6, 3, kDeleteLevel, history(3)},
                  {6, 4, kViewLevel, history(4)},
                  {6, 5, kPrintLevel, history(5)},
                  {6, 6, kPrintLevel, history(6)},
                  {6, 7, kSortLevel, history(7)}});
  return choices;
}

}  // namespace

const ui::MenuTable& EquipMenuTable() {
  return Menu();
}

common::FormRedraw EquipMenu(EquipState& s) {
  return common::RunFormMenu(s.form, Menu(), Choices(s));
}

}  // namespace equip
