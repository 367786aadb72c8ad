// The printed work-order form, line for line.
#include <string>

#include "common/layouts.h"
#include "common/lineprinter.h"
#include "common/numbers.h"
#include "offplan/work_orders.h"
#include "platform/clock.h"
#include "platform/speaker.h"
#include "ui/rounding.h"

namespace offplan {

namespace {

using common::PrintLine;

constexpr int kNoteLines = 12;
constexpr int kFirstNoteField = 4;

// The column that centres a text on the 80-column form.
int Centred(const std::string& text) {
  return 40 - ui::HalfRoundedToEven(static_cast<int>(text.size()));
}

std::string Rule(int n, char c = '-') {
  return std::string(n, c);
}

// The task's notes record: status, number and Task 1 equal to the task's
// without trailing blanks, letter case counting.
bool FindNotes(OffplanState& s, common::Record& notes) {
  const common::Record& t = s.record;
  for (long n = 1;; ++n) {
    notes.read(s.files.notes, n);
    if (s.files.notes.eof()) return false;
    if (notes.status() == t.status() &&
        common::TrimRight(notes.get(2)) == common::TrimRight(t.get(kTaskNumber)) &&
        common::TrimRight(notes.get(3)) == common::TrimRight(t.get(kTask1)))
      return true;
  }
}

std::string Priority(const OffplanState& s) {
  const char* name = PriorityName(s.record.get(kPriority));
  return name ? name : s.priorityName;
}

void PrintHeading(OffplanState& s, common::LinePrinter& p) {
  const std::string plant = s.cfg[common::kPlantName];
  const std::string title =
      std::string("* * * * Work Order - ") + s.mode->labelWord + " Unscheduled Maintenance * * * *";
  p.print(PrintLine()
              .text(plat::DateText())
              .tab(Centred(plant))
              .text(plant)
              .tab(72)
              .text(plat::TimeText()));
  p.print(PrintLine().tab(Centred(plant)).text(Rule(static_cast<int>(plant.size()), '~')));
  p.print(PrintLine().tab(Centred(title)).text(title));
  p.print(Rule(79));
  p.print("");
}

void PrintTask(OffplanState& s, common::LinePrinter& p, const std::string& number) {
  const common::Record& t = s.record;
  p.print(PrintLine()
              .text("Work Order Number...  : " + number)
              .tab(47)
              .text("Assigned To: " + Rule(20, '_')));
  p.print("");
  p.print(std::string(s.mode->valve ? "Valve Number......... : " : "Equipment Number..... : ") +
          common::TrimRight(t.get(kTaskNumber)) + ", " + t.get(kDescription));
  p.print("Maintenance Task 1... : " + t.get(kTask1));
  p.print("Maintenance Task 2... : " + t.get(kTask2));
  p.print("Maintenance Task 3... : " + t.get(kTask3));
  p.print("");
  p.print("Times Done Per Year.. : " + t.get(kTimesPerYear));
  p.print("Priority Level (1-5). : " + t.get(kPriority) + " - " + Priority(s));
  p.print("Estimated Man Hours.. : " + t.get(kManHours));
  p.print("Date Last Done....... : " + t.get(kDateLastDone));
  p.print("Last Completed By.... : " + t.get(kLastDoneBy));
  p.print("");
  p.print("Date Work Completed.. :  _____ /_____ /_____");
  p.print(std::string("Current Meter Reading :  ") + (s.mode->valve ? "N/A" : "___________"));
  p.print("Actual Man Hours Used :  _____._____");
  p.print("");
  p.print("Work Completed By.... :  ___________________________________");
  p.print("");
}

void PrintNotes(OffplanState& s, common::LinePrinter& p) {
  common::Record notes(common::kTaskNotesLayout);
  p.print("");
  if (!FindNotes(s, notes)) return;
  p.print(PrintLine().tab(23).text("* * * * MAINTENANCE NOTES * * * *"));
  for (int k = 1; k <= kNoteLines; ++k) {
    const std::string line = notes.get(kFirstNoteField + k - 1);
    if (!common::TrimRight(line).empty()) p.print(common::SignedText(k) + "] " + line);
  }
}

void PrintParts(OffplanState& s, common::LinePrinter& p) {
  const common::Record& t = s.record;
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
  for (int k = 1; k <= kPartLines; ++k) {
    const std::string line = t.get(kFirstPartLine + k - 1);
    if (line.compare(0, 2, "**") == 0) continue;
    p.print(PrintLine()
                .text("[" + std::to_string(k) + "] " + line)
                .tab(60)
                .text(t.get(kFirstQuantity + k - 1))
                .tab(70)
                .text(Rule(8, '_')));
  }
  p.print(Rule(79));
  p.print("");
  p.print(PrintLine().tab(10).text("Other Information That Should Be Added To Maintenance File :"));
}

}  // namespace

void PrintWorkOrderForm(OffplanState& s, const std::string& number) {
  common::LinePrinter p;
  PrintHeading(s, p);
  PrintTask(s, p, number);
  PrintNotes(s, p);
  PrintParts(s, p);
  plat::speaker().beep();
  p.formFeed();
  p.end();
}

}  // namespace offplan
