// TRANS 1: bin labels of the chosen parts, six lines each.
#include <gtest/gtest.h>

#include "tests/trans/trans_fixture.h"

namespace trans_test {
namespace {

// Builds the expected six lines of one label: three filled, then three blank, so a second label in
// the same print begins at index 6.
std::vector<std::string> Label(const std::string& number, const std::string& description,
                               const std::string& bin) {
  return {number, description, "BIN: " + bin, "", "", ""};
}

// GSK-10 lies after BRG-6205 in the parts file but is chosen first, so printing in file order
// would fail here. Both labels go out as one job.
TEST_F(TransScenario, ChosenPartsPrintOneLabelEachInTheOrderChosen) {
  Choose(1, 1);
  Keys("gsk-10\r");
  Choose(1, 1);
  Keys("BRG-6205\r");
  Choose(1, 4);
  Key(" ");  // "2 labels printed"
  Run("1");
  std::vector<std::string> expected = Label("GSK-10", "GASKET SET", "B-03");
  const std::vector<std::string> second = Label("BRG-6205", "BALL BEARING", "A-12");
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(Printed(), expected);
  EXPECT_EQ(printer.jobs, 1);
}

// Two labels of six lines make 12; a label for the free record would make 18.
TEST_F(TransScenario, AllPartsTakesStockedAndRecordOnlyPartsButNoFreeRecord) {
  Choose(1, 2);
  Choose(1, 4);
  Key(" ");
  Run("1");
  EXPECT_EQ(Printed().size(), 12u);
  EXPECT_EQ(Printed()[0], "BRG-6205");
  EXPECT_EQ(Printed()[6], "GSK-10");
}

// Then looks at the screen while the message is up, before the next key dismisses it.
TEST_F(TransScenario, AnUnknownPartIsSaidAndNotAdded) {
  bool said = false;
  Choose(1, 1);
  Keys("NOPE\r");
  Then([&] { said = console.contains("Part not found: NOPE"); });
  Key(" ");
  Choose(1, 4);
  Key(" ");  // "No parts chosen"
  Run("1");
  EXPECT_TRUE(said);
  EXPECT_EQ(printer.jobs, 0);
}

// Item 2 fills the list first, so the refusal proves that item 3 emptied it.
TEST_F(TransScenario, ClearingTheListLeavesNothingToPrint) {
  Choose(1, 2);
  Choose(1, 3);
  bool said = false;
  Choose(1, 4);
  Then([&] { said = console.contains("No parts chosen"); });
  Key(" ");
  Run("1");
  EXPECT_TRUE(said);
  EXPECT_EQ(printer.output, "");
}

}  // namespace
}  // namespace trans_test
