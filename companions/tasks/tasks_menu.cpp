// The menu bar of the task form and what each item does.
#include "common/record_form.h"
#include "common/session.h"
#include "companions/tasks/tasks.h"
#include "platform/command.h"

namespace tasks {

namespace {

using common::FormChoice;

const ui::MenuTable& Menu() {
  static const ui::MenuTable menu = {
      {"050305040202"},
      {" TOOLS  ", " Add a Record       ", " Save This Record   ", " Delete This Record ",
       " Notes Section      ", " Copy Record        "},
      {" SORT   ", " By Number    ", " By Priority  ", " By Frequency "},
      {" SEARCH ", " Number                    ", " Task                      ",
       " Last Done By              ", " Find Search Pattern Again ", " Tasks Due By Date         "},
      {" PRINT  ", " 100% Full Listing ", " This Record       ", " Tasks Due By Date ",
       " Yearly PM Plan    "},
      {" HELP   ", " INDEX      ", " Quick Help "},
      {" FILES  ", " Quit To Main Menu ", " Drop To DOS       "},
  };
  return menu;
}

std::vector<FormChoice> Choices(TasksState& s) {
  using namespace common;
  RecordForm& f = s.form;
  const int firstKey = s.mode->firstSortKey;
  auto sort = [&f, firstKey](int item) {
    return [&f, firstKey, item] { SortFormFile(f, "TASKS" + std::to_string(firstKey + item - 1)); };
  };
  auto search = [&f](int type, bool again) {
    return [&f, type, again] { FormSearchRecords(f, again ? f.searchType : type, again); };
  };
  auto print = [&f](auto listing) {
    return [&f, listing] {
      FormSaveCheck(f);
      listing();
    };
  };
  return {
      {1, 1, kEditLevel, [&f] { AddFormRecord(f); }},
      {1, 2, kViewLevel, [&f] { FormSaveCheck(f); }},
      {1, 3, kDeleteLevel, [&f] { DeleteFormRecord(f); }},
      {1, 4, kEditLevel, [&f] { FormNotes(f); }},
      {1, 5, kEditLevel, [&f] { CopyFormRecord(f); }},
      {2, 1, kSortLevel, sort(1)},
      {2, 2, kSortLevel, sort(2)},
      {2, 3, kSortLevel, sort(3)},
      {3, 1, kPrintLevel, search(1, false)},
      {3, 2, kPrintLevel, search(2, false)},
      {3, 3, kPrintLevel, search(3, false)},
      {3, 4, kPrintLevel, search(0, true)},
      {3, 5, kViewLevel, [&s] { ShowTasksDue(s); }},
      {4, 1, kPrintLevel, print([&f] { PrintAllTasks(f); })},
      {4, 2, kPrintLevel, print([&f] { PrintThisTask(f); })},
      {4, 3, kPrintLevel, print([&s] { PrintTasksDue(s); })},
      {4, 4, kPrintLevel, print([&s] { PrintYearlyPlan(s); })},
      {5, 1, kViewLevel, [] { plat::commandRunner().run("HELP"); }},
      {5, 2, kViewLevel, [&f] { FormQuickHelp(f); }},
      {6, 1, kViewLevel, [&f] { CloseRecordForm(f); }},
      {6, 2, kDeleteLevel, [] { ShellToCommandInterpreter(15, 0); }},
  };
}

}  // namespace

const ui::MenuTable& TasksMenuTable() {
  return Menu();
}

common::FormRedraw TasksMenu(TasksState& s) {
  return common::RunFormMenu(s.form, Menu(), Choices(s));
}

}  // namespace tasks
