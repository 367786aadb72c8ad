/*
 * Posts single work orders through the fixture and reads back what each one left in the part,
 * task, history, equipment, scheduled-task and work order records, in the year's transaction file
 * and in the list of notices. A test fills the record files first, changes an Order where it needs
 * to, calls Post once and then reads records by number, counted from 1 in the order they were
 * filled, and fields by number. Fields an Order leaves alone keep the fixture's defaults, on which
 * many expected values rest: item P-101, task REPLACE SEAL, 8 hours, meter 1200, date 01-05-95.
 * Name splitting, labour costs and refused item numbers run from tables of labelled cases. The
 * last tests check that a posting which fails early has changed nothing.
 */
#include "common/posting.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "common/transactions.h"
#include "platform/dosname.h"
#include "tests/common/posting_fixture.h"

namespace {

using common::kEquipmentHistoryLayout;
using common::kEquipmentLayout;
using common::kPartLayout;
using common::kScheduledTaskLayout;
using common::kUnscheduledTaskLayout;
using common::kValveWorkHistoryLayout;
using common::kWorkOrderLayout;
using common::PostingSide;
using common::Record;
using common::Trim;
using posting_fixture::Equipment;
using posting_fixture::History;
using posting_fixture::Labour;
using posting_fixture::Order;
using posting_fixture::Part;
using posting_fixture::PostingTest;
using posting_fixture::Scheduled;
using posting_fixture::Task;

// ---------------------------------------------------------------------
// Worker names of field 10

struct NamesCase {
  const char* label;
  const char* field;
  // The expected names in order, upper-cased. An empty string in the list is a name that was found
  // empty, which is not the same as no name at all.
  std::vector<std::string> names;
};
// GoogleTest finds this overload through the argument's type and prints the label for a failed
// case instead of the raw bytes of the struct.
void PrintTo(const NamesCase& c, std::ostream* os) {
  *os << c.label;
}

class WorkerNamesTest : public ::testing::TestWithParam<NamesCase> {};

// A break is any character of these cases that is not a letter, and a run of them separates only
// once. At most five names come back.
TEST_P(WorkerNamesTest, SplitsAtEveryBreak) {
  EXPECT_EQ(common::WorkerNames(GetParam().field), GetParam().names);
}

// The two edges differ: a blank in front yields an empty first name, while blanks at the end yield
// nothing more. An empty field still gives one name, the empty one, so the list has an element
// even then.
const NamesCase kNames[] = {
    {"OneName", "MORALES", {"MORALES"}},
    {"TwoNamesLowerCase", "morales lindgren", {"MORALES", "LINDGREN"}},
    {"SeveralBreaksCountOnce", "A / B,,C", {"A", "B", "C"}},
    {"LeadingBreakLeavesFirstEmpty", " JOE", {"", "JOE"}},
    {"DigitsAreBreaks", "ANN2BOB", {"ANN", "BOB"}},
    {"TrailingBlanksIgnored", "ANN    ", {"ANN"}},
    {"SixthNameDropped", "A B C D E F", {"A", "B", "C", "D", "E"}},
    {"EmptyField", "", {""}},
};
// The label becomes part of the test's name, so it must be unique within its table and made of
// letters and digits, without blanks or hyphens.
INSTANTIATE_TEST_SUITE_P(Fields, WorkerNamesTest, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------
// Labour

struct LabourCase {
  const char* label;
  const char* by;
  const char* hours;
  // The expected cost of all workers together, compared as a float with GoogleTest's small
  // tolerance.
  float labour;
};
void PrintTo(const LabourCase& c, std::ostream* os) {
  *os << c.label;
}

// The fixture is already a GoogleTest test class, so only the parameter interface is added.
// Deriving from TestWithParam as well would bring in a second Test base.
class LabourTest : public PostingTest, public ::testing::WithParamInterface<LabourCase> {};

TEST_P(LabourTest, CostsHoursSharedAmongTheNames) {
  // The last record has status T and a rate of 99, so costing a worker from a record that is not
  // in use would show up at once in the sum.
  Fill(labour,
       {Labour("MORALES", "10"), Labour("LINDGREN", "12"), Labour("OKAFOR", "20"),
        Labour("AL", "10"), Labour("BO", "12"),
        posting_fixture::Fields(common::kLabourLayout, {{1, "T"}, {2, "GHOST"}, {4, "99"}})});
  Order o;
  o.by = GetParam().by;
  o.hours = GetParam().hours;
  EXPECT_FLOAT_EQ(Post(o).labour, GetParam().labour);
}

// The hours are divided by the number of names before any rate is looked up: 8 hours for two names
// are 4 x 10 + 4 x 12 = 88. An unknown name keeps its share but stops the costing, so 9 hours for
// three names give 3 x 10 = 30 and OKAFOR adds nothing. With six names the sixth is dropped before
// the division: 10 / 5 = 2 hours each, 5 x 2 x 10 = 100.
const LabourCase kLabour[] = {
    {"TwoNames", "MORALES LINDGREN", " 8", 88},
    {"NamesInAnyCase", "morales", " 3", 30},
    {"UnknownNameEndsTheCosting", "MORALES SMITH OKAFOR", " 9", 30},
    {"FreeLabourRecordIsNotAWorker", "GHOST MORALES", " 2", 0},
    {"SixNamesShareAmongFive", "AL AL AL AL AL BO", " 10", 100},
    {"NoHours", "MORALES", "", 0},
};
INSTANTIATE_TEST_SUITE_P(Names, LabourTest, ::testing::ValuesIn(kLabour),
                         [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------------
// Parts

TEST_F(PostingTest, IssuedPartLeavesStockStatisticsAndOneTransactionLine) {
  // Two pieces at 3.5 cost 7, so stock goes from 10 to 8, the quantity issued to date from 4 to 6
  // and its cost from 14 to 21.
  Fill(parts, {Part("P-7", " 10", " 1", " 3.5", " 4", " 14")});
  Order o;
  o.parts = {{"P-7, SEAL KIT", "2"}};
  const common::PostingCosts costs = Post(o);
  const Record p = Read(parts, kPartLayout, 1);
  EXPECT_EQ(Trim(p.get(14)), "8");
  EXPECT_EQ(Trim(p.get(23)), "6");
  EXPECT_EQ(Trim(p.get(24)), "21");
  EXPECT_EQ(p.get(17), "2      ");
  EXPECT_EQ(p.get(18), "01-05-95");
  EXPECT_FLOAT_EQ(costs.parts, 7);
  const std::vector<std::string> lines = Transactions();
  ASSERT_EQ(lines.size(), 1u);
  // The line has fixed columns, each padded with blanks: date 14 wide, part number 25 plus 3, then
  // kind, quantity and cost 14 each, and the item number from column 84 on. Comparing the pieces
  // with their padding catches a shifted column.
  EXPECT_EQ(lines[0].substr(0, 14), "01-05-95      ");
  EXPECT_EQ(lines[0].substr(14, 28), common::Fit("P-7", 25) + "   ");
  EXPECT_EQ(lines[0].substr(42, 14), "U" + std::string(13, ' '));
  EXPECT_EQ(lines[0].substr(56, 14), "2" + std::string(13, ' '));
  EXPECT_EQ(lines[0].substr(70, 14), " 7 " + std::string(11, ' '));
  EXPECT_EQ(lines[0].substr(84), "P-101   ");
  EXPECT_TRUE(notices.events.empty());
}

// A cost issued to date of seven digits fills its field: the blank kept for
// the sign gives way rather than the last digit (" 100000" would read as
// 100000).
TEST_F(PostingTest, ASevenDigitFigureKeepsItsLastDigit) {
  Fill(parts, {Part("P-7", " 10", " 1", " 3.5", " 4", " 999996")});
  Order o;
  o.parts = {{"P-7, SEAL KIT", "2"}};
  Post(o);
  // 999996 + 2 x 3.5 = 1000003. The field is compared untrimmed, so a leading blank would fail the
  // test as well as a lost digit.
  EXPECT_EQ(Read(parts, kPartLayout, 1).get(24), "1000003");
}

// A year's file that a DOS tool ended with a Ctrl-Z: the posted lines start
// a line of their own after it, and the log reads both.
TEST_F(PostingTest, LinesPostedAfterAnEndMarkStartALineAndAreRead) {
  Fill(parts, {Part("P-7", " 10", " 1", " 3.5", " 4", " 14")});
  const std::string old = common::TransactionLineText("01-02-95", "P-7", 'R', "4", 14.0f, "");
  testing_support::WriteFile("DATA/1995.TRS", old + "\x1a");
  Order o;
  o.parts = {{"P-7, SEAL KIT", "2"}, {"P-7, SEAL KIT", "1"}};
  Post(o);
  const std::string posted = testing_support::ReadFile("DATA/1995.TRS");
  // The three extra characters are the end mark and the CR LF put after it. The old text itself
  // must stay byte for byte.
  EXPECT_EQ(posted.substr(0, old.size() + 3), old + "\x1a\r\n");
  const common::TransactionLog log = common::ReadTransactionLog("DATA/1995.TRS");
  ASSERT_EQ(log.lines.size(), 3u) << posted;
  // Used counts both posted lines, 2 + 1, and received comes from the old line, which shows that
  // reading does not stop at the end mark.
  EXPECT_EQ(log.byPart.at("P-7").usedQuantity, 3);
  EXPECT_EQ(log.byPart.at("P-7").receivedQuantity, 4);
}

TEST_F(PostingTest, StockRunsOutAtZeroAndWarnsToReorder) {
  Fill(parts, {Part("P-1", " 9", " 0", " 1"), Part("P-2", " 3", " 1", " 2")});
  Order o;
  // Five pieces are asked for with three in stock, so the stock stops at 0 instead of going to -2.
  // The unused line carries a quantity on purpose, to show that its text alone rules it out.
  o.parts = {{"** Not Used **", "4"}, {"P-2, BEARING", "5"}};
  Post(o);
  EXPECT_EQ(Trim(Read(parts, kPartLayout, 1).get(14)), "9");  // unused line
  EXPECT_EQ(Trim(Read(parts, kPartLayout, 2).get(14)), "0");
  EXPECT_EQ(notices.events, std::vector<std::string>{"reorder 2"});
}

TEST_F(PostingTest, QuantityZeroDatesThePartWithoutATransaction) {
  Fill(parts, {Part("P-1", " 9", " 0", " 1")});
  Order o;
  o.parts = {{"P-1, FILTER", "0"}};
  Post(o);
  const Record p = Read(parts, kPartLayout, 1);
  EXPECT_EQ(p.get(18), "01-05-95");
  EXPECT_EQ(Trim(p.get(14)), "9");
  // Passes whether the year's file is absent or present but empty; the file is read only if it
  // exists.
  EXPECT_FALSE(plat::FileExists("DATA\\1995.TRS") && !Transactions().empty());
}

TEST_F(PostingTest, UnknownPartAndPartPastTheCapacityAreSkipped) {
  // With a capacity of 1 only the first part record is searched, so P-2 in record 2 counts as
  // unknown although it is stored.
  cfg[common::kCapParts] = "1";
  Fill(parts, {Part("P-1", " 9", " 0", " 1"), Part("P-2", " 9", " 0", " 1")});
  Order o;
  // The part number is the text before the comma. The last entry has none, so it does not find
  // P-1.
  o.parts = {{"NOPE, TYPED", "1"}, {"P-2, BEYOND", "1"}, {"P-1 NO COMMA", "1"}};
  const common::PostingCosts costs = Post(o);
  EXPECT_EQ(Trim(Read(parts, kPartLayout, 1).get(14)), "9");
  EXPECT_EQ(Trim(Read(parts, kPartLayout, 2).get(14)), "9");
  EXPECT_FLOAT_EQ(costs.parts, 0);
}

TEST_F(PostingTest, PartNumbersUpToTheirFullWidthAreFound) {
  // The second number is 25 characters long, the full width of the part number.
  Fill(parts,
       {Part("B-MECH-SEAL-1.75", " 3", " 0", " 1"), Part(std::string(25, 'X'), " 3", " 0", " 1")});
  Order o;
  o.parts = {{"B-MECH-SEAL-1.75, MECHANICAL SEAL", "1"}, {std::string(25, 'X') + ", LONGEST", "2"}};
  Post(o);
  EXPECT_EQ(Trim(Read(parts, kPartLayout, 1).get(14)), "2");
  EXPECT_EQ(Trim(Read(parts, kPartLayout, 2).get(14)), "1");
}

TEST_F(PostingTest, SamePartOnTwoLinesIsIssuedTwiceFromTheUpdatedStock) {
  Fill(parts, {Part("P-1", " 10", " 0", " 1", "", "", "R")});
  Order o;
  // The second line starts from the 7 left by the first, 10 - 3 - 4 = 3. Taking both from the
  // stock as first read would leave 6. The lower-case number shows that parts are found in any
  // case.
  o.parts = {{"P-1, FILTER", "3"}, {"p-1, FILTER", "4"}};
  Post(o);
  const Record p = Read(parts, kPartLayout, 1);
  EXPECT_EQ(Trim(p.get(14)), "3");
  EXPECT_EQ(Trim(p.get(23)), "7");
  EXPECT_EQ(Transactions().size(), 2u);
}

// ---------------------------------------------------------------------
// Task and history

TEST_F(PostingTest, TaskTakesTheActualValuesAndHistoryTheFirstFreeSlot) {
  Fill(labour, {Labour("MORALES", "10")});
  Fill(parts, {Part("P-1", " 9", " 0", " 2.25")});
  // Records 1 and 2 are near misses, one by its description and one by its lower case. Only record
  // 3 may be changed.
  Fill(tasks, {Task("P-101", "OTHER TASK"), Task("p-101", "replace seal"),
               Task("P-101", "REPLACE SEAL", " 1000")});
  plat::RecordFile history;
  history.open("DATA\\P-101.HST", kEquipmentHistoryLayout.length);
  // Slot 3 is the first one that may be reused, so the count stays at 4 and the F record behind it
  // is not taken.
  Fill(history, {History("S", "PM"), History("U", "OLD"), History("T", ""), History("F", "X")});
  Order o;
  o.by = "MORALES";
  o.hours = " 2.5";
  o.parts = {{"P-1, FILTER", "2"}};
  Post(o);
  EXPECT_EQ(Read(tasks, kUnscheduledTaskLayout, 1).get(30), std::string(20, ' '));
  EXPECT_EQ(Trim(Read(tasks, kUnscheduledTaskLayout, 2).get(30)), "");
  const Record t = Read(tasks, kUnscheduledTaskLayout, 3);
  EXPECT_EQ(Trim(t.get(10)), "2.5");
  EXPECT_EQ(t.get(6), "01-05-95");
  EXPECT_EQ(Trim(t.get(30)), "MORALES");
  EXPECT_EQ(Trim(t.get(7)), "1200");
  EXPECT_EQ(Trim(t.get(11)), "P-1, FILTER");
  EXPECT_EQ(Trim(t.get(20)), "2");
  EXPECT_EQ(Trim(t.get(12)), "** Not Used **");

  ASSERT_EQ(history.recordCount(), 4);
  const Record h = Read(history, kEquipmentHistoryLayout, 3);
  const std::vector<std::string> expected = {"U",    "P-101", "REPLACE SEAL", "01-05-95", "30",
                                             "1200", "2.5",   "MORALES",      "U"};
  for (int f = 1; f <= 9; ++f) EXPECT_EQ(Trim(h.get(f)), expected[f - 1]) << "field " << f;
  // Labour 2.5 x 10 = 25 and parts 2 x 2.25 = 4.5 make 29.5, stored rounded to 30. The untrimmed
  // check fixes the blank in front of the number.
  EXPECT_EQ(h.get(5), " 30       ");
}

TEST_F(PostingTest, TaskThatNoLongerMatchesStillUpdatesPartsAndEquipment) {
  Fill(parts, {Part("P-1", " 9", " 0", " 1")});
  // The stored description only begins with the order's text, and that is not a match. Without a
  // matching task no history file is created either.
  Fill(tasks, {Task("P-101", "REPLACE SEAL ON SITE")});
  Fill(equipment, {Equipment("F", "P-101", " 100")});
  const std::string taskBefore = Read(tasks, kUnscheduledTaskLayout, 1).bytes();
  Order o;
  o.parts = {{"P-1, FILTER", "1"}};
  Post(o);
  EXPECT_EQ(Read(tasks, kUnscheduledTaskLayout, 1).bytes(), taskBefore);
  EXPECT_FALSE(plat::FileExists("DATA\\P-101.HST"));
  EXPECT_EQ(Trim(Read(parts, kPartLayout, 1).get(14)), "8");
  EXPECT_EQ(Trim(Read(equipment, kEquipmentLayout, 1).get(18)), "1200");
}

TEST_F(PostingTest, ValveSideWritesValveHistoryAndLeavesEquipmentAlone) {
  // The side is chosen before any file is filled, so that the records and the posting belong to
  // the same side.
  Open(PostingSide::Valve);
  Fill(tasks, {Task("V-1001", "REPACK STEM")});
  // This record has the order's own number, so its unchanged bytes show that the valve side skips
  // equipment, not that nothing matched.
  Fill(equipment, {Equipment("F", "V-1001", " 5")});
  Fill(scheduled, {Scheduled("V-1001", " 5", " 10", " 0")});
  const std::string equipBefore = Read(equipment, kEquipmentLayout, 1).bytes();
  Order o;
  o.number = "v-1001";
  o.task1 = "REPACK STEM";
  o.meter = "";
  o.by = "ANN";
  Post(o);
  EXPECT_EQ(Read(equipment, kEquipmentLayout, 1).bytes(), equipBefore);
  plat::RecordFile history;
  history.open("DATA\\V-1001.VLV", kValveWorkHistoryLayout.length);
  ASSERT_EQ(history.recordCount(), 1);
  const Record h = Read(history, kValveWorkHistoryLayout, 1);
  EXPECT_EQ(h.bytes().substr(0, 12), "UV-1001     ");
  EXPECT_EQ(Trim(h.get(6)), "8");
  EXPECT_EQ(Trim(h.get(7)), "ANN");
  EXPECT_EQ(h.get(8), "U");
}

// ---------------------------------------------------------------------
// Equipment, components and scheduled-task meters

TEST_F(PostingTest, ComponentIsUpdatedWithItsItemAndMetersRiseOnlyUpwards) {
  // A component belongs to the item when its parent text is the item's number followed by a blank,
  // so "P-101 PUMP" matches and "P-10" does not. P-101A gets the new service date but keeps its
  // meter of 1500, which is above the posted 1200. The T record has the right number but is not in
  // use.
  Fill(equipment,
       {Equipment("F", "P-101", " 1000"), Equipment("C", "P-101A", " 1500", "P-101 PUMP"),
        Equipment("C", "M-7", " 10", "P-10"), Equipment("T", "P-101", " 1"),
        Equipment("C", "G-9", " 10", "P-1010 ROOM")});
  Post(Order{});
  EXPECT_EQ(Trim(Read(equipment, kEquipmentLayout, 1).get(18)), "1200");
  EXPECT_EQ(Read(equipment, kEquipmentLayout, 1).get(19), "01-05-95");
  EXPECT_EQ(Trim(Read(equipment, kEquipmentLayout, 2).get(18)), "1500");
  EXPECT_EQ(Read(equipment, kEquipmentLayout, 2).get(19), "01-05-95");
  EXPECT_EQ(Trim(Read(equipment, kEquipmentLayout, 3).get(19)), "");
  EXPECT_EQ(Trim(Read(equipment, kEquipmentLayout, 4).get(19)), "");
  // P-1010's component is not P-101's.
  EXPECT_EQ(Trim(Read(equipment, kEquipmentLayout, 5).get(18)), "10");
  EXPECT_EQ(Trim(Read(equipment, kEquipmentLayout, 5).get(19)), "");
}

TEST_F(PostingTest, ScheduledTasksCountTheMeterAndWarnWhenDue) {
  Fill(equipment, {Equipment("F", "P-101", " 1000")});
  // The figures are the meter, the interval and the amount accumulated. Task 1 rises by 100, and
  // 350 + 100 = 450 stays under its interval of 500. Task 3 accumulates 300, but an interval of 0
  // gives no warning.
  Fill(scheduled,
       {Scheduled("P-101", " 1100", " 500", " 350"), Scheduled("P-101", " 1300", " 50", " 60"),
        Scheduled("P-101", " 900", " 0", " 0"), Scheduled("C-301", " 0", " 1", " 0")});
  Post(Order{});
  const Record s1 = Read(scheduled, kScheduledTaskLayout, 1);
  EXPECT_EQ(Trim(s1.get(7)), "1200");
  EXPECT_EQ(Trim(s1.get(32)), "450");
  EXPECT_EQ(Trim(Read(scheduled, kScheduledTaskLayout, 2).get(7)), "1300");
  EXPECT_EQ(Trim(Read(scheduled, kScheduledTaskLayout, 3).get(32)), "300");
  EXPECT_EQ(Trim(Read(scheduled, kScheduledTaskLayout, 4).get(7)), "0");
  // Task 2 was already past its interval: the warning comes without a write.
  EXPECT_EQ(notices.events, std::vector<std::string>{"pm P-101"});
}

TEST_F(PostingTest, MeterZeroChangesNoMeterAnywhere) {
  Fill(tasks, {Task("P-101", "REPLACE SEAL", " 1000")});
  Fill(equipment, {Equipment("F", "P-101", " 1000")});
  // The task is already past its interval, 60 against 50, yet a meter of zero skips it altogether,
  // warning included. The item's service date is still written.
  Fill(scheduled, {Scheduled("P-101", " 900", " 50", " 60")});
  const std::string schedBefore = Read(scheduled, kScheduledTaskLayout, 1).bytes();
  Order o;
  o.meter = " 0";
  Post(o);
  EXPECT_EQ(Trim(Read(tasks, kUnscheduledTaskLayout, 1).get(7)), "1000");
  EXPECT_EQ(Trim(Read(equipment, kEquipmentLayout, 1).get(18)), "1000");
  EXPECT_EQ(Read(equipment, kEquipmentLayout, 1).get(19), "01-05-95");
  EXPECT_EQ(Read(scheduled, kScheduledTaskLayout, 1).bytes(), schedBefore);
  EXPECT_TRUE(notices.events.empty());
}

// ---------------------------------------------------------------------
// The work order itself and errors before any write

TEST_F(PostingTest, WorkOrderIsWrittenPostedAndNoJournalRemains) {
  Post(Order{}, 3);
  const Record w = Read(workOrders, kWorkOrderLayout, 3);
  EXPECT_EQ(w.get(29), "1");
  EXPECT_EQ(w.status(), 'F');
  EXPECT_FALSE(plat::FileExists(common::kPostingJournal));
}

TEST_F(PostingTest, MissingHistoryDirectoryWritesNothing) {
  cfg[common::kDirEquip] = "GONE\\";
  Fill(parts, {Part("P-1", " 9", " 0", " 1")});
  // The task has to match, because only then does the posting need a history file in the missing
  // directory.
  Fill(tasks, {Task("P-101", "REPLACE SEAL")});
  Order o;
  o.parts = {{"P-1, FILTER", "1"}};
  const int error = testing_support::ErrorOf([&] { Post(o); });
  EXPECT_EQ(error, plat::kPathNotFound);
  EXPECT_EQ(Trim(Read(parts, kPartLayout, 1).get(14)), "9");
  // The work order file still has no records and no journal is left, so the error came before the
  // first write.
  EXPECT_EQ(workOrders.recordCount(), 0);
  EXPECT_FALSE(plat::FileExists(common::kPostingJournal));
}

struct PathCase {
  const char* label;
  const char* number;
};
void PrintTo(const PathCase& c, std::ostream* os) {
  *os << c.label;
}

// The item number becomes the name of the history file, so a separator or a drive in it could
// point outside the history directory.
class HistoryPathTest : public PostingTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(HistoryPathTest, NumberThatLeavesTheDirectoryIsRefusedBeforeAnyWrite) {
  Fill(parts, {Part("P-1", " 9", " 0", " 1")});
  Fill(tasks, {Task(GetParam().number, "REPLACE SEAL")});
  Order o;
  o.number = GetParam().number;
  o.parts = {{"P-1, FILTER", "1"}};
  // The error must come before the parts are issued: stock stays at 9 although the order names a
  // valid part.
  EXPECT_EQ(testing_support::ErrorOf([&] { Post(o); }), plat::kBadFileName);
  EXPECT_EQ(Trim(Read(parts, kPartLayout, 1).get(14)), "9");
  EXPECT_EQ(workOrders.recordCount(), 0);
}

const PathCase kPaths[] = {
    {"Backslash", "..\\X"},
    {"Slash", "../X"},
    {"Drive", "C:X"},
};
INSTANTIATE_TEST_SUITE_P(Numbers, HistoryPathTest, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
