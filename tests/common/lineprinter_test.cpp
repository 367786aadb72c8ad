/*
 * Checks how print lines are laid out in columns and what reaches the printer. PrintLine builds
 * one line by moving to columns or to zones 14 columns wide, LinePrinter sends such lines or plain
 * text to the harness's printer, and ZoneLine joins a list of items zone by zone. The printer
 * tests compare the exact bytes, line ends included.
 */
#include "common/lineprinter.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keys.h"
#include "tests/support/harness.h"

namespace {

using common::LinePrinter;
using common::PrintLine;
using common::ZoneLine;

std::string Blanks(int n) {
  return std::string(n, ' ');
}

TEST(PrintLine, TabMovesToAColumn) {
  PrintLine line;
  line.text("AB").tab(10).text("C").tab(11).text("D");
  // Columns count from 1 and column() is where the next character goes. After AB that is 3, so
  // tab(10) adds seven blanks; after C it is already 11, so tab(11) adds none.
  EXPECT_EQ(line.str(), "AB" + Blanks(7) + "CD");
  EXPECT_EQ(line.column(), 12);
}

TEST(PrintLine, CommaMovesToTheNextZoneEvenFromAZoneStart) {
  struct Case {
    std::string before;
    int column;
  };
  // Zones start at columns 1, 15, 29 and so on. Fourteen characters leave the line at column 15,
  // itself a zone start, and zone() still moves on to 29.
  const Case cases[] = {{"", 15},
                        {"abc", 15},
                        {std::string(13, 'a'), 15},
                        {std::string(14, 'a'), 29},
                        {std::string(15, 'a'), 29},
                        {std::string(70, 'a'), 85}};
  for (const Case& c : cases) {
    PrintLine line;
    line.text(c.before).zone();
    EXPECT_EQ(line.column(), c.column) << c.before.size();
  }
}

class LinePrinterTest : public testing_support::ScenarioTest {};

TEST_F(LinePrinterTest, LinesEndWithCrLf) {
  LinePrinter lp;
  lp.print("Riverside Pumping Station");
  PrintLine line;
  line.tab(5).text("Part").zone().text("Qty");
  lp.print(line);
  EXPECT_EQ(printer.output,
            "Riverside Pumping Station\r\n" + Blanks(4) + "Part" + Blanks(6) + "Qty\r\n");
  EXPECT_EQ(printer.jobs, 0);
}

TEST_F(LinePrinterTest, TabPastTheColumnContinuesOnTheNextLine) {
  LinePrinter lp;
  PrintLine line;
  // Ten digits leave the line at column 11, past 5, so the tab ends that line and X follows four
  // blanks on the next.
  line.text("0123456789").tab(5).text("X");
  lp.print(line);
  EXPECT_EQ(printer.output, "0123456789\r\n" + Blanks(4) + "X\r\n");
}

TEST_F(LinePrinterTest, FormFeedIsALineOfItsOwnAndEndFinishesTheJob) {
  LinePrinter lp;
  lp.print("page 1");
  lp.formFeed();
  lp.print("page 2");
  lp.end();
  EXPECT_EQ(printer.output, "page 1\r\n\f\r\npage 2\r\n");
  EXPECT_EQ(printer.jobs, 1);
}

TEST(ZoneLine, ItemsStartAtTheFirstZoneAfterThePreviousItem) {
  // A transaction line: date, part number, "U", quantity, cost, number.
  const std::string line =
      ZoneLine({"01-05-95", "PN-4410-B" + Blanks(16), "U", "2" + Blanks(7), " 7 ", "P-101   "});
  // The 25-character part number starts at offset 14 and ends at 38, so U waits for the zone at
  // 42. The last item starts at 84 and nothing is added after its 8 characters.
  ASSERT_EQ(line.size(), 84u + 8u);
  EXPECT_EQ(line.substr(0, 14), "01-05-95" + Blanks(6));
  EXPECT_EQ(line.substr(14, 25), "PN-4410-B" + Blanks(16));
  EXPECT_EQ(line.substr(39, 3), Blanks(3));
  EXPECT_EQ(line.substr(42, 1), "U");
  EXPECT_EQ(line.substr(56, 8), "2" + Blanks(7));
  EXPECT_EQ(line.substr(70, 3), " 7 ");
  EXPECT_EQ(line.substr(73, 11), Blanks(11));
  EXPECT_EQ(line.substr(84), "P-101   ");
}

TEST(ZoneLine, AnItemEndingJustBeforeAZoneIsFollowedInThatZone) {
  EXPECT_EQ(ZoneLine({std::string(14, 'a'), "b"}), std::string(14, 'a') + "b");
  // Fifteen characters reach one into the second zone, so b goes to offset 28, after 13 blanks.
  EXPECT_EQ(ZoneLine({std::string(15, 'a'), "b"}), std::string(15, 'a') + Blanks(13) + "b");
  EXPECT_EQ(ZoneLine({"a"}), "a");
  EXPECT_EQ(ZoneLine({}), "");
}

TEST(ZoneLine, AnEmptyItemStillTakesItsZone) {
  EXPECT_EQ(ZoneLine({"", "b"}), Blanks(14) + "b");
  EXPECT_EQ(ZoneLine({"a", "", "c"}), "a" + Blanks(27) + "c");
  EXPECT_EQ(ZoneLine({"a", ""}), "a" + Blanks(13));
}

}  // namespace
