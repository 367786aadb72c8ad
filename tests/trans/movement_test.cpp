// TRANS 2 and TRANS 3 on a parts file: the part record and the line of
// the year's file after a receipt and after a use, and the inputs and
// levels that book nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/posting.h"
#include "tests/trans/trans_fixture.h"

namespace trans_test {
namespace {

// A receipt adds to stock, 10 + 5 = 15, and replaces the unit cost with the one typed instead of
// averaging the two. Figures sit in seven columns behind a blank kept for the sign, hence " 15
// ".
TEST_F(TransScenario, ReceiptRaisesStockTakesTheNewCostAndAppendsAnRLine) {
  Book({"BRG-6205", "5", "4.25", "<keep>"});
  EXPECT_EQ(Run("2"), 0);
  const Record p = PartAt(1);
  EXPECT_EQ(p.get(common::kPartOnHand), " 15    ");
  EXPECT_EQ(p.get(common::kPartUnitCost), " 4.25  ");
  EXPECT_EQ(p.get(common::kPartLastReceiptDate), "01-05-95");
  // Issue figures and the bytes beyond the fields stay as they were.
  EXPECT_EQ(p.get(common::kPartIssuedQuantity), " 1     ");
  EXPECT_EQ(p.get(common::kPartLastIssueDate), "12-01-94");
  EXPECT_EQ(p.bytes().substr(406), kUntouched);
  const std::vector<std::string> lines = YearLines();
  ASSERT_EQ(lines.size(), 1u);
  const std::string& line = lines[0];
  // At counts columns from 1 while substr counts from 0, so substr(84) further down begins at
  // column 85, right after the cost item in columns 71-84.
  EXPECT_EQ(At(line, 1, 14), "01-05-95      ");
  EXPECT_EQ(At(line, 15, 28), common::Fit("BRG-6205", 25) + "   ");
  EXPECT_EQ(At(line, 43, 14), "R             ");
  EXPECT_EQ(At(line, 57, 14), "5             ");
  EXPECT_EQ(At(line, 71, 14), " 21.25        ");  // 5 x 4.25
  // These eight columns carry the third value of a use, such as "PUMP-1  "; a receipt has none and
  // leaves them blank.
  EXPECT_EQ(line.substr(84), std::string(8, ' '));
  // A journal still on disk would be taken up by the next start as a booking cut off, so a
  // finished booking must leave none.
  EXPECT_FALSE(std::filesystem::exists(common::kPostingJournal));
  EXPECT_TRUE(console.contains("Received 5 of BRG-6205: on hand now 15"));
}

// "<keep>" accepts the value the form shows, here the unit cost of 1.25: stock goes from 2 to 5
// and the line costs 3 x 1.25 = 3.75. The typed date is stored in place of today's.
TEST_F(TransScenario, ReceiptKeepsTheUnitCostWhenLeftAsShown) {
  Book({"GSK-10", "3", "<keep>", "01-04-95"});
  Run("2");
  EXPECT_EQ(PartAt(3).get(common::kPartOnHand), " 5     ");
  EXPECT_EQ(PartAt(3).get(common::kPartUnitCost), " 1.25  ");
  EXPECT_EQ(PartAt(3).get(common::kPartLastReceiptDate), "01-04-95");
  ASSERT_EQ(YearLines().size(), 1u);
  EXPECT_EQ(At(YearLines()[0], 71, 14), common::Fit(" 3.75 ", 14));
}

// One use and the figures it must leave. The expected part figures are compared with trailing
// blanks removed but with the leading sign blank kept, so " 8" matches and "8" does not.
struct UseCase {
  const char* name;
  long record;
  // The quantity is typed as it stands and also compared with the stored last issue quantity, so a
  // case must give it in plain form: "1.50" would be stored as "1.5" and fail.
  std::string number, quantity;
  std::string onHand, issued, issuedCost, cost;
  // Also decides whether the script holds the extra key that dismisses the reorder message.
  bool reorder;
};

// Lets a failing case print its name instead of the raw bytes of the struct.
void PrintTo(const UseCase& c, std::ostream* os) {
  *os << c.name;
}

class Uses : public TransScenario, public ::testing::WithParamInterface<UseCase> {};

TEST_P(Uses, IssueLowersStockRaisesTheIssueFiguresAndAppendsAULine) {
  const UseCase& c = GetParam();
  // The third value is typed in lower case and expected in upper case at the end of the line.
  Book({c.number, c.quantity, "pump-1", "<keep>"});
  if (c.reorder) Key(" ");  // the reorder message
  EXPECT_EQ(Run("3"), 0);
  const Record p = PartAt(c.record);
  EXPECT_EQ(common::TrimRight(p.get(common::kPartOnHand)), c.onHand);
  EXPECT_EQ(common::TrimRight(p.get(common::kPartIssuedQuantity)), c.issued);
  EXPECT_EQ(common::TrimRight(p.get(common::kPartIssuedCost)), c.issuedCost);
  // This field holds the quantity without a sign blank, unlike the on hand and issued figures
  // above.
  EXPECT_EQ(common::TrimRight(p.get(common::kPartLastIssueQuantity)), c.quantity);
  EXPECT_EQ(p.get(common::kPartLastIssueDate), "01-05-95");
  EXPECT_EQ(p.bytes().substr(406), kUntouched);
  const std::vector<std::string> lines = YearLines();
  ASSERT_EQ(lines.size(), 1u);
  // The number as the parts file holds it.
  EXPECT_EQ(At(lines[0], 15, 25), common::Fit(common::Upper(c.number), 25));
  EXPECT_EQ(At(lines[0], 43, 1), "U");
  EXPECT_EQ(At(lines[0], 57, 8), common::Fit(c.quantity, 8));
  EXPECT_EQ(At(lines[0], 71, 14), common::Fit(c.cost, 14));
  EXPECT_EQ(lines[0].substr(84), "PUMP-1  ");
  // The tone is the trace the reorder warning leaves in the recorded speaker events. Comparing it
  // with c.reorder catches a missing warning as well as one given while stock is still high
  // enough.
  const bool warned =
      std::find(speaker.events.begin(), speaker.events.end(), "tone 500 1") != speaker.events.end();
  EXPECT_EQ(warned, c.reorder);
}

// Part 1 starts with 10 on hand, 1 issued and 3.5 issued cost: a use of 2 gives 8, 3 and 3.5 + 7 =
// 10.5. GSK-10 has 2 on hand, so a use of 5 stops at 0, yet the full 5 count as issued (1 + 5 = 6)
// and are costed at 5 x 1.25 = 6.25.
INSTANTIATE_TEST_SUITE_P(Trans, Uses,
                         ::testing::Values(UseCase{"StockStaysAboveTheReorderPoint", 1, "BRG-6205",
                                                   "2", " 8", " 3", " 10.5", " 7 ", false},
                                           UseCase{"MoreThanOnHandStopsAtZero", 3, "GSK-10", "5",
                                                   " 0", " 6", " 9.75", " 6.25 ", true},
                                           UseCase{"AFractionOfAUnit", 1, "BRG-6205", ".5", " 9.5",
                                                   " 1.5", " 5.25", " 1.75 ", false},
                                           UseCase{"LowerCaseNumberFindsThePart", 1, "brg-6205",
                                                   "1", " 9", " 2", " 7", " 3.5 ", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// One input that must book nothing, either refused at a field or declined at the final question.
struct RefusalCase {
  const char* name;
  std::string mode;
  // The values end with the refused one, because the message comes up as soon as that field is
  // entered. The third value is a unit cost in mode 2 and free text in mode 3.
  std::vector<std::string> values;
  // A blank dismisses the message; "n" declines the booking.
  std::string answer;
  const char* message;  // "" when none is shown
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class Refusals : public TransScenario, public ::testing::WithParamInterface<RefusalCase> {};

// Compares the whole parts file byte for byte, so a change to another record or field would show
// too.
TEST_P(Refusals, NothingIsBooked) {
  const RefusalCase& c = GetParam();
  const std::string before = ReadFile(kParts);
  Choose(1, 1);
  for (const std::string& v : c.values) {
    // Clears what the field already shows. Without it an empty value would accept the shown unit
    // cost, and the case with no unit cost would never be refused.
    Key(kCtrlEnd);
    Keys(v + "\r");
  }
  // Starts out true for a case without a message, so that the check after the run holds for it as
  // well.
  bool shown = std::string(c.message).empty();
  // Queued ahead of the answer, since that key takes the message off the screen.
  if (!shown) Then([&] { shown = console.contains(c.message); });
  Keys(c.answer);
  Run(c.mode);
  EXPECT_TRUE(shown) << c.message;
  EXPECT_EQ(ReadFile(kParts), before);
  EXPECT_FALSE(std::filesystem::exists(kYearFile));
}

// "2/3" is refused although it begins with a valid 2: the whole text has to be a number. "1-5-95"
// is refused for its missing leading zeros, "13-01-95" for its month. In the last case each field
// is accepted and the "n" alone stops the booking.
INSTANTIATE_TEST_SUITE_P(
    Trans, Refusals,
    ::testing::Values(
        RefusalCase{"UnknownPart", "2", {"NOPE"}, " ", "Part not found: NOPE"},
        RefusalCase{"FreeRecordIsNoPart", "3", {""}, " ", "Part not found"},
        RefusalCase{"ZeroQuantity", "3", {"GSK-10", "0"}, " ", "The quantity must be above 0"},
        RefusalCase{"NegativeReceipt", "2", {"GSK-10", "-3"}, " ", "The quantity must be above 0"},
        RefusalCase{"NoUnitCost", "2", {"GSK-10", "1", ""}, " ", "The unit cost must be 0 or more"},
        RefusalCase{"SignsInTheUnitCost",
                    "2",
                    {"GSK-10", "1", "$4"},
                    " ",
                    "The unit cost must be 0 or more"},
        RefusalCase{
            "NegativeUnitCost", "2", {"GSK-10", "1", "-4"}, " ", "The unit cost must be 0 or more"},
        RefusalCase{
            "SignsInTheQuantity", "3", {"GSK-10", "2/3"}, " ", "The quantity must be above 0"},
        RefusalCase{
            "NoSuchMonth", "3", {"GSK-10", "1", "", "13-01-95"}, " ", "The date must be mm-dd-yy"},
        RefusalCase{
            "NotADate", "2", {"GSK-10", "1", "2", "1-5-95"}, " ", "The date must be mm-dd-yy"},
        RefusalCase{"AnsweredNo", "3", {"GSK-10", "1", "", "01-05-95"}, "n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A figure of seven digits fills its field: the blank before it, kept for
// the sign, gives way rather than the last digit.
struct WideFigureCase {
  const char* name;
  int menuItem;  // of RECEIPT: 1 a receipt, 2 a count
  // A count has no unit cost, so its list is one value shorter than that of a receipt.
  std::vector<std::string> values;
  int field;
  // The full seven columns, with no leading blank.
  std::string stored;
};

void PrintTo(const WideFigureCase& c, std::ostream* os) {
  *os << c.name;
}

class WideFigures : public TransScenario, public ::testing::WithParamInterface<WideFigureCase> {};

// No reorder key is queued, because every case leaves the stock well above the reorder point of 4.
TEST_P(WideFigures, KeepEveryDigit) {
  const WideFigureCase& c = GetParam();
  Choose(1, c.menuItem);
  for (const std::string& v : c.values) {
    Key(kCtrlEnd);
    Keys(v + "\r");
  }
  Keys("y");
  Run("2");
  EXPECT_EQ(PartAt(1).get(c.field), c.stored);
  EXPECT_EQ(YearLines().size(), 1u);
}

// The stock case receives 1234557 on top of the 10 on hand, giving 1234567. The count replaces the
// stock, so its typed figure is stored as it is. "1234.56" fills seven columns with its decimal
// point included.
INSTANTIATE_TEST_SUITE_P(Trans, WideFigures,
                         ::testing::Values(WideFigureCase{"UnitCostOfADearPart",
                                                          1,
                                                          {"BRG-6205", "1", "1234.56", "01-05-95"},
                                                          common::kPartUnitCost,
                                                          "1234.56"},
                                           WideFigureCase{
                                               "StockOfSevenDigits",
                                               1,
                                               {"BRG-6205", "1234557", "3.5", "01-05-95"},
                                               common::kPartOnHand,
                                               "1234567"},
                                           WideFigureCase{"CountOfSevenDigits",
                                                          2,
                                                          {"BRG-6205", "7654321", "01-05-95"},
                                                          common::kPartOnHand,
                                                          "7654321"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A new figure whose text is longer than its field would be cut and read
// back as another number: 10 + 9999999 on hand is "1.000001E+07", cut to
// 7 columns about 1; 3333333 issued at 3.5 raises the issued cost to
// "1.166667E+07".
struct TooWideCase {
  const char* name;
  std::string mode;
  std::vector<std::string> values;
};

void PrintTo(const TooWideCase& c, std::ostream* os) {
  *os << c.name;
}

class FiguresBeyondTheirFields : public TransScenario,
                                 public ::testing::WithParamInterface<TooWideCase> {};

// Each typed value is valid by itself; the new totals are what do not fit. The refusal therefore
// comes after the "y", not at a field.
TEST_P(FiguresBeyondTheirFields, AreRefusedAndNothingIsBooked) {
  const TooWideCase& c = GetParam();
  const std::string before = ReadFile(kParts);
  Choose(1, 1);
  for (const std::string& v : c.values) {
    Key(kCtrlEnd);
    Keys(v + "\r");
  }
  Keys("y");
  bool shown = false;
  Then([&] { shown = console.contains("The new figures of BRG-6205 do not fit PARTS.LST"); });
  Key(" ");
  Run(c.mode);
  EXPECT_TRUE(shown);
  EXPECT_EQ(ReadFile(kParts), before);
  EXPECT_FALSE(std::filesystem::exists(kYearFile));
  // The refusal must leave no journal either, or the next start could carry out the booking the
  // user was told had failed.
  EXPECT_FALSE(std::filesystem::exists(common::kPostingJournal));
}

// In the use, stock stops at 0 and the issued quantity becomes 3333334, which still has seven
// digits. The issued cost, 3333333 x 3.5 + 3.5 = 11666669, is the figure that overflows.
INSTANTIATE_TEST_SUITE_P(
    Trans, FiguresBeyondTheirFields,
    ::testing::Values(
        TooWideCase{"StockAfterAReceipt", "2", {"BRG-6205", "9999999", "3.5", "01-05-95"}},
        TooWideCase{"IssuedCostAfterAUse", "3", {"BRG-6205", "3333333", "P-1", "01-05-95"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Records are 416 bytes long, so the third keeps 300 of its own. Its number can still be read and
// the part is found, but the form refuses it before asking for a quantity.
TEST_F(TransScenario, ACutOffPartRecordIsNotBooked) {
  std::filesystem::resize_file(kParts, 2 * 416 + 300);  // GSK-10 loses its last bytes
  const std::string before = ReadFile(kParts);
  bool said = false;
  Choose(1, 1);
  Keys("GSK-10\r");
  Then([&] { said = console.contains("The record of GSK-10 in PARTS.LST is cut off"); });
  Key(" ");
  Run("3");
  EXPECT_TRUE(said);
  EXPECT_EQ(ReadFile(kParts), before);
  EXPECT_FALSE(std::filesystem::exists(kYearFile));
}

// No key follows F10 in the script, so F10 by itself has to end the program from inside a field.
// It still returns 0 and writes the exit line to the log.
TEST_F(TransScenario, F10InTheMiddleOfTheFormEndsTheProgramWithoutBooking) {
  const std::string before = ReadFile(kParts);
  Choose(1, 1);
  Keys("BRG-6205\r5\r");
  Key(kF10);  // in the unit cost
  EXPECT_EQ(trans::RunTrans({"2"}), 0);
  EXPECT_EQ(ReadFile(kParts), before);
  EXPECT_FALSE(std::filesystem::exists(kYearFile));
  EXPECT_NE(ReadFile("USER.LOG").find("  EXIT From Inventory Transactions At "), std::string::npos);
}

// The part has been found by then, so leaving at the quantity must drop a form that is already
// half filled.
TEST_F(TransScenario, EscLeavesTheFormWithoutBooking) {
  const std::string before = ReadFile(kParts);
  Choose(1, 1);
  Keys("BRG-6205\r");
  Key(kEsc);  // in the quantity
  Run("2");
  EXPECT_EQ(ReadFile(kParts), before);
  EXPECT_FALSE(std::filesystem::exists(kYearFile));
}

// With security on, a booking needs level 3. The script holds no form input, because at level 2
// the item must not open the form.
TEST_F(TransScenario, BelowLevelThreeTheBookingItemDoesNothing) {
  Install({.security = "Y"});
  SetLevel("2");
  const std::string before = ReadFile(kParts);
  Choose(1, 1);
  Run("3");
  EXPECT_EQ(ReadFile(kParts), before);
  EXPECT_FALSE(std::filesystem::exists(kYearFile));
}

TEST_F(TransScenario, TheQuantityIsStoredInItsPlainForm) {
  Book({"BRG-6205", "1.50", "", "<keep>"});
  Run("3");
  EXPECT_EQ(common::TrimRight(PartAt(1).get(common::kPartLastIssueQuantity)), "1.5");
  ASSERT_EQ(YearLines().size(), 1u);
  EXPECT_EQ(At(YearLines()[0], 57, 8), "1.5     ");
}

// The second use has to start from what the first one stored: 10 - 5 = 5, still above the reorder
// point and without a message, then 5 - 3 = 2.
TEST_F(TransScenario, TwoBookingsOfTheSamePartAddUp) {
  Book({"BRG-6205", "5", "", "<keep>"});
  Book({"BRG-6205", "3", "PUMP-1", "<keep>"});
  Key(" ");  // 2 on hand is below the reorder point of 4
  Run("3");
  EXPECT_EQ(common::TrimRight(PartAt(1).get(common::kPartOnHand)), " 2");
  EXPECT_EQ(YearLines().size(), 2u);
}

TEST_F(TransScenario, AnUnknownArgumentIsSaidAndNothingRuns) {
  bool shown = false;
  // Queued before any key, as the message is the first thing to appear. A wrong argument still
  // returns 0 and logs both the start and the exit.
  Then([&] { shown = console.contains("Use TRANS 1, TRANS 2 or TRANS 3"); });
  Key(" ");
  EXPECT_EQ(trans::RunTrans({"4"}), 0);
  EXPECT_TRUE(shown);
  const std::string log = ReadFile("USER.LOG");
  EXPECT_NE(log.find("  SHELL to Inventory Transactions At 08:00:00"), std::string::npos);
  EXPECT_NE(log.find("  EXIT From Inventory Transactions At 08:00:00"), std::string::npos);
}

TEST_F(TransScenario, AMissingPartsDirectoryIsTheErrorHandlersWithTheProgramsPrefix) {
  std::filesystem::remove_all("DATA");
  Key(" ");
  EXPECT_EQ(trans::RunTrans({"2"}), 1);
  // rfind from position 0 compared with 0 tests that the log begins with this text; the time that
  // follows is left out of the comparison.
  EXPECT_EQ(ReadFile("RUXERR.LOG").rfind("TRANS.EXE         Error  =  76 At ", 0), 0u)
      << ReadFile("RUXERR.LOG");
}

}  // namespace
}  // namespace trans_test

namespace trans_test {
namespace {

// A count of BRG-6205, which starts with 10 on hand at 3.5.
struct CountCase {
  const char* name;
  std::string counted;
  std::string onHand;
  // Spans columns 57-84, two items of 14 columns each. A minus takes the sign column of the cost,
  // where a positive cost shows a blank: "-3" is followed by "-10.5", "2" by " 7".
  const char* line;  // quantity and cost items of the "A" line; "" none
};

void PrintTo(const CountCase& c, std::ostream* os) {
  *os << c.name;
}

class Counts : public TransScenario, public ::testing::WithParamInterface<CountCase> {};

// A count replaces the stock and books the difference from the old figure at the unit cost, which
// itself stays at 3.5.
TEST_P(Counts, CountSetsOnHandAndRecordsTheDifference) {
  const CountCase& c = GetParam();
  Choose(1, 2);  // RECEIPT / Count Adjustment
  Keys("BRG-6205\r");
  Key(kCtrlEnd);
  Keys(c.counted + "\r");
  Key(kEnter);  // today
  Keys("y");
  // A count under the reorder point of 4 brings up the reorder message, which needs a key of its
  // own; among these cases that is the count of 0.
  if (common::LeadingNumber(c.counted) < 4) Key(" ");
  Run("2");
  const Record p = PartAt(1);
  EXPECT_EQ(common::TrimRight(p.get(common::kPartOnHand)), c.onHand);
  EXPECT_EQ(p.get(common::kPartLastCountDate), "01-05-95");
  EXPECT_EQ(p.get(common::kPartUnitCost), " 3.5   ");
  // A count equal to the stock has no difference to record, so no line is written, though the
  // count date checked above is still set.
  if (std::string(c.line).empty()) {
    EXPECT_FALSE(std::filesystem::exists(kYearFile));
    return;
  }
  ASSERT_EQ(YearLines().size(), 1u);
  const std::string line = YearLines()[0];
  EXPECT_EQ(At(line, 43, 1), "A");
  EXPECT_EQ(common::TrimRight(At(line, 57, 28)), c.line);
}

// 7 - 10 = -3 at 3.5 costs -10.5; 12 - 10 = 2 costs 7; 0 - 10 = -10 costs -35.
INSTANTIATE_TEST_SUITE_P(Trans, Counts,
                         ::testing::Values(CountCase{"Shortfall", "7", " 7", "-3            -10.5"},
                                           CountCase{"Surplus", "12", " 12", "2              7"},
                                           CountCase{"Empty", "0", " 0", "-10           -35"},
                                           CountCase{"AsBooked", "10", " 10", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Level 3 is enough for a booking but not for a count, so this runs one level below what a count
// requires.
TEST_F(TransScenario, ACountNeedsLevelFour) {
  Install({.security = "Y"});
  SetLevel("3");
  const std::string before = ReadFile(kParts);
  Choose(1, 2);
  Run("2");
  EXPECT_EQ(ReadFile(kParts), before);
}

}  // namespace
}  // namespace trans_test
