// Print Work Order: the numbered record made from the current task, the
// counter of WORK.CFG, the printed form line for line, and the hard-copy
// toggle.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "offplan/work_orders.h"
#include "tests/offplan/offplan_fixture.h"

namespace offplan_test {
namespace {

using common::Fit;

// Prints work orders from the task form in scripted runs and checks what the command leaves
// behind: the record in DATA/USWORK.LST, the counter and options in WORK.CFG, and the text sent to
// the printer. A test sets up the data files, queues menu choices and keys, then calls Run, which
// plays them; the files are read once it returns. Pump gives the task these tests print, and
// ExpectedForm spells out the form with the same values, so a change to one needs the same change
// in the other.
Task Pump() {
  // Lower case here, while the work order made from it is expected to hold P-101.
  Task t{"p-101"};
  t.task1 = "REPLACE SEAL";
  t.task2 = "CHECK SLEEVE";
  t.date = "12-14-94";
  t.times = " 2";
  t.priority = "2";
  t.hours = " 6.5";
  // The unused line stands between two used ones, so the form has to leave it out and still number
  // its neighbours 1 and 3.
  t.parts = {{"BRG-1, BALL BEARING", " 2"}, {"** Not Used **", ""}, {"GSK-4, GASKET", " 1"}};
  t.lastBy = "MORALES";
  t.description = "PROCESS WATER PUMP";
  return t;
}

class PrintWorkOrderTest : public OffplanScenario {
 protected:
  std::vector<common::Record> WorkOrders() {
    return testing_support::RecordsOf("DATA/USWORK.LST", common::kWorkOrderLayout);
  }
  void WriteNotes(char status, const std::string& number, const std::string& task1,
                  const std::vector<std::pair<int, std::string>>& lines) {
    common::Record n(common::kTaskNotesLayout);
    n.bytes()[0] = status;
    n.set(2, number);
    n.set(3, task1);
    for (const auto& [k, text] : lines) n.set(3 + k, text);
    plat::RecordFile f;
    f.open("DATA/NOTES.LST", common::kTaskNotesLayout.length);
    n.write(f, 1);
  }
  // Queues the print choice count times and the Esc that leaves the program, and starts it last,
  // since the keys must be waiting when Run takes them. Mode 2 runs the program for valves.
  void PrintOrders(int count, int mode = 1) {
    for (int i = 0; i < count; ++i) Choose(5, 3);
    Key(kEsc);
    Run(mode);
  }
};

struct CounterCase {
  const char* name;
  const char* counter;  // WORK.CFG line 1
  const char* date;     // WORK.CFG line 5
  // One entry for each work order to print: the length of this list also sets how often the test
  // prints.
  std::vector<std::string> numbers;
  const char* counterAfter;
};

std::ostream& operator<<(std::ostream& os, const CounterCase& c) {
  return os << c.name;
}

class WorkOrderNumbers : public PrintWorkOrderTest,
                         public ::testing::WithParamInterface<CounterCase> {};

TEST_P(WorkOrderNumbers, CountWithinTheDayAndStartAgainOnANewDate) {
  const CounterCase& c = GetParam();
  Install();
  WriteFile("WORK.CFG", CrLf({c.counter, "7", "8", "N", c.date}));
  WriteTasks({Pump()});
  PrintOrders(static_cast<int>(c.numbers.size()));
  std::vector<std::string> numbers;
  for (const common::Record& w : WorkOrders()) numbers.push_back(w.get(offplan::kWoNumber));
  EXPECT_EQ(numbers, c.numbers);
  EXPECT_EQ(plat::ReadTextLines("WORK.CFG"),
            (std::vector<std::string>{c.counterAfter, "7", "8", "N", "01-05-1995"}));
}

// The counter's text is used as it stands, leading blank included, and the next one is written
// with a blank in front. So a stored "1" gives 010595-1 and leaves " 2", which gives "010595- 2"
// and leaves " 3". With yesterday's date the stored 7 is dropped and counting starts at 1. The
// expected numbers are padded to the field's 10 characters.
const CounterCase kCounters[] = {
    {"TwoOnOneDay", "1", "01-05-1995", {"010595-1  ", "010595- 2 "}, " 3"},
    {"LaterInTheDay", " 9", "01-05-1995", {"010595- 9 ", "010595- 10"}, " 11"},
    {"NewDateStartsAtOne", " 7", "01-04-1995", {"010595-1  "}, " 2"},
};
INSTANTIATE_TEST_SUITE_P(Counter, WorkOrderNumbers, ::testing::ValuesIn(kCounters),
                         CaseName<CounterCase>);

// Lines 2 and 3 belong to the scheduled work-order program: they go back
// exactly as they stand, leading blanks, commas and further lines included.
TEST_F(PrintWorkOrderTest, TheOtherProgramsLinesOfTheCounterFileStayAsTheyStand) {
  Install();
  WriteFile("WORK.CFG", CrLf({"1", "  12", "A,B", "N", "01-05-1995", "extra"}));
  WriteTasks({Pump()});
  PrintOrders(1);
  EXPECT_EQ(plat::ReadTextLines("WORK.CFG"),
            (std::vector<std::string>{" 2", "  12", "A,B", "N", "01-05-1995", "extra"}));
}

// The file holds a used, a free and a used record, so the new order must go into record 2 and the
// file must stay at three records. Nothing reaches the printer, but the number is still taken.
TEST_F(PrintWorkOrderTest, HardCopyOffStillMakesTheRecordInTheFirstFreeSlot) {
  Install({.hardCopy = "N"});
  WriteTasks({Pump()});
  plat::RecordFile work;
  work.open("DATA/USWORK.LST", common::kWorkOrderLayout.length);
  common::Record used(common::kWorkOrderLayout), freed(common::kWorkOrderLayout);
  used.set(1, "F");
  used.set(2, "OLD");
  freed.set(1, "T");
  // Making a work order does not fill field 30. Finding KEEP there afterwards means the other
  // fields were set on top of the old record, not on a blank one.
  freed.set(30, "KEEP");
  used.write(work, 1);
  freed.write(work, 2);
  used.write(work, 3);
  work.close();
  PrintOrders(1);
  EXPECT_TRUE(printer.output.empty());
  const std::vector<common::Record> orders = WorkOrders();
  ASSERT_EQ(orders.size(), 3u);
  const common::Record& w = orders[1];
  EXPECT_EQ(w.get(1), "F");
  EXPECT_EQ(w.get(2), "010595-1  ");
  EXPECT_EQ(w.get(3), "P-101   ");
  EXPECT_EQ(w.get(4), Fit("REPLACE SEAL", 40));
  EXPECT_EQ(w.get(5), Fit("CHECK SLEEVE", 40));
  EXPECT_EQ(w.get(6), "  ");
  EXPECT_EQ(w.get(7), "mm-dd-yy");
  for (int f : {8, 9, 10}) EXPECT_EQ(common::TrimRight(w.get(f)), "") << f;
  EXPECT_EQ(w.get(11), Fit("BRG-1, BALL BEARING", 54));
  EXPECT_EQ(w.get(12), Fit("** Not Used **", 54));
  EXPECT_EQ(w.get(19), Fit("** Not Used **", 54));
  // The task's estimated quantities, 2 and 1, are not carried over: the work order keeps used
  // quantities, which are unknown until the work is done.
  for (int f = 20; f <= 29; ++f) EXPECT_EQ(common::TrimRight(w.get(f)), "") << f;
  EXPECT_EQ(w.get(30), "KEEP");
  EXPECT_EQ(plat::ReadTextLines("WORK.CFG")[0], " 2");
}

// With no task in use the form shows a blank record 1: there is no task
// to send to the shop floor, so no work order is made, numbered or printed.
struct NoTaskCase {
  const char* name;
  const char* pattern;  // the task file, as WritePattern reads it
};

std::ostream& operator<<(std::ostream& os, const NoTaskCase& c) {
  return os << c.name;
}

class PrintWithoutATask : public PrintWorkOrderTest,
                          public ::testing::WithParamInterface<NoTaskCase> {};

TEST_P(PrintWithoutATask, MakesNoWorkOrder) {
  // Hard copy is on, so an empty printer means that no order was made and not that printing was
  // switched off.
  Install({.hardCopy = "Y"});
  WritePattern(GetParam().pattern);
  // Kept whole, so that a number taken for an order that was never made shows up as a difference.
  const std::string counter = ReadFile("WORK.CFG");
  PrintOrders(1);
  EXPECT_TRUE(WorkOrders().empty());
  EXPECT_EQ(ReadFile("WORK.CFG"), counter);
  EXPECT_TRUE(printer.output.empty());
}

// In a pattern, T is a freed record and a dot is one that was never written; neither counts as a
// task in use.
const NoTaskCase kNoTasks[] = {
    {"EmptyTaskFile", ""},
    {"OnlyFreeRecords", "TT"},
    {"NeverWrittenRecord", "."},
};
INSTANTIATE_TEST_SUITE_P(TaskFiles, PrintWithoutATask, ::testing::ValuesIn(kNoTasks),
                         CaseName<NoTaskCase>);

// A printer out of paper.
class FailingPrinter : public plat::Printer {
 public:
  void send(const std::string&) override { throw plat::RuntimeError(plat::kOutOfPaper); }
  void endJob() override {}
};

// The record and the counter are written before the first text goes to the printer. The failure
// therefore ends the program but keeps the order, and with the counter at 2 the number 010595-1 is
// not given out again.
TEST_F(PrintWorkOrderTest, PrinterOutOfPaperLeavesTheNumberToNoOtherOrder) {
  Install({.hardCopy = "Y"});
  WriteTasks({Pump()});
  FailingPrinter failing;
  plat::setPrinter(&failing);
  Choose(5, 3);
  Key("x");  // the error window's key
  EXPECT_NE(Run(), 0);
  // Has to come before the ASSERT below, which leaves the test at once when it fails: failing is a
  // local object, and the printer setting would go on pointing to it after it is gone.
  plat::setPrinter(&printer);
  ASSERT_EQ(WorkOrders().size(), 1u);
  EXPECT_EQ(plat::ReadTextLines("WORK.CFG")[0], " 2");
  EXPECT_NE(ErrorLog().back().find("27"), std::string::npos);
}

std::vector<std::string> ExpectedForm(bool valve, bool withNotes) {
  // The form is 79 characters wide: the top line adds up to 10 + 24 + 10 + 27 + 8, and a line of
  // notes to 4 + 75.
  const std::string dash(79, '-');
  std::vector<std::string> lines = {
      "01-05-1995" + std::string(24, ' ') + "Test Plant" + std::string(27, ' ') + "08:00:00",
      std::string(34, ' ') + std::string(10, '~'),
      valve
          ? std::string(10, ' ') + "* * * * Work Order - Valve Unscheduled Maintenance * * * *"
          : std::string(8, ' ') + "* * * * Work Order - Equipment Unscheduled Maintenance * * * *",
      dash,
      "",
      "Work Order Number...  : 010595-1" + std::string(14, ' ') +
          "Assigned To: " + std::string(20, '_'),
      "",
      std::string(valve ? "Valve Number......... : " : "Equipment Number..... : ") + "P-101, " +
          Fit("PROCESS WATER PUMP", 32),
      "Maintenance Task 1... : " + Fit("REPLACE SEAL", 40),
      "Maintenance Task 2... : " + Fit("CHECK SLEEVE", 40),
      "Maintenance Task 3... : " + std::string(40, ' '),
      "",
      "Times Done Per Year.. : " + Fit(" 2", 10),
      "Priority Level (1-5). : 2 - Urgent     ",
      "Estimated Man Hours.. : " + Fit(" 6.5", 10),
      "Date Last Done....... : 12-14-94",
      "Last Completed By.... : " + Fit("MORALES", 20),
      "",
      "Date Work Completed.. :  _____ /_____ /_____",
      std::string("Current Meter Reading :  ") + (valve ? "N/A" : "___________"),
      "Actual Man Hours Used :  _____._____",
      "",
      "Work Completed By.... :  ___________________________________",
      "",
      "",
  };
  if (withNotes) {
    lines.push_back(std::string(22, ' ') + "* * * * MAINTENANCE NOTES * * * *");
    lines.push_back(" 1] " + Fit("Check the impeller eye.", 75));
    lines.push_back(" 3] " + Fit("Lock out MCC-2 first.", 75));
  }
  // The estimated quantity is printed and the used one is left as a rule to fill in by hand. The
  // form feed at the end ejects the page.
  const std::vector<std::string> tail = {
      std::string(24, ' ') + std::string(30, '-'),
      "",
      std::string(62, ' ') + "Quantities",
      "Part/Tool #" + std::string(7, ' ') + "Part Or Tool Description" + std::string(17, ' ') +
          "Estimated" + std::string(3, ' ') + "Used",
      dash,
      "[1] " + Fit("BRG-1, BALL BEARING", 54) + " " + Fit(" 2", 8) + "  " + std::string(8, '_'),
      "[3] " + Fit("GSK-4, GASKET", 54) + " " + Fit(" 1", 8) + "  " + std::string(8, '_'),
      dash,
      "",
      std::string(9, ' ') + "Other Information That Should Be Added To Maintenance File :",
      "\f",
  };
  lines.insert(lines.end(), tail.begin(), tail.end());
  return lines;
}

struct FormCase {
  const char* name;
  int mode;
  char notesStatus;
  const char* notesNumber;  // compared with regard to case
  // Whether the notes appear on the form; the form itself is printed in every case.
  bool printed;
};

std::ostream& operator<<(std::ostream& os, const FormCase& c) {
  return os << c.name;
}

class PrintedForm : public PrintWorkOrderTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(PrintedForm, FollowsTheFormLineForLine) {
  const FormCase& c = GetParam();
  Install({.hardCopy = "Y"});
  Task t = Pump();
  // Notes are found by the exact number, so the task needs the upper-case form for the P-101 notes
  // to match and the p-101 notes to be passed over.
  t.number = "P-101";
  WriteTasks({t}, c.mode);
  WriteNotes(c.notesStatus, c.notesNumber, "REPLACE SEAL",
             {{1, "Check the impeller eye."}, {3, "Lock out MCC-2 first."}});
  // WriteNotes uses the equipment file's name; the valve run looks for its notes under the .VLV
  // name.
  if (c.mode == 2) std::filesystem::rename("DATA/NOTES.LST", "DATA/NOTES.VLV");
  PrintOrders(1, c.mode);
  EXPECT_EQ(printer.output, CrLf(ExpectedForm(c.mode == 2, c.printed)));
  EXPECT_EQ(printer.jobs, 1);
  EXPECT_NE(std::find(speaker.events.begin(), speaker.events.end(), "beep"), speaker.events.end());
}

const FormCase kForms[] = {
    {"EquipmentWithNotes", 1, 'F', "P-101", true},
    {"ValveWithNotes", 2, 'F', "P-101", true},
    {"NotesOfAnotherCaseAreNotPrinted", 1, 'F', "p-101", false},
    {"FreeNotesRecordIsNotPrinted", 1, 'T', "P-101", false},
};
INSTANTIATE_TEST_SUITE_P(Forms, PrintedForm, ::testing::ValuesIn(kForms), CaseName<FormCase>);

struct ToggleCase {
  const char* name;
  const char* before;
  const char* after;
  const char* menuItem;  // the fourth WORK ORDERS item once toggled
};

std::ostream& operator<<(std::ostream& os, const ToggleCase& c) {
  return os << c.name;
}

class HardCopyToggle : public PrintWorkOrderTest,
                       public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(HardCopyToggle, FlipsYesAndNoOnly) {
  const ToggleCase& c = GetParam();
  Install({.hardCopy = c.before});
  WriteTasks({Pump()});
  Choose(5, 4);
  bool shown = false;
  Key(kF1);
  // Four steps to the right lead from the first menu to the fifth, the one the toggle was chosen
  // from.
  for (int t = 1; t < 5; ++t) Key(kRight);
  Key(kEnter);
  // The look is queued between the keys because the item is on the screen only while the menu is
  // open.
  Then([&] { shown = console.contains(c.menuItem); });
  Keys({kEsc, kEsc, kEsc});
  Run();
  EXPECT_EQ(plat::ReadTextLines("WORK.CFG")[3], c.after);
  EXPECT_TRUE(shown);
}

// A value other than Y or N is kept as it is and shown as No. The extra blank after No makes both
// menu texts equally long.
const ToggleCase kToggles[] = {
    {"NoBecomesYes", "N", "Y", " Hard Copy Print - Yes "},
    {"YesBecomesNo", "Y", "N", " Hard Copy Print - No  "},
    {"AnythingElseStays", "X", "X", " Hard Copy Print - No  "},
};
INSTANTIATE_TEST_SUITE_P(Options, HardCopyToggle, ::testing::ValuesIn(kToggles),
                         CaseName<ToggleCase>);

}  // namespace
}  // namespace offplan_test
