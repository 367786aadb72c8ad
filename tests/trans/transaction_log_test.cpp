// The year's transaction log: lines read back from their print zones,
// the totals by part and by equipment item, on the screen and printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "common/transactions.h"
#include "tests/trans/trans_fixture.h"

namespace trans_test {
namespace {

// Lines as the posting, a receipt and a count adjustment write them.
std::vector<std::string> YearOfMovements() {
  using common::TransactionLineText;
  // Eight entries give six transactions, one line that does not parse and one empty line. The
  // lower-case brg-6205 has to land in the same total as the upper-case number, and the lines
  // without an item number show what is booked outside any item. The tests below depend on these
  // exact figures, so a changed entry changes their expected sums.
  return {TransactionLineText("01-02-95", "BRG-6205", 'U', "2", 7.0f, "PUMP-1"),
          TransactionLineText("01-03-95", "BRG-6205", 'R', "10", 30.0f, ""),
          TransactionLineText("01-03-95", "GSK-10", 'U', "1", 1.25f, "PUMP-1"),
          TransactionLineText("01-04-95", "brg-6205", 'U', "3", 10.5f, "FAN-2"),
          "a line that is no transaction",
          "",
          TransactionLineText("01-04-95", "GSK-10", 'A', "-1", 0.0f, ""),
          TransactionLineText("01-05-95", "GSK-10", 'U', ".5", .625f, "")};
}

// The zones are 14, 28, 14, 14 and 14 columns wide, so the item number starts at offset 84 and is
// padded to 8. Parsing must trim that padding again, because the fields are compared without
// blanks.
TEST(TransactionLine, ItemsStartInTheirPrintZones) {
  const std::string line =
      common::TransactionLineText("01-05-95", "BRG-6205", 'U', "2", 7.0f, "PUMP-1");
  EXPECT_EQ(line, "01-05-95      " + common::Fit("BRG-6205", 28) + common::Fit("U", 14) +
                      common::Fit("2", 14) + common::Fit(" 7 ", 14) + "PUMP-1  ");
  common::Transaction t;
  ASSERT_TRUE(common::ParseTransactionLine(line, t));
  EXPECT_EQ(t.date, "01-05-95");
  EXPECT_EQ(t.partNumber, "BRG-6205");
  EXPECT_EQ(t.kind, 'U');
  EXPECT_EQ(t.quantity, 2);
  EXPECT_EQ(t.cost, 7);
  EXPECT_EQ(t.itemNumber, "PUMP-1");
}

// In exponent form the cost takes 12 characters, and with a blank on each side it fills the
// 14-column zone from offset 70 exactly. One more character would push the item number off offset
// 84, where the reader looks for it.
TEST(TransactionLine, ALargeCostStaysBeforeTheItemNumber) {
  const std::string line =
      common::TransactionLineText("01-05-95", "X", 'R', "9999999", 1.234568e7f, "V-1");
  EXPECT_EQ(line.substr(70, 14), " 1.234568E+07 ");
  EXPECT_EQ(line.substr(84), "V-1     ");
}

// A year's file as DOS tools may leave it: the last line without its line
// end, or a Ctrl-Z end mark.  A receipt booked then is a line of its own
// that the log reads back beside the old one.
struct FileEndCase {
  const char* name;
  std::string tail;  // after the one old line
};

// GoogleTest finds this overload by argument lookup and prints the case name in its messages;
// without it the struct would be dumped as raw bytes.
void PrintTo(const FileEndCase& c, std::ostream* os) {
  *os << c.name;
}

class YearFileEnds : public TransScenario, public ::testing::WithParamInterface<FileEndCase> {};

TEST_P(YearFileEnds, ABookingStartsALineTheLogReads) {
  const std::string old = common::TransactionLineText("01-02-95", "GSK-10", 'U', "1", 1.25f, "P-1");
  WriteFile(kYearFile, old + GetParam().tail);
  // Book only queues keys; the booking happens inside Run. Quantity 5 at unit cost 4 gives the
  // cost of 20 expected in the added line.
  Book({"BRG-6205", "5", "4", "01-05-95"});
  Run("2");
  const std::string bytes = ReadFile(kYearFile);
  const std::string added =
      common::TransactionLineText("01-05-95", "BRG-6205", 'R', "5", 20.0f, "");
  ASSERT_GE(bytes.size(), added.size() + 2);
  // Counting back from the end of the file, two bytes are the closing CR LF, then comes the added
  // line, and the two bytes before that must be the line end that separates it from the old text.
  EXPECT_EQ(bytes.substr(bytes.size() - added.size() - 4, 2), "\r\n") << bytes;
  EXPECT_EQ(bytes.substr(bytes.size() - added.size() - 2), added + "\r\n");
  const common::TransactionLog log = common::ReadTransactionLog(kYearFile);
  // Had the receipt been glued to the old line, the log could not give back two lines with their
  // own part numbers.
  ASSERT_EQ(log.lines.size(), 2u) << bytes;
  EXPECT_EQ(log.lines[0].partNumber, "GSK-10");
  EXPECT_EQ(log.lines[1].partNumber, "BRG-6205");
  EXPECT_EQ(log.byPart.at("BRG-6205").receivedQuantity, 5);
}

// The generator's names become part of the test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Trans, YearFileEnds,
                         ::testing::Values(FileEndCase{"WithALineEnd", "\r\n"},
                                           FileEndCase{"WithoutALineEnd", ""},
                                           FileEndCase{"WithAnEndMark", "\r\n\x1a"},
                                           FileEndCase{"WithAnEndMarkRightAfterTheText", "\x1a"}),
                         [](const auto& info) { return std::string(info.param.name); });

// For BRG-6205 the used quantity is 2 + 3 = 5 and the cost 7 + 10.5 = 17.5. The empty line is not
// counted as skipped. The fractions used here are exact in binary, so the sums can be compared
// with plain equality.
TEST_F(TransScenario, TotalsByPartAndByEquipmentItem) {
  WriteFile(kYearFile, testing_support::CrLf(YearOfMovements()));
  const common::TransactionLog log = common::ReadTransactionLog(kYearFile);
  EXPECT_EQ(log.lines.size(), 6u);
  EXPECT_EQ(log.skippedLines, 1);
  const common::PartTotals& brg = log.byPart.at("BRG-6205");  // either case
  EXPECT_EQ(brg.usedQuantity, 5);
  EXPECT_EQ(brg.usedCost, 17.5);
  EXPECT_EQ(brg.receivedQuantity, 10);
  EXPECT_EQ(brg.receivedCost, 30);
  const common::PartTotals& gsk = log.byPart.at("GSK-10");
  EXPECT_EQ(gsk.usedQuantity, 1.5);
  EXPECT_EQ(gsk.usedCost, 1.875);
  EXPECT_EQ(gsk.adjustedQuantity, -1);
  ASSERT_EQ(log.byItem.size(), 3u);
  EXPECT_EQ(log.byItem.at("PUMP-1").quantity, 3);
  EXPECT_EQ(log.byItem.at("PUMP-1").cost, 8.25);
  EXPECT_EQ(log.byItem.at("FAN-2").cost, 10.5);
  // Only used parts count by item: the receipt of 10 and the adjustment of -1 also have no item
  // number, yet the quantity stays .5.
  EXPECT_EQ(log.byItem.at("").quantity, .5);  // used outside any item
}

// The words of the line under `heading` that begins with `first`.
std::vector<std::string> RowAfter(const std::vector<std::string>& lines, const std::string& heading,
                                  const std::string& first) {
  // The search starts at the heading because the same part or item numbers can also stand in the
  // listing above the totals. A missing heading gives an empty row, which fails the comparison
  // instead of crashing.
  auto it = std::find(lines.begin(), lines.end(), heading);
  for (; it != lines.end(); ++it) {
    // Matches only at the start of the line, so a number further along in a row does not count.
    if (it->rfind(first, 0) != 0) continue;
    std::istringstream words(*it);
    std::vector<std::string> row;
    for (std::string w; words >> w;) row.push_back(w);
    return row;
  }
  return {};
}

using Row = std::vector<std::string>;

TEST_F(TransScenario, PrintedLogEndsWithTheTotals) {
  WriteFile(kYearFile, testing_support::CrLf(YearOfMovements()));
  Choose(2, 2);  // LOG / Print Transaction Log
  Key(kEnter);   // this year
  Run("3");
  const std::vector<std::string> lines = Printed();
  const std::string out = LinesOf(lines);
  EXPECT_NE(out.find("INVENTORY TRANSACTIONS 1995"), std::string::npos) << out;
  EXPECT_NE(out.find("Page  1 "), std::string::npos);
  const std::string byPart = "Totals by part";
  // After the part number come used quantity and cost, received quantity and cost, then the
  // adjusted quantity.
  EXPECT_EQ(RowAfter(lines, byPart, "BRG-6205"), (Row{"BRG-6205", "5", "17.5", "10", "30", "0"}))
      << out;
  EXPECT_EQ(RowAfter(lines, byPart, "GSK-10"), (Row{"GSK-10", "1.5", "1.875", "0", "0", "-1"}));
  const std::string byItem = "Totals by equipment item (parts used)";
  EXPECT_EQ(RowAfter(lines, byItem, "PUMP-1"), (Row{"PUMP-1", "3", "8.25"}));
  EXPECT_EQ(RowAfter(lines, byItem, "FAN-2"), (Row{"FAN-2", "3", "10.5"}));
  EXPECT_EQ(RowAfter(lines, byItem, "(none)"), (Row{"(none)", ".5", ".625"}));
  // 3 + 3 + .5 = 6.5 parts, and 8.25 + 10.5 + .625 = 19.375 in cost.
  EXPECT_EQ(RowAfter(lines, byItem, "All items"), (Row{"All", "items", "6.5", "19.375"}));
  EXPECT_NE(out.find("Lines that are not transactions, left out: 1"), std::string::npos);
  EXPECT_EQ(std::count(out.begin(), out.end(), '\f'), 1);
}

TEST_F(TransScenario, LogOnTheScreenPagesDownToTheTotals) {
  WriteFile(kYearFile, testing_support::CrLf(YearOfMovements()));
  bool firstPage = false, totals = false;
  Choose(2, 1);  // LOG / View Transaction Log
  Key(kEnter);
  // The lambda runs when the key script reaches it, while the program is still showing the page.
  // It only stores a flag, which is checked once Run has returned.
  Then([&] { firstPage = console.contains("Transactions of 1995"); });
  Key(kEnd);
  Then([&] { totals = console.contains("All items"); });
  Key(kEsc);
  Run("2");
  EXPECT_TRUE(firstPage);
  EXPECT_TRUE(totals);
}

TEST_F(TransScenario, AnotherYearIsReadFromItsOwnFile) {
  WriteFile("DATA/1994.TRS", testing_support::CrLf({common::TransactionLineText(
                                 "12-30-94", "GSK-10", 'U', "4", 5.0f, "OLD-1")}));
  Choose(2, 2);
  // The year field comes up already filled, so it is cleared before another year is typed.
  Key(kCtrlEnd);
  Keys("1994\r");
  Run("3");
  const std::string out = LinesOf(Printed());
  EXPECT_NE(out.find("INVENTORY TRANSACTIONS 1994"), std::string::npos);
  EXPECT_NE(out.find("OLD-1"), std::string::npos);
}

TEST_F(TransScenario, AYearOfTwoDigitsIsSaidAndNothingPrinted) {
  WriteFile(kYearFile, testing_support::CrLf(YearOfMovements()));
  bool said = false;
  Choose(2, 2);
  Key(kCtrlEnd);
  Keys("95\r");
  Then([&] { said = console.contains("The year must have four digits: 95"); });
  // This key answers the message, so that the Esc added by Run is left for the menu.
  Key(" ");
  Run("3");
  EXPECT_TRUE(said);
  // The 1995 file does hold lines, so an empty printout shows that 95 was not taken as 1995.
  EXPECT_TRUE(Printed().empty());
}

}  // namespace
}  // namespace trans_test
