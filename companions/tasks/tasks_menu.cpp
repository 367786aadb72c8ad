// The menu bar of the task form and what each item does.
#include "common/record_form.h"
#include "common/session.h"
#include "companions/tasks/tasks.h"
#include "platform/command.h"

namespace tasks {

namespace {

using common::FormChoice;

// Holds the menu bar's texts and ties the items to their actions. The table is the same for both
// sides; what differs is the sort key taken from the mode. TasksMenu builds the choices anew at
// each call, bound to the state it is given, and hands them to the common menu runner along with
// the table.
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
  // Sort keys follow the order of the SORT items from the side's first key: By Frequency, item 3,
  // is TASKS3 for equipment and TASKS6 for valves.
  auto sort = [&f, firstKey](int item) {
    return [&f, firstKey, item] { SortFormFile(f, "TASKS" + std::to_string(firstKey + item - 1)); };
  };
  std::vector<FormChoice> choices = FormStandardChoices(f, 3, 3, 5);
  // The first two numbers are the menu and the item within it, both counted from 1, so {3, 5} is
  // Tasks Due By Date under SEARCH. Moving a menu text means changing its numbers here.
  choices.insert(choices.end(),
                 {{2, 1, kSortLevel, sort(1)},
                  {2, 2, kSortLevel, sort(2)},
                  {2, 3, kSortLevel, sort(3)},
                  {3, 5, kViewLevel, [&s] { ShowTasksDue(s); }},
                  {4, 1, kPrintLevel, FormPrintChoice(f, [&f] { PrintAllTasks(f); })},
                  {4, 2, kPrintLevel, FormPrintChoice(f, [&f] { PrintThisTask(f); })},
                  {4, 3, kPrintLevel, FormPrintChoice(f, [&s] { PrintTasksDue(s); })},
                  {4, 4, kPrintLevel, FormPrintChoice(f, [&s] { PrintYearlyPlan(s); })}});
  return choices;
}

}  // namespace

const ui::MenuTable& TasksMenuTable() {
  return Menu();
}

common::FormRedraw TasksMenu(TasksState& s) {
  return common::RunFormMenu(s.form, Menu(), Choices(s));
}

}  // namespace tasks
