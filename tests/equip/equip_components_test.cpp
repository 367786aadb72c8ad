// Components of an item and the meter readings screen.
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <string>

#include "common/posting.h"
#include "platform/endrequest.h"
#include "tests/equip/equip_fixture.h"
#include "tests/support/update_process.h"

namespace equip_test {
namespace {

TEST_F(EquipScenario, AddAComponentToTheCurrentItem) {
  Install();
  WriteEquipment({Item("P-101"), FreeItem(), FreeItem()});
  Choose(1, 6);
  Then([this] {
    EXPECT_TRUE(console.contains("Add Component to Item"));
    EXPECT_EQ(Shown(kLocation), "P-101");
  });
  AddKeys(Spec(), {{kNumber, "m-7"}, {kDescription, "Drive motor"}},
          {{kManufacturer, {}}, {kVendor, {}}}, {kLocation});
  Then([this] {
    EXPECT_EQ(Shown(kNumber), "M-7");
    EXPECT_TRUE(console.contains("Component of Item P-101"));
  });
  Key(kEsc);
  Run();
  const common::Record c = At(2);
  EXPECT_EQ(c.status(), kComponent);
  EXPECT_EQ(Field(c, kNumber), "M-7");
  EXPECT_EQ(Field(c, kLocation), "P-101");
}

TEST_F(EquipScenario, AComponentIsAddedOnlyToAnItem) {
  Install();
  WriteEquipment({Component("M-7", "P-101"), FreeItem()});
  Choose(1, 6);
  Then([this] { EXPECT_TRUE(console.contains("COMPONENTS BELONG TO AN ITEM")); });
  Key("x");
  Key(kEsc);
  Run();
  EXPECT_EQ(At(2).status(), 'T');
}

TEST_F(EquipScenario, ListComponentsShowsTheChosenOne) {
  Install();
  WriteEquipment({Item("P-101"), Component("M-7", "P-101 MOTOR"), Item("X-9"),
                  Component("G-2", "P-101"), Component("Z-1", "X-9")});
  Choose(1, 7);
  Then([this] {
    EXPECT_TRUE(console.contains("Components of P-101"));
    EXPECT_TRUE(console.contains("M-7"));
    EXPECT_TRUE(console.contains("G-2"));
    EXPECT_FALSE(console.contains("Z-1"));
  });
  Key(kDown);
  Key(kEnter);
  Then([this] { EXPECT_EQ(Shown(kNumber), "G-2"); });
  Key(kPgDn);  // the list leaves the form on the chosen record
  Then([this] { EXPECT_EQ(Shown(kNumber), "Z-1"); });
  Key(kEsc);
  Run();
}

// An item whose number begins another item's number lists only its own
// components: the owner is the location's first word, as the form's
// "Component of Item" line shows it.
TEST_F(EquipScenario, ListComponentsKeepsToTheItemsOwnNumber) {
  Install();
  WriteEquipment({Item("P-1"), Item("P-101"), Component("M-7", "P-101 MOTOR"),
                  Component("G-2", "P-1, GEARBOX")});
  Choose(1, 7);
  Then([this] {
    EXPECT_TRUE(console.contains("Components of P-1 "));
    EXPECT_TRUE(console.contains("G-2"));
    EXPECT_FALSE(console.contains("M-7"));
  });
  Key(kEsc);
  Key(kEsc);
  Run();
}

TEST_F(EquipScenario, AnItemWithoutComponentsSaysSo) {
  Install();
  WriteEquipment({Item("X-9")});
  Choose(1, 7);
  Then([this] { EXPECT_TRUE(console.contains("THIS ITEM HAS NO COMPONENTS")); });
  Key("x");
  Key(kEsc);
  Run();
}

// A component's location must keep a live item's number at its start.
struct OwnerCase {
  const char* name;
  std::string typed;
  std::string stored;
};
void PrintTo(const OwnerCase& c, std::ostream* os) {
  *os << c.name;
}
class ComponentOwner : public EquipScenario, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(ComponentOwner, IsKeptAtTheStartOfTheLocation) {
  const OwnerCase& c = GetParam();
  Install();
  WriteEquipment({Component("M-7", "P-101"), Item("P-101"), Item("X-9")});
  Down(StepsTo(kLocation));
  Type(c.typed);
  Key(kEnter);
  const bool refused = c.stored == "P-101";
  if (refused) Key("x");  // the message box
  Key(kEsc);
  if (!refused) Key("y");  // the save question
  Run();
  EXPECT_EQ(Field(At(1), kLocation), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Locations, ComponentOwner,
                         ::testing::Values(OwnerCase{"AnotherItem", "x-9 gearbox", "X-9 GEARBOX"},
                                           OwnerCase{"SameItemMoreText", "P-101, EAST END",
                                                     "P-101, EAST END"},
                                           OwnerCase{"NoItemOfThatNumber", "Q-5", "P-101"},
                                           OwnerCase{"FreeText", "EAST END", "P-101"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EquipScenario, MeterReadingsRaiseItemsComponentsAndTheirTasks) {
  Install();
  WriteEquipment({Item("P-101", {{kMeter, " 1000"}}), Component("M-7", "P-101", {{kMeter, " 400"}}),
                  Item("X-9", {{kMeter, " 50"}}), Item("K-3", {{kMeter, " 70"}})});
  WriteTasks({Scheduled("P-101", " 1000", " 150", " 10"), Scheduled("M-7", " 400", "", " 5"),
              Scheduled("X-9", " 50", "", "")});
  Choose(5, 1);
  Then([this] {
    EXPECT_TRUE(console.contains("Meter Readings"));
    EXPECT_TRUE(console.contains("P-101"));
    EXPECT_FALSE(console.contains("M-7"));  // components follow their item
  });
  Type("1200");  // P-101, then the cursor moves on
  Key(kEnter);
  Key(kEnter);  // Enter with nothing typed leaves it
  Key(kEnter);
  Type("60");  // K-3: below its meter, nothing raised
  Key(kEnter);
  Key(kEsc);
  Then([this] { EXPECT_TRUE(console.contains("Should Readings Be Posted.")); });
  Key("y");
  Then([this] { EXPECT_TRUE(console.contains("PM Tasks For --> P-101 Required")); });
  Key("x");
  Key(kEsc);
  Run();
  EXPECT_EQ(Field(At(1), kMeter), "1200");
  EXPECT_EQ(Field(At(2), kMeter), "1200");
  EXPECT_EQ(Field(At(3), kMeter), " 50");
  EXPECT_EQ(Field(At(4), kMeter), " 70");
  EXPECT_EQ(common::TrimRight(Tasks()[0].get(32)), " 210");
  EXPECT_EQ(common::TrimRight(Tasks()[0].get(7)), "1200");
  EXPECT_EQ(common::TrimRight(Tasks()[1].get(32)), " 805");
  EXPECT_EQ(common::TrimRight(Tasks()[2].get(7)), " 50");
  EXPECT_FALSE(plat::FileExists(common::kPostingJournal));
}

// A long register: End and Home reach the last and the first item at
// once, without paging through the list.
TEST_F(EquipScenario, MeterReadingsEndAndHomeReachTheLastAndFirstItem) {
  Install();
  std::vector<Row> items;
  for (int n = 1; n <= 40; ++n) items.push_back(Item("E-" + std::to_string(n), {{kMeter, " 10"}}));
  WriteEquipment(items);
  Choose(5, 1);
  Key(kEnd);
  Then([this] { EXPECT_TRUE(console.contains("E-40 ")); });
  Type("500");
  Key(kEnter);
  Key(kHome);
  Then([this] { EXPECT_TRUE(console.contains("E-1 ")); });
  Type("300");
  Key(kEnter);
  Key(kEsc);
  Key("y");
  Key(kEsc);
  Run();
  EXPECT_EQ(Field(At(40), kMeter), "500");
  EXPECT_EQ(Field(At(1), kMeter), "300");
  EXPECT_EQ(Field(At(2), kMeter), " 10");
}

// A hang-up while a maintenance-due notice of the update waits for its
// key: the program ends at once, the update already written whole (the
// notices come after the writes), and the next start changes nothing more.
TEST_F(EquipScenario, MeterReadingsAreWrittenWholeBeforeAHangUpAtTheirNotice) {
  Install();
  WriteEquipment({Item("P-101", {{kMeter, " 1000"}}), Item("X-9", {{kMeter, " 50"}})});
  WriteTasks({Scheduled("P-101", " 1000", " 150", " 10"), Scheduled("X-9", " 50", "", "")});
  Choose(5, 1);
  Type("1200");
  Key(kEnter);
  Type("80");
  Key(kEnter);
  Key(kEsc);
  Key("y");
  Then([] { plat::RequestEnd(SIGHUP); });
  Key("x");  // the notice's key: a blocking read still takes it, then ends
  EXPECT_EQ(Run(), 128 + SIGHUP);
  EXPECT_FALSE(plat::FileExists(common::kPostingJournal));
  const auto written = [this] {
    EXPECT_EQ(Field(At(1), kMeter), "1200");
    EXPECT_EQ(Field(At(2), kMeter), "80");
    EXPECT_EQ(common::TrimRight(Tasks()[0].get(32)), " 210");
    EXPECT_EQ(common::TrimRight(Tasks()[1].get(32)), " 30");
  };
  written();
  plat::ClearEndRequest();
  console.script.clear();
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  written();
}

// Another program's update keeps the files for the whole wait: the
// readings are not posted, the user is told and is back at the readings
// as typed, to post them again.
TEST_F(EquipScenario, MeterReadingsFindingTheFilesBusyStayTypedToPostAgain) {
  Install();
  WriteEquipment({Item("P-101", {{kMeter, " 1000"}})});
  WriteTasks({Scheduled("P-101", " 1000", "", "")});
  auto other = std::make_unique<testing_support::UpdateInProgress>();
  Choose(5, 1);
  Type("1200");
  Key(kEnter);
  Key(kEsc);
  Key("y");
  bool told = false;
  std::string meanwhile;
  Then([&] {
    told = console.contains(common::kPostingBusyText);
    meanwhile = Field(At(1), kMeter);
    other.reset();
  });
  Key(" ");
  bool kept = false;
  Then([&] { kept = console.contains("1200      "); });
  Key(kEsc);
  Key("y");
  Key(kEsc);
  Run();
  EXPECT_TRUE(told);
  EXPECT_EQ(meanwhile, " 1000");
  EXPECT_TRUE(kept);
  EXPECT_EQ(Field(At(1), kMeter), "1200");
}

TEST_F(EquipScenario, MeterReadingsAnsweredNoChangeNothing) {
  Install();
  WriteEquipment({Item("P-101", {{kMeter, " 1000"}})});
  WriteTasks({Scheduled("P-101", " 1000", "", "")});
  const std::string equipment = ReadFile("DATA/EQUIP.LST"), tasks = ReadFile("DATA/TASKS.LST");
  Choose(5, 1);
  Type("2000");
  Key(kEnter);
  Key(kEsc);
  Key("n");
  Key(kEsc);
  Run();
  EXPECT_EQ(ReadFile("DATA/EQUIP.LST"), equipment);
  EXPECT_EQ(ReadFile("DATA/TASKS.LST"), tasks);
}

}  // namespace
}  // namespace equip_test
