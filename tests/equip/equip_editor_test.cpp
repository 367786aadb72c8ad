// The equipment form: its main paths, gates, the raised capacity, the
// company look-ups, search and the sort key words.
#include <gtest/gtest.h>

#include "tests/equip/equip_fixture.h"

namespace equip_test {
namespace {

// Drives the equipment form with scripted keys and checks the screen, the stored records, the user
// log and the commands it runs. A test installs, writes its files and queues keys; Run then plays
// the script, and checks passed to Then see the screen at their place in it. Checks after Run read
// what was left on disk. Each script must end by leaving the form, and message boxes and questions
// need their own keys, or the later keys go astray.
TEST_F(EquipScenario, ShowsItemsAndComponentsAndSavesAnEdit) {
  Install();
  WriteEquipment({FreeItem(), Item("P-101", {{kMeter, " 1200"}}), Component("M-7", "P-101 MOTOR")});
  Then([this] {
    EXPECT_TRUE(console.contains("Equipment Listings"));
    EXPECT_EQ(Shown(kNumber), "P-101");
    EXPECT_EQ(Shown(kMeter), " 1200");
    EXPECT_TRUE(console.contains("Equipment Item"));
  });
  Key(kPgDn);
  Then([this] {
    EXPECT_EQ(Shown(kNumber), "M-7");
    EXPECT_TRUE(console.contains("Component of Item P-101"));
  });
  Down(StepsTo(kModel));
  Type("ab-12");
  Key(kEnter);
  Key(kEsc);
  Key("y");
  EXPECT_EQ(Run(), 0);
  // The free record at the front still counts, so the component is record 3 although it is the
  // second one shown.
  EXPECT_EQ(Field(At(3), kModel), "AB-12");
  EXPECT_EQ(At(3).status(), kComponent);
  const auto log = UserLog();
  ASSERT_EQ(log.size(), 2u);
  // Searching with rfind from position 0 matches only at the start of the line, which leaves the
  // text after "At " open.
  EXPECT_EQ(log[0].rfind("  SHELL to Equipment Listings At ", 0), 0u);
  EXPECT_EQ(log[1].rfind("  EXIT From Equipment Listings At ", 0), 0u);
}

// The look-up ignores case but keeps the number as typed, so "m1" finds M1 and is stored as "m1,
// ACME PUMPS". V3 is not among the vendors: the message appears, yet the bare number is kept.
TEST_F(EquipScenario, CompanyLookUpsStoreTheNumberAndTheNameAsTheValveFormDoes) {
  Install();
  WriteCompanies("MANUFACT.LST", {{"M1", "ACME PUMPS"}});
  WriteCompanies("VENDOR.LST", {{"V2", "MILL SUPPLY"}});
  WriteEquipment({Item("P-101")});
  Down(StepsTo(kManufacturer));
  Type("m1");
  Key(kEnter);
  Key(kDown);
  Type("V3");
  Key(kEnter);
  Then([this] { EXPECT_TRUE(console.contains("NO NUMBER MATCH IN DATABASE")); });
  Key("x");
  Key(kEsc);
  Key("y");
  Run();
  EXPECT_EQ(Field(At(1), kManufacturer), "m1, ACME PUMPS");
  EXPECT_EQ(Field(At(1), kVendor), "V3");
}

// One record with a capacity of 1 makes the file full. The add must both append record 2 and raise
// the stored capacity to 2. Configuration entries count from 1, hence the minus one when reading
// the line.
TEST_F(EquipScenario, AddToAFullFileRaisesEntry19) {
  Install({{{common::kCapEquip, "1"}}});
  WriteEquipment({Item("P-101")});
  Key(kCtrlA);
  AddKeys(Spec(), {{kNumber, "p-102"}, {kDescription, "Feed pump"}},
          {{kManufacturer, {}}, {kVendor, {}}});
  Key(kEsc);
  Run();
  ASSERT_EQ(Equipment().size(), 2u);
  EXPECT_EQ(At(2).status(), kItem);
  EXPECT_EQ(Field(At(2), kNumber), "P-102");
  EXPECT_EQ(plat::ReadTextLines("MASTER.CFG").at(common::kCapEquip - 1), "2");
}

// A number already in use brings a message and the question again, so the script answers twice.
// The model is carried over, while the meter reading and service date belong to the old unit and
// must be empty in the copy.
TEST_F(EquipScenario, CopyAsksForANewNumberAndSerialAndDropsTheMeter) {
  Install();
  WriteEquipment(
      {Item("P-101", {{kSerial, "SN1"}, {kModel, "MX"}, {kMeter, " 900"}, {kServiced, "01-02-26"}}),
       FreeItem()});
  Key(kCtrlC);
  Type("P-101");  // taken
  Key(kEnter);
  Then([this] { EXPECT_TRUE(console.contains("NUMBER ALREADY EXISTS")); });
  Key("x");
  Type("P-102");
  Key(kEnter);
  Type("sn2");
  Key(kEnter);
  Key("y");
  Key(kEsc);
  Run();
  const common::Record copy = At(2);
  EXPECT_EQ(Field(copy, kNumber), "P-102");
  EXPECT_EQ(Field(copy, kSerial), "SN2");
  EXPECT_EQ(Field(copy, kModel), "MX");
  EXPECT_EQ(Field(copy, kMeter), "");
  EXPECT_EQ(Field(copy, kServiced), "");
}

// One menu choice tried at one security level, with whether it should alter the equipment file.
struct GateCase {
  const char* name;
  std::string level;
  std::vector<plat::KeyString> keys;
  bool changesFile;
};
void PrintTo(const GateCase& c, std::ostream* os) {
  *os << c.name;
}
class EquipGates : public EquipScenario, public ::testing::WithParamInterface<GateCase> {};

TEST_P(EquipGates, RefusedChoicesDoNothing) {
  const GateCase& c = GetParam();
  Install({.capacities = {}, .security = "Y", .levelText = c.level});
  WriteEquipment({Item("P-101"), FreeItem()});
  const std::string before = ReadFile("DATA/EQUIP.LST");
  Keys(c.keys);
  Key(kEsc);
  Run();
  EXPECT_EQ(ReadFile("DATA/EQUIP.LST") != before, c.changesFile);
  // Sorting and dropping to DOS would not show in the equipment file here, so a refusal is also
  // proved by no command having run.
  EXPECT_TRUE(commands.commands.empty());
}

// Menu keys: F1, Right to the title, Enter, Down to the item, Enter.
std::vector<plat::KeyString> Menu(int title, int item) {
  // Both positions count from 1: Menu(1, 3) gives F1, Enter, Down, Down, Enter.
  std::vector<plat::KeyString> keys{kF1};
  for (int t = 1; t < title; ++t) keys.push_back(kRight);
  keys.push_back(kEnter);
  for (int i = 1; i < item; ++i) keys.push_back(kDown);
  keys.push_back(kEnter);
  return keys;
}
// Joins two key lists for the table below. Inside the test bodies the fixture's own Then hides
// this one.
std::vector<plat::KeyString> Then(std::vector<plat::KeyString> a,
                                  const std::vector<plat::KeyString>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Deleting is tried on both sides of its limit: refused at level 3, done at level 4, where the
// extra "y" answers the confirmation.
INSTANTIATE_TEST_SUITE_P(
    Levels, EquipGates,
    ::testing::Values(GateCase{"SortAtLevel1", "1", Menu(2, 1), false},
                      GateCase{"AddComponentAtLevel2", "2", Menu(1, 6), false},
                      GateCase{"MeterReadingsAtLevel2", "2", Menu(5, 1), false},
                      GateCase{"DeleteFromTheMenuAtLevel3", "3", Menu(1, 3), false},
                      GateCase{"DeleteFromTheMenuAtLevel4", "4", Then(Menu(1, 3), {"y"}), true},
                      GateCase{"DropToDosAtLevel3", "3", Menu(8, 2), false}),
    [](const auto& info) { return std::string(info.param.name); });

// All six choices are made in one run, so the recorded order ties each menu position to its key
// word.
TEST_F(EquipScenario, EachSortItemRunsItsKeyWord) {
  Install();
  WriteEquipment({Item("P-101")});
  for (int k = 1; k <= 6; ++k) Choose(2, k);
  Key(kEsc);
  Run();
  EXPECT_EQ(commands.commands,
            (std::vector<std::string>{"RUXSORT EQUIP1", "RUXSORT EQUIP2", "RUXSORT EQUIP3",
                                      "RUXSORT EQUIP4", "RUXSORT EQUIP5", "RUXSORT EQUIP6"}));
}

// "motor" matches inside "P-101 MOTOR" whatever the case, passing over an item with another
// location and one with none.
TEST_F(EquipScenario, SearchByLocationFindsComponentsToo) {
  Install();
  WriteEquipment(
      {Item("P-101", {{kLocation, "PUMP HOUSE"}}), Item("X-9"), Component("M-7", "P-101 MOTOR")});
  Choose(3, 3);
  Type("motor");
  Key(kEnter);
  Then([this] { EXPECT_EQ(Shown(kNumber), "M-7"); });
  Key(kEsc);
  Run();
}

}  // namespace
}  // namespace equip_test
