// The menu bar of the work-order form and what each item does.
#include "common/record_form.h"
#include "common/session.h"
#include "common/work_counter.h"
#include "companions/work/work.h"
#include "platform/command.h"

namespace work {

// The hard-copy item names the option as WORK.CFG holds it now.
ui::MenuTable WorkMenuTable(const common::WorkCounterLines& counter) {
  // The digit pairs agree with the number of items in each column below: 6, 4, 3, 2 and 2. An item
  // added or taken out changes its pair, and also the numbering in Choices.
  return {
      {"0604030202"},
      {" ORDERS ", " Create Work Orders Due  ", " Post This Work Order    ",
       " Save This Work Order    ", " Delete This Work Order  ", " Workers and Rates       ",
       common::HardCopyOn(counter) ? " Hard Copy Print - Yes   " : " Hard Copy Print - No    "},
      {" SEARCH ", " Work Order Number         ", " Item Number               ",
       " Task                      ", " Find Search Pattern Again "},
      {" PRINT  ", " This Work Order      ", " Open Work Orders     ", " All Work Orders      "},
      {" HELP   ", " INDEX      ", " Quick Help "},
      {" FILES  ", " Quit To Main Menu ", " Drop To DOS       "},
  };
}

namespace {

using common::FormChoice;

// The first two numbers of a choice are the column and the item in WorkMenuTable, both from 1;
// nothing else ties a text to its action, so the two lists change together.
std::vector<FormChoice> Choices(WorkState& s) {
  using namespace common;
  RecordForm& f = s.form;
  // With `again` the type is read from the form when the item is chosen, not when the list is
  // built, so it repeats the latest search; the 0 passed there is not used.
  auto search = [&f](int type, bool again) {
    return [&f, type, again] { FormSearchRecords(f, again ? f.searchType : type, again); };
  };
  // Saved first, so that the paper and the file agree. On a free record nothing is printed.
  auto printThis = [&s, &f] {
    FormSaveCheck(f);
    if (f.record.status() == 'F') PrintScheduledWorkOrder(s, f.record);
  };
  return {
      {1, 1, kEditLevel, [&s] { CreateDueWorkOrdersScreen(s); }},
      {1, 2, kEditLevel, [&s] { PostWorkOrderScreen(s); }},
      {1, 3, kViewLevel, [&f] { FormSaveCheck(f); }},
      {1, 4, kDeleteLevel, [&f] { DeleteFormRecord(f); }},
      {1, 5, kViewLevel, [&s] { LabourList(s); }},
      {1, 6, kSortLevel, [&s] { ToggleHardCopy(s.counter); }},
      {2, 1, kPrintLevel, search(1, false)},
      {2, 2, kPrintLevel, search(2, false)},
      {2, 3, kPrintLevel, search(3, false)},
      {2, 4, kPrintLevel, search(0, true)},
      {3, 1, kPrintLevel, printThis},
      {3, 2, kPrintLevel,
       [&f] {
         // The listing is made from the records of the file, so an edit still on the form is
         // stored first.
         FormSaveCheck(f);
         PrintOpenWorkOrders(f);
       }},
      {3, 3, kPrintLevel,
       [&f] {
         FormSaveCheck(f);
         PrintAllWorkOrders(f);
       }},
      {4, 1, kViewLevel, [] { plat::commandRunner().run("HELP"); }},
      {4, 2, kViewLevel, [&f] { FormQuickHelp(f); }},
      {5, 1, kViewLevel, [&f] { CloseRecordForm(f); }},
      {5, 2, kDeleteLevel, [] { ShellToCommandInterpreter(15, 0); }},
  };
}

}  // namespace

common::FormRedraw WorkMenu(WorkState& s) {
  // Table and choices are built anew each time, which is how a toggled hard-copy option gets its
  // new text.
  return common::RunFormMenu(s.form, WorkMenuTable(s.counter), Choices(s));
}

}  // namespace work
