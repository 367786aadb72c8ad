// reports against a task file: each key word's printout, the paging of
// the full listing, the notes of one record, and the key words and
// records that print nothing.
#include "companions/reports/reports.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/layouts.h"
#include "common/lineprinter.h"
#include "common/listing_page.h"
#include "common/numbers.h"
#include "tests/support/companion_fixture.h"

namespace {

using common::Record;
using testing_support::MakeRecord;
using testing_support::ReadFile;
using namespace testing_support::keys;

const std::string kDate = "01-05-1995";  // the fake clock's
const std::string kTime = "08:00:00";
// Closes the page header and follows the notes of a printed record.
const std::string kRule(79, '-');

// Builds a task record from the fields the tests care about. Field 2 is the number, 3 the task and
// 31 the description; parts start at field 11 with their quantities nine fields higher, so part 11
// goes with quantity 20.
Record Task(char status, const std::string& number, const std::string& task1,
            const std::string& description, const std::map<int, std::string>& more = {}) {
  std::map<int, std::string> fields = {{2, number}, {3, task1}, {31, description}};
  // Part lines start out as unused, which the listing must leave out; a task with none filled in
  // prints "Parts.....: none".
  for (int k = 11; k <= 19; ++k) fields[k] = "** Not Used **";
  // Applied last, so an entry in `more` replaces a default: field 11 given there is no longer "**
  // Not Used **".
  for (const auto& [f, t] : more) fields[f] = t;
  return testing_support::MakeRecord(common::kUnscheduledTaskLayout, status, fields);
}

class ReportsScenario : public testing_support::CompanionScenario {
 protected:
  void SetUp() override {
    Install();
    // The order matters, as key words pick records by position: PUMP-1 is record 1, the free
    // record (status T) is 2 and FAN-2 is 3. The free one still counts, so OFFPLANC3 means FAN-2.
    WriteRecords("DATA/OFFPLAN.LST",
                 {Task('F', "PUMP-1", "REPACK GLAND", "FEED PUMP",
                       {{6, "01-02-95"},
                        {11, "BRG-6205, BALL BEARING"},
                        {20, " 2"},
                        {12, "GSK-10, GASKET SET"},
                        {21, " 1"},
                        {30, "SMITH JONES"}}),
                  Task('T', "", "", ""), Task('F', "FAN-2", "CHANGE BELT", "ROOF FAN")});
    WriteRecords("DATA/OFFPLAN.VLV", {Task('F', "V-100", "RESEAT", "GATE VALVE 6IN")});
  }
  // Runs the program with the key word; ESC leaves its screen.
  int Run(const std::vector<std::string>& args) {
    // Queued before the program starts, and after whatever the test has queued itself. Keys for a
    // message or a choice must therefore be given before calling `Run`.
    Key(kEsc);
    return reports::RunReports(args);
  }
  std::string Out() const { return LinesOf(Printed()); }
};

TEST_F(ReportsScenario, FullListingPrintsEveryTaskInUseUnderThePageHeader) {
  EXPECT_EQ(Run({"OFFPLANA"}), 0);
  const std::vector<std::string> lines = Printed();
  // Stops the test here if the printout is too short, since the header lines are then read by
  // index.
  ASSERT_GE(lines.size(), 6u) << Out();
  const std::string title = "EQUIPMENT TASKS 100% FULL LISTING";
  const int plantColumn = 32, titleColumn = common::PrintCentreColumn(title);
  EXPECT_EQ(lines[0], common::PrintLine()
                          .text(kDate)
                          .tab(plantColumn)
                          .text("ACME WIDGET CO.")
                          .tab(72)
                          .text(kTime)
                          .str());
  // The 15 tildes underline the 15 characters of the plant name, from the same column.
  EXPECT_EQ(lines[1], common::PrintLine()
                          .tab(plantColumn)
                          .text(std::string(15, '~'))
                          .tab(72)
                          .text("Page  1 ")
                          .str());
  // Columns count from 1, so text starting at `titleColumn` has one blank fewer before it.
  EXPECT_EQ(lines[2], std::string(titleColumn - 1, ' ') + title);
  EXPECT_EQ(lines[4], kRule);
  const std::string out = Out();
  EXPECT_NE(out.find("Number....: PUMP-1  "), std::string::npos) << out;
  EXPECT_NE(out.find("Description: FEED PUMP"), std::string::npos);
  EXPECT_NE(out.find("Number....: FAN-2   "), std::string::npos);
  EXPECT_EQ(out.find("V-100"), std::string::npos) << "valve tasks in the equipment listing";
  // The part lines with their quantities; unused lines are left out.
  const std::string part1 = common::PrintLine()
                                .text("Parts.....: ")
                                .text(common::Fit("BRG-6205, BALL BEARING", 54))
                                .tab(68)
                                .text("Qty: 2      ")
                                .str();
  // The added line end makes sure nothing follows the quantity. It is stored as " 2" and printed
  // without the leading blank.
  EXPECT_NE(out.find(part1 + "\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("Not Used"), std::string::npos);
  EXPECT_NE(out.find("Parts.....: none"), std::string::npos);  // FAN-2
  EXPECT_EQ(std::count(out.begin(), out.end(), '\f'), 1);
  // The form feed comes after the last line of a page, not before the first, so a one-page listing
  // has exactly one, at its end.
  EXPECT_EQ(lines.back(), "\f");
  EXPECT_EQ(printer.jobs, 1);
  EXPECT_EQ(std::count(speaker.events.begin(), speaker.events.end(), "beep"), 1);
}

TEST_F(ReportsScenario, FullListingPagesByLinesAndNeverSplitsATask) {
  std::vector<Record> many;
  // None of these tasks has parts, so all take the same number of lines. Seven fill 7 x 8 = 56
  // lines; the eighth would need 64.
  for (int i = 1; i <= 8; ++i) many.push_back(Task('F', "EQ" + std::to_string(i), "TASK", "ITEM"));
  WriteRecords("DATA/OFFPLAN.LST", many);
  Run({"OFFPLANA"});
  const std::string out = Out();
  // Eight lines a task with the rule: seven on the 56-line page, the
  // eighth on page 2.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\f'), 2) << out;
  EXPECT_NE(out.find("Page  2 "), std::string::npos);
  // The first form feed ends page 1, so a position before it is on page 1 and one after it on a
  // later page.
  const size_t feed = out.find('\f');
  EXPECT_LT(out.find("Number....: EQ7"), feed);
  EXPECT_GT(out.find("Number....: EQ8"), feed);
}

TEST_F(ReportsScenario, ThisRecordPrintsTheTaskWithItsNotesAndNoPageNumber) {
  // Number and task are in another case than in the task file ("fan-2" for "FAN-2"), so the match
  // must ignore case. Field 5 is left out, and the printout must show the notes from 4 and 6 with
  // no gap between them.
  Record notes = MakeRecord(
      common::kTaskNotesLayout, 'F',
      {{2, "fan-2"}, {3, "Change belt"}, {4, "CHECK PULLEY WEAR"}, {6, "ORDER SPARE BELT"}});
  // A record for another task stands first, so taking the first notes record, or one by its
  // position, would print "WRONG".
  WriteRecords("DATA/NOTES.LST", {MakeRecord(common::kTaskNotesLayout, 'F',
                                             {{2, "PUMP-1"}, {3, "OTHER TASK"}, {4, "WRONG"}}),
                                  notes});
  EXPECT_EQ(Run({"OFFPLANC3"}), 0);
  const std::string out = Out();
  EXPECT_NE(out.find("EQUIPMENT TASK RECORD LISTING"), std::string::npos) << out;
  EXPECT_EQ(out.find("Page"), std::string::npos);
  EXPECT_NE(out.find("Number....: FAN-2   "), std::string::npos);
  EXPECT_EQ(out.find("PUMP-1"), std::string::npos);
  EXPECT_NE(out.find("Notes.....:\n  CHECK PULLEY WEAR\n  ORDER SPARE BELT\n" + kRule),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("WRONG"), std::string::npos);
}

struct KeyWordCase {
  const char* name;
  std::vector<std::string> args;
  const char* expectedTitle;
  const char* expectedNumber;
};

// GoogleTest finds this overload by the argument's type and uses it to show a failing case by name
// rather than as raw bytes.
void PrintTo(const KeyWordCase& c, std::ostream* os) {
  *os << c.name;
}

class KeyWords : public ReportsScenario, public ::testing::WithParamInterface<KeyWordCase> {};

TEST_P(KeyWords, EachKeyWordPrintsItsFileAndRecords) {
  const KeyWordCase& c = GetParam();
  EXPECT_EQ(Run(c.args), 0);
  const std::string out = Out();
  EXPECT_NE(out.find(c.expectedTitle), std::string::npos) << out;
  EXPECT_NE(out.find(std::string("Number....: ") + c.expectedNumber), std::string::npos) << out;
  EXPECT_EQ(printer.jobs, 1);
}

// A and C read the equipment file, B and D the valve file; A and B list everything, C and D need a
// record number. The first case looks for FAN-2, behind the free record, so a listing that stopped
// there would fail. The name function must give letters, digits or underscores only, which is why
// the case names have no blanks.
INSTANTIATE_TEST_SUITE_P(
    Reports, KeyWords,
    ::testing::Values(
        KeyWordCase{"EquipmentFull", {"OFFPLANA"}, "EQUIPMENT TASKS 100% FULL LISTING", "FAN-2"},
        KeyWordCase{"ValveFull", {"OFFPLANB"}, "VALVE TASKS 100% FULL LISTING", "V-100"},
        KeyWordCase{"EquipmentRecord", {"OFFPLANC1"}, "EQUIPMENT TASK RECORD LISTING", "PUMP-1"},
        KeyWordCase{"ValveRecord", {"OFFPLAND1"}, "VALVE TASK RECORD LISTING", "V-100"},
        KeyWordCase{"LowerCase", {"offplanc3"}, "EQUIPMENT TASK RECORD LISTING", "FAN-2"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  std::vector<std::string> args;
  // Looked for anywhere on the screen, so the beginning of a message is enough.
  const char* message;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << c.name;
}

class Refused : public ReportsScenario, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(Refused, ShowsWhyAndPrintsNothing) {
  const RefusedCase& c = GetParam();
  bool shown = false;
  // The screen is checked while the program runs, before the key that answers the message; by the
  // time `Run` returns the message may be gone.
  Then([&] { shown = console.contains(c.message); });
  Key(" ");  // the message's key
  Run(c.args);
  EXPECT_TRUE(shown) << c.message;
  EXPECT_EQ(printer.output, "");
  EXPECT_EQ(printer.jobs, 0);
}

// Record numbers start at 1, so 0 is an unknown report, not a missing record. A free record and
// one past the end give the same kind of message: record 2 is free, and 9 lies beyond the three in
// the file.
INSTANTIATE_TEST_SUITE_P(
    Reports, Refused,
    ::testing::Values(RefusedCase{"UnknownWord", {"OFFPLANE"}, "Unknown report: OFFPLANE"},
                      RefusedCase{"NoWord", {}, "Unknown report: (none)"},
                      RefusedCase{"RecordMissing", {"OFFPLANC"}, "Unknown report: OFFPLANC"},
                      RefusedCase{"RecordZero", {"OFFPLAND0"}, "Unknown report: OFFPLAND0"},
                      RefusedCase{"RecordNotDigits", {"OFFPLANC1X"}, "Unknown report"},
                      RefusedCase{"NumberOnFull", {"OFFPLANA3"}, "Unknown report: OFFPLANA3"},
                      RefusedCase{"TwoWords", {"OFFPLANC", "3"}, "Unknown report"},
                      RefusedCase{"FreeRecord", {"OFFPLANC2"}, "Task record 2 is not in use"},
                      RefusedCase{"PastTheEnd", {"OFFPLANC9"}, "Task record 9 is not in use"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportsScenario, MissingTaskFileIsSaidAndNotCreated) {
  // Takes away the file that `SetUp` wrote; the run must not leave an empty one in its place.
  std::filesystem::remove("DATA/OFFPLAN.VLV");
  Key(" ");
  Run({"OFFPLANB"});
  EXPECT_EQ(printer.jobs, 0);
  EXPECT_FALSE(std::filesystem::exists("DATA/OFFPLAN.VLV"));
}

TEST_F(ReportsScenario, PrintAgainRepeatsTheJobAndTheLogHasBothLines) {
  // Queued ahead of the ESC from `Run`: the choice is taken first and sends a second job, then ESC
  // leaves.
  Choose(1, 1);
  Run({"OFFPLANC1"});
  EXPECT_EQ(printer.jobs, 2);
  const std::string log = ReadFile("USER.LOG");
  EXPECT_NE(log.find("  SHELL to Reports At 08:00:00\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("  EXIT From Reports At 08:00:00\r\n"), std::string::npos) << log;
}

TEST_F(ReportsScenario, LevelZeroPrintsNothing) {
  // Installs a second time, now with security on, before the level is set.
  Install({.security = "Y"});
  SetLevel("0");
  // The same choice that prints again in the test above; here neither the first printing nor a
  // repeat may reach the printer.
  Choose(1, 1);
  Run({"OFFPLANA"});
  EXPECT_EQ(printer.jobs, 0);
}

// A printer that is not ready, as the platform reports it.
class FaultyPrinter : public plat::Printer {
 public:
  // Fails on the first text sent, so the error arises in the middle of a report.
  void send(const std::string&) override { throw plat::RuntimeError(plat::kDeviceFault); }
  void endJob() override {}
};

TEST_F(ReportsScenario, APrinterFaultGoesToTheErrorHandlerWithTheProgramsPrefix) {
  FaultyPrinter faulty;
  plat::setPrinter(&faulty);
  // `RunReports` is called directly, without the ESC that `Run` adds: after the error window the
  // program must end by itself, with code 1.
  Key(" ");  // the error window's key
  EXPECT_EQ(reports::RunReports({"OFFPLANA"}), 1);
  // `faulty` is a local object, so the fixture's printer goes back before it is destroyed;
  // otherwise the platform would keep a pointer to it.
  plat::setPrinter(&printer);
  EXPECT_TRUE(console.contains("ERROR --->  25"));
  const std::string log = ReadFile("RUXERR.LOG");
  // `rfind` from position 0 matches only at the very start, so the log must begin with this
  // prefix.
  EXPECT_EQ(log.rfind("REPORTS.EXE       Error  = ", 0), 0u) << log;
  EXPECT_NE(ReadFile("USER.LOG").find("  EXIT From Reports At "), std::string::npos);
}

TEST_F(ReportsScenario, F10OnTheScreenEndsTheProgram) {
  // Also without `Run`, as its ESC could end the screen and hide an F10 that does nothing.
  Key(kF10);
  EXPECT_EQ(reports::RunReports({"OFFPLANA"}), 0);
  EXPECT_NE(ReadFile("USER.LOG").find("  EXIT From Reports At "), std::string::npos);
}

}  // namespace
