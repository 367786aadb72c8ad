// The printed work-order form, line for line.
#include "common/work_order_form.h"

#include "common/lineprinter.h"
#include "common/numbers.h"
#include "platform/clock.h"
#include "platform/speaker.h"
#include "ui/rounding.h"

namespace common {

namespace {

// Prints one work order as a fixed form, with underscores where the details are filled in by hand.
// PrintWorkOrderForm creates the printer object and hands it to the heading, task, notes and parts
// sections in turn; each prints straight away, so the order of the calls is the order on the page.
// FindPrintedNotes stands apart: it searches the notes file for a record that can be put into the
// task's `notes` before printing.
constexpr int kNoteLines = 12;
// Note k is read from field 4 + k - 1, so notes 1 to 12 are fields 4 to 15. Fields 2 and 3 are the
// ones FindPrintedNotes compares.
constexpr int kFirstNoteField = 4;

// The column that centres a text on the 80-column form.
int Centred(const std::string& text) {
  // A text of 20 characters starts at column 40 - 10 = 30.
  return 40 - ui::HalfRoundedToEven(static_cast<int>(text.size()));
}

std::string Rule(int n, char c = '-') {
  return std::string(n, c);
}

void PrintHeading(const MasterConfig& cfg, const WorkOrderFormTask& t, LinePrinter& p) {
  const std::string plant = cfg[kPlantName];
  const std::string title =
      "* * * * Work Order - " + t.labelWord + " " + t.kind + " Maintenance * * * *";
  p.print(PrintLine()
              .text(plat::DateText())
              .tab(Centred(plant))
              .text(plant)
              .tab(72)
              .text(plat::TimeText()));
  // Uses the same centring argument as the name above, so the underline starts under its first
  // letter and has its length.
  p.print(PrintLine().tab(Centred(plant)).text(Rule(static_cast<int>(plant.size()), '~')));
  p.print(PrintLine().tab(Centred(title)).text(title));
  p.print(Rule(79));
  p.print("");
}

void PrintTask(const WorkOrderFormTask& t, LinePrinter& p, const std::string& number) {
  p.print(PrintLine()
              .text("Work Order Number...  : " + number)
              .tab(47)
              .text("Assigned To: " + Rule(20, '_')));
  p.print("");
  // The label follows `valve`, while the title uses `labelWord`. The caller sets both, and they
  // have to agree.
  p.print(std::string(t.valve ? "Valve Number......... : " : "Equipment Number..... : ") +
          TrimRight(t.item) + ", " + t.description);
  p.print("Maintenance Task 1... : " + t.task1);
  p.print("Maintenance Task 2... : " + t.task2);
  p.print("Maintenance Task 3... : " + t.task3);
  p.print("");
  p.print("Times Done Per Year.. : " + t.timesPerYear);
  p.print("Priority Level (1-5). : " + t.priority + " - " + t.priorityName);
  p.print("Estimated Man Hours.. : " + t.manHours);
  p.print("Date Last Done....... : " + t.dateLastDone);
  p.print("Last Completed By.... : " + t.lastDoneBy);
  p.print("");
  p.print("Date Work Completed.. :  _____ /_____ /_____");
  p.print(std::string("Current Meter Reading :  ") + (t.valve ? "N/A" : "___________"));
  p.print("Actual Man Hours Used :  _____._____");
  p.print("");
  p.print("Work Completed By.... :  ___________________________________");
  p.print("");
}

void PrintNotes(const WorkOrderFormTask& t, LinePrinter& p) {
  p.print("");
  // The blank line is already out, so the parts section stays set off when the task has no notes
  // record.
  if (!t.notes) return;
  p.print(PrintLine().tab(23).text("* * * * MAINTENANCE NOTES * * * *"));
  for (int k = 1; k <= kNoteLines; ++k) {
    const std::string line = t.notes->get(kFirstNoteField + k - 1);
    // A blank note is skipped but keeps its number: with only notes 1 and 3 filled, the form shows
    // 1 and 3.
    if (!TrimRight(line).empty()) p.print(SignedText(k) + "] " + line);
  }
}

void PrintParts(const WorkOrderFormTask& t, LinePrinter& p) {
  p.print(PrintLine().tab(25).text(Rule(30)));
  p.print("");
  p.print(PrintLine().tab(63).text("Quantities"));
  p.print(PrintLine()
              .text("Part/Tool #")
              .tab(19)
              .text("Part Or Tool Description")
              .tab(60)
              .text("Estimated")
              .tab(72)
              .text("Used"));
  p.print(Rule(79));
  for (int k = 1; k <= kWorkOrderPartLines; ++k) {
    const std::string& line = t.partLines[k - 1];
    // Skipped lines leave a gap in the numbering too. An empty line does not begin with "**", so
    // it is printed with its number and a blank for the used quantity.
    if (line.compare(0, 2, "**") == 0) continue;
    p.print(PrintLine()
                .text("[" + std::to_string(k) + "] " + line)
                .tab(60)
                .text(t.quantities[k - 1])
                .tab(70)
                .text(Rule(8, '_')));
  }
  p.print(Rule(79));
  p.print("");
  p.print(PrintLine().tab(10).text("Other Information That Should Be Added To Maintenance File :"));
}

}  // namespace

std::optional<Record> FindPrintedNotes(plat::RecordFile& file, char status,
                                       const std::string& number, const std::string& task1) {
  Record notes(kTaskNotesLayout);
  for (long n = 1;; ++n) {
    notes.read(file, n);
    // End of file is tested before the fields are looked at, and the first matching record wins.
    if (file.eof()) return std::nullopt;
    if (notes.status() == status && TrimRight(notes.get(2)) == TrimRight(number) &&
        TrimRight(notes.get(3)) == TrimRight(task1))
      return notes;
  }
}

void PrintWorkOrderForm(const MasterConfig& cfg, const WorkOrderFormTask& task,
                        const std::string& number) {
  LinePrinter p;
  PrintHeading(cfg, task, p);
  PrintTask(task, p, number);
  PrintNotes(task, p);
  PrintParts(task, p);
  plat::speaker().beep();
  p.formFeed();
  p.end();
}

}  // namespace common
