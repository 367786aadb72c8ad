// The menu bar of the parts form and what each item does.
#include "common/record_form.h"
#include "common/session.h"
#include "companions/parts/parts.h"
#include "platform/command.h"
#include "ui/screen.h"

namespace parts {

namespace {

using common::FormChoice;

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
  auto sort = [&f](const char* key) { return [&f, key] { SortFormFile(f, key); }; };
  auto search = [&f](int type, bool again) {
    return [&f, type, again] { FormSearchRecords(f, again ? f.searchType : type, again); };
  };
  auto print = [&f](void (*listing)(RecordForm&)) {
    return [&f, listing] {
      FormSaveCheck(f);
      listing(f);
    };
  };
  return {
      {1, 1, kEditLevel, [&f] { AddFormRecord(f); }},
      {1, 2, kViewLevel, [&f] { FormSaveCheck(f); }},
      {1, 3, kDeleteLevel, [&f] { DeleteFormRecord(f); }},
      {1, 4, kEditLevel, [&f] { FormNotes(f); }},
      {1, 5, kEditLevel, [&f] { CopyFormRecord(f); }},
      {2, 1, kSortLevel, sort("PARTS1")},
      {2, 2, kSortLevel, sort("PARTS2")},
      {2, 3, kSortLevel, sort("PARTS3")},
      {3, 1, kPrintLevel, search(1, false)},
      {3, 2, kPrintLevel, search(2, false)},
      {3, 3, kPrintLevel, search(3, false)},
      {3, 4, kPrintLevel, search(0, true)},
      {4, 1, kPrintLevel, print(PrintFullListing)},
      {4, 2, kPrintLevel, print(PrintThisPart)},
      {4, 3, kPrintLevel, print(PrintStockValue)},
      {4, 4, kPrintLevel, print(PrintReorderList)},
      {5, 1, kViewLevel, [] { plat::commandRunner().run("HELP"); }},
      {5, 2, kViewLevel, [&f] { FormQuickHelp(f); }},
      {6, 1, kViewLevel, [&f] { CloseRecordForm(f); }},
      {6, 2, kDeleteLevel, [] { ShellToCommandInterpreter(15, 0); }},
  };
}

}  // namespace

const ui::MenuTable& PartsMenuTable() {
  return Menu();
}

common::FormRedraw PartsMenu(common::RecordForm& f) {
  return common::RunFormMenu(f, Menu(), Choices(f));
}

}  // namespace parts
