// The printouts of the parts program: which parts each lists and the
// figures it prints for them.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/parts/parts_fixture.h"

namespace parts_test {
namespace {

// Splits at the line feed and drops one trailing carriage return, so a column test that runs to
// the end of a line never sees it. Blank lines stay in as empty strings.
std::vector<std::string> Lines(const std::string& printed) {
  std::vector<std::string> lines;
  std::istringstream in(printed);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The printed line of a part number, "" when it is not listed.
std::string LineOf(const std::string& printed, const std::string& number) {
  // The number must start the line and be followed by a blank, so "A-1" does not match a line for
  // "A-10". The first match wins.
  for (const std::string& line : Lines(printed))
    if (line.rfind(number + " ", 0) == 0) return line;
  return "";
}

// The figures are text because the fields of a record are text; an empty string leaves the field
// blank. Only the expected result is a number.
struct OrderCase {
  const char* name;
  std::string reorderPoint, reorderQuantity, onHand, onOrder;
  double toOrder;
};
void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << c.name;
}
class QuantityToOrderTest : public ::testing::TestWithParam<OrderCase> {};

// The expected figures follow one rule: the larger of the shortfall (reorder point less on hand)
// and the reorder quantity, less what is on order, and not below zero. Point 10 with 4 on hand is
// short by 6; a reorder quantity of 25 is larger, and 20 already on order leave 5. With -3 on hand
// and a point of 2 the shortfall is 5.
TEST_P(QuantityToOrderTest, IsTheLargerNeedLessWhatIsOnOrder) {
  const OrderCase& c = GetParam();
  // The record is made in memory only, so this test needs neither an installation nor a run of the
  // program.
  const common::Record r = FormScenario::Make(common::kPartLayout, 'F',
                                              {{kReorderPoint, c.reorderPoint},
                                               {kReorderQuantity, c.reorderQuantity},
                                               {kOnHand, c.onHand},
                                               {kOnOrder, c.onOrder}});
  EXPECT_DOUBLE_EQ(QuantityToOrder(r), c.toOrder);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, QuantityToOrderTest,
    ::testing::Values(OrderCase{"ReorderQuantityCoversTheShortfall", " 10", " 25", " 4", "", 25},
                      OrderCase{"ShortfallAboveTheReorderQuantity", " 10", " 3", " 1", "", 9},
                      OrderCase{"NoReorderQuantity", " 10", "", " 6", "", 4},
                      OrderCase{"PartlyOnOrder", " 10", " 25", " 4", " 20", 5},
                      OrderCase{"EnoughOnOrder", " 10", " 5", " 4", " 30", 0},
                      OrderCase{"NegativeOnHand", " 2", "", "-3", "", 5}),
    [](const auto& info) { return std::string(info.param.name); });

// Two of the five records must stay off the list although they look close: AT-2 stands exactly at
// its point, and REC-3 is far below it but has status 'R' instead of 'F'.
TEST_F(PartsScenario, ReorderListHoldsStockedPartsBelowTheirPoint) {
  Install();
  WriteParts({Part("LOW-1", "BEARING",
                   {{kReorderPoint, " 10"}, {kReorderQuantity, " 25"}, {kOnHand, " 4"}}),
              Part("AT-2", "AT POINT", {{kReorderPoint, " 10"}, {kOnHand, " 10"}}),
              {'R', {{kNumber, "REC-3"}, {kReorderPoint, " 10"}, {kOnHand, " 1"}}},
              FreePart(),
              Part("LOW-5", "SEAL", {{kReorderPoint, " 8"}, {kOnHand, " 2"}, {kOnOrder, " 1"}})});
  Choose(4, 4);
  Key(kEsc);
  Run();
  const std::string out = Printed();
  EXPECT_NE(out.find("* * * * REORDER LIST * * * *"), std::string::npos);
  EXPECT_NE(out.find("Test Plant"), std::string::npos);
  const std::string low1 = LineOf(out, "LOW-1");
  ASSERT_FALSE(low1.empty());
  // The substr offsets are fixed columns counted from 0: description at 26, on hand at 49, reorder
  // point at 57, quantity to order from 73 to the end of the line.
  EXPECT_EQ(low1.substr(26, 7), "BEARING");
  EXPECT_EQ(low1.substr(49, 7), " 4     ");
  EXPECT_EQ(low1.substr(57, 7), " 10    ");
  EXPECT_EQ(common::Trim(low1.substr(73)), "25");
  // Short by 8 - 2 = 6 with no reorder quantity to raise it, less 1 on order, gives 5.
  EXPECT_EQ(common::Trim(LineOf(out, "LOW-5").substr(73)), "5");
  // LineOf answers "" for a part that is not listed.
  EXPECT_EQ(LineOf(out, "AT-2"), "");
  EXPECT_EQ(LineOf(out, "REC-3"), "");
  // The whole listing goes out as a single print job.
  EXPECT_EQ(printer.jobs, 1);
  EXPECT_NE(out.find("\f\r\n"), std::string::npos);
}

// 4 x 2.5 = 10 and 3 x 10 = 30, together 40. The value is the last column, right-aligned in ten
// places from column 69, so these comparisons also fail on anything printed after it.
TEST_F(PartsScenario, StockValueMultipliesAndTotals) {
  Install();
  WriteParts({Part("A-1", "", {{kOnHand, " 4"}, {kUnitCost, " 2.5"}}),
              Part("B-2", "", {{kOnHand, " 3"}, {kUnitCost, " 10"}}), FreePart()});
  Choose(4, 3);
  Key(kEsc);
  Run();
  const std::string out = Printed();
  EXPECT_EQ(LineOf(out, "A-1").substr(69), "     10.00");
  EXPECT_EQ(LineOf(out, "B-2").substr(69), "     30.00");
  // Without this flag a listing with no total line would pass, since the check inside the loop
  // would never run.
  bool total = false;
  for (const std::string& line : Lines(out))
    if (line.find("Total Stock Value") != std::string::npos) {
      total = true;
      EXPECT_EQ(line.substr(69), "     40.00");
    }
  EXPECT_TRUE(total);
}

// A figure typed on the form is stored as typed ("7"), one worked out by
// a posting with its leading blank (" 12"): in every listing both stand
// in one column.
struct ColumnCase {
  const char* name;
  int item;    // of the PRINT menu
  int column;  // 0-based start of the on-hand column
};
void PrintTo(const ColumnCase& c, std::ostream* os) {
  *os << c.name;
}
class PartsFigureColumns : public PartsScenario,
                           public ::testing::WithParamInterface<ColumnCase> {};

// The first of the four places belongs to the sign: it is blank for 7 and 12 and holds the minus
// of -3, so the digits start in the same column whether or not the stored text had a leading
// blank.
TEST_P(PartsFigureColumns, LineUpTypedAndPostedFigures) {
  const ColumnCase& c = GetParam();
  Install();
  // The reorder point of 20 lies above all three on-hand figures, 7, 12 and -3; otherwise the
  // reorder list case would have no line to compare.
  WriteParts({Part("A-1", "", {{kOnHand, "7"}, {kReorderPoint, "20"}, {kUnitCost, "2"}}),
              Part("B-2", "", {{kOnHand, " 12"}, {kReorderPoint, " 20"}, {kUnitCost, " 2"}}),
              Part("C-3", "", {{kOnHand, "-3"}, {kReorderPoint, "20"}})});
  Choose(4, c.item);
  Key(kEsc);
  Run();
  const std::string out = Printed();
  EXPECT_EQ(LineOf(out, "A-1").substr(c.column, 4), " 7  ");
  EXPECT_EQ(LineOf(out, "B-2").substr(c.column, 4), " 12 ");
  EXPECT_EQ(LineOf(out, "C-3").substr(c.column, 4), "-3  ");
}

INSTANTIATE_TEST_SUITE_P(Listings, PartsFigureColumns,
                         ::testing::Values(ColumnCase{"FullListing", 1, 72},
                                           ColumnCase{"StockValue", 3, 51},
                                           ColumnCase{"ReorderList", 4, 49}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PartsScenario, FullListingPagesAfterFiftyParts) {
  // The capacity is set to 60 so that it covers the 51 parts written below.
  Install({{{common::kCapParts, "60"}}});
  std::vector<Row> rows;
  // The numbers run from P101 to P151, so P150 is the fiftieth part and the last of page 1, and
  // P151 opens page 2.
  for (int n = 1; n <= 51; ++n) rows.push_back(Part("P" + std::to_string(100 + n)));
  WriteParts(rows);
  Choose(4, 1);
  Key(kEsc);
  Run();
  const std::string out = Printed();
  EXPECT_NE(out.find("Page  1"), std::string::npos);
  EXPECT_NE(out.find("Page  2"), std::string::npos);
  EXPECT_LT(out.find("P150 "), out.find("Page  2"));
  EXPECT_GT(out.find("P151 "), out.find("Page  2"));
}

TEST_F(PartsScenario, ThisRecordPrintsEveryFieldWithItsLabel) {
  Install();
  WriteParts({Part("A-1", "V-BELT", {{kLocation, "BIN 4"}, {kUnitCost, " 3.75"}})});
  Choose(4, 2);
  Key(kEsc);
  Run();
  const std::string out = Printed();
  EXPECT_NE(out.find("Part Number.....: A-1"), std::string::npos);
  EXPECT_NE(out.find("Location / Bin..: BIN 4"), std::string::npos);
  // Two blanks stand before the figure: one belongs to the label, the other is the leading blank
  // stored in the field.
  EXPECT_NE(out.find("Unit Cost.......:  3.75"), std::string::npos);
}

}  // namespace
}  // namespace parts_test
