// The printouts of the equipment program: the full listing of items and
// components, and the current record.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/equip/equip_fixture.h"

namespace equip_test {
namespace {

// The printed line that begins with this number, "" when there is none.
std::string LineOf(const std::string& printed, const std::string& number) {
  std::istringstream in(printed);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(number + " ", 0) == 0) return line;
  }
  return "";
}

// A meter typed on the meter screen is stored as typed, one from a
// posting may carry its leading blank: both stand in the meter column.
TEST_F(EquipScenario, FullListingShowsItemsAndComponentsWithTheirMetersInOneColumn) {
  Install();
  WriteEquipment({Item("P-101", {{kMeter, "18500"}, {kType, "PUMP"}}), FreeItem(),
                  Component("M-101", "P-101", {{kMeter, " 17955"}})});
  Choose(4, 1);
  Key(kEsc);
  Run();
  const std::string out = Printed();
  EXPECT_NE(out.find("* * * * 100% EQUIPMENT LISTING * * * *"), std::string::npos);
  const std::string item = LineOf(out, "P-101");
  const std::string component = LineOf(out, "M-101");
  ASSERT_FALSE(item.empty());
  ASSERT_FALSE(component.empty());
  EXPECT_EQ(item.substr(9, 1), "F");
  EXPECT_EQ(item.substr(42, 4), "PUMP");
  EXPECT_EQ(component.substr(9, 1), "C");
  EXPECT_EQ(component.substr(57, 5), "P-101");
  EXPECT_EQ(item.substr(70, 7), " 18500 ");
  EXPECT_EQ(component.substr(70, 7), " 17955 ");
}

TEST_F(EquipScenario, ThisRecordPrintsEveryFieldWithItsLabel) {
  Install();
  WriteEquipment({Item("P-101", {{kMeter, " 18420"}, {kLocation, "BAY 2"}})});
  Choose(4, 2);
  Key(kEsc);
  Run();
  const std::string out = Printed();
  EXPECT_NE(out.find("Equipment No....: P-101"), std::string::npos);
  EXPECT_NE(out.find("Location........: BAY 2"), std::string::npos);
  EXPECT_NE(out.find("Meter Reading...:  18420"), std::string::npos);
}

}  // namespace
}  // namespace equip_test
