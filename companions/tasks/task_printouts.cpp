// The printouts of the task program: every task, this task, the tasks due
// by a date and the yearly plan.
#include <array>
#include <string>
#include <vector>

#include "common/date_box.h"
#include "common/numbers.h"
#include "common/record_listing.h"
#include "companions/tasks/tasks.h"

namespace tasks {

namespace {

using namespace common;

// Prints the task file in four ways. The full listing and the due listing share one set of columns
// and the common table printer, and differ in the filter and in an added column that says why a
// task is due. The yearly plan instead reads the live tasks into memory once, then goes through
// them month by month and sends its lines through PagedPrint, which starts the pages.
ListingColumn Text(int column, int width, const char* heading, int field) {
  return {column, width, heading, [field](const Record& r) { return r.get(field); }};
}

// One blank column separates neighbours: Last Done starts at 60 and is 8 wide, so the Due column
// that PrintTasksDue adds can stand at 69.
std::vector<ListingColumn> TaskColumns() {
  return {Text(1, 8, "Number", kSchedNumber), Text(10, 40, "Task 1", kSchedTask1),
          Text(51, 4, "Freq", kSchedFrequency), Text(56, 3, "Pri", kSchedPriority),
          Text(60, 8, "Last Done", kSchedLastDone)};
}

}  // namespace

std::string DueWhy(const Record& r, const CalendarDate& by) {
  switch (TaskDueBy(r, by)) {
    case DueReason::NeverDone:
      return "NEVER DONE";
    case DueReason::ByMeter:
      return "BY METER";
    case DueReason::ByDate: {
      // The date is used without a test, so this case relies on TaskDueBy answering ByDate only
      // for a task whose last date can be read.
      const std::optional<CalendarDate> last = ParseDate(r.get(kSchedLastDone));
      return ShortDateText(AddInterval(*last, FrequencyOf(r)));
    }
    default:
      return "";
  }
}

namespace {

const char* const kMonthNames[] = {"",        "JANUARY",  "FEBRUARY", "MARCH",  "APRIL",
                                   "MAY",     "JUNE",     "JULY",     "AUGUST", "SEPTEMBER",
                                   "OCTOBER", "NOVEMBER", "DECEMBER"};

// The live tasks of the file up to its capacity, with their months.
struct PlannedTask {
  Record task;
  // Indexed by month number 1 to 12, like kMonthNames; slot 0 is not used for a month.
  std::array<bool, 13> months;
};

std::vector<PlannedTask> PlanOf(RecordForm& f, int year) {
  std::vector<PlannedTask> plan;
  Record r(*f.spec->layout);
  for (long n = 1; n <= f.capacity; ++n) {
    r.read(f.file, n);
    if (f.file.eof()) break;
    if (IsLiveRecord(f, r)) plan.push_back({r, PlannedMonths(r, year)});
  }
  return plan;
}

// Starts a page only when a line needs one: lines_ at 0 means that no page has been begun. The
// heading counts as one line, so a page takes kListingLinesPerPage - 1 lines below it.
class PagedPrint {
 public:
  PagedPrint(RecordForm& f, std::string title) : f_(f), title_(std::move(title)) {}
  void line(const PrintLine& l) {
    if (lines_ == 0 || lines_ >= kListingLinesPerPage) newPage();
    printer_.print(l);
    ++lines_;
  }
  void finish() {
    // A print without any line still gets one page with its heading.
    if (lines_ == 0) newPage();
    printer_.formFeed();
    printer_.end();
  }

 private:
  void newPage() {
    // The form feed belongs between pages; before the first it would push out an empty sheet.
    if (page_ > 0) printer_.formFeed();
    PrintListingHead(printer_, f_.cfg, title_, ++page_);
    lines_ = 1;
  }
  RecordForm& f_;
  std::string title_;
  LinePrinter printer_;
  int page_ = 0, lines_ = 0;
};

}  // namespace

void PrintAllTasks(RecordForm& f) {
  PrintRecordTable(f, "* * * * 100% PM TASK LISTING * * * *", TaskColumns(),
                   [](const Record&) { return true; });
}

void PrintThisTask(RecordForm& f) {
  PrintFormRecord(f, "* * * * PM TASK * * * *");
}

void PrintTasksDue(TasksState& s) {
  RecordForm& f = s.form;
  const std::optional<CalendarDate> by = AskDate(f, "PM Tasks Due By");
  if (!by) return;
  std::vector<ListingColumn> columns = TaskColumns();
  columns.push_back({69, 12, "Due", [by](const Record& r) { return DueWhy(r, *by); }});
  PrintRecordTable(f, "* * * * PM TASKS DUE BY " + ShortDateText(*by) + " * * * *", columns,
                   [by](const Record& r) { return TaskDueBy(r, *by) != DueReason::NotDue; });
  FormMessage(f, "PM Tasks Due Printed");
}

void PrintYearlyPlan(TasksState& s) {
  RecordForm& f = s.form;
  const std::optional<int> year = AskYear(f, "Yearly PM Plan");
  if (!year) return;
  const std::vector<PlannedTask> plan = PlanOf(f, *year);
  PagedPrint out(f, "* * * * YEARLY PM PLAN " + std::to_string(*year) + " * * * *");
  for (int m = 1; m <= 12; ++m) {
    out.line(PrintLine());
    out.line(PrintLine().text(kMonthNames[m]));
    int count = 0;
    // A task planned for several months is printed under each of them, and the plan keeps the
    // file's record order within a month.
    for (const PlannedTask& t : plan) {
      if (!t.months[m]) continue;
      ++count;
      out.line(PrintLine()
                   .tab(3)
                   .text(t.task.get(kSchedNumber))
                   .tab(12)
                   .text(t.task.get(kSchedTask1))
                   .tab(53)
                   .text(t.task.get(kSchedFrequency))
                   .tab(56)
                   .text(t.task.get(kSchedPriority))
                   .tab(59)
                   .text(t.task.get(kSchedManHours)));
    }
    if (count == 0) out.line(PrintLine().tab(3).text("NO TASKS"));
  }
  out.finish();
  FormMessage(f, "Yearly PM Plan Printed");
}

}  // namespace tasks
