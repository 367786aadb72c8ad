// Records written by parts and equip, read back by the task program's
// look-ups and by its posting on the same installation.
#include <gtest/gtest.h>

#include "common/posting.h"
#include "companions/parts/parts.h"
#include "offplan/offplan.h"
#include "tests/equip/equip_fixture.h"

namespace equip_test {
namespace {

class SharedInstallation : public EquipScenario {
 protected:
  // Both programs run to their end here, one after the other, so the task program later reads what
  // they left on disk.
  void AddPartAndItem() {
    Install();
    WriteFile("WORK.CFG", CrLf({"1", "0", "0", "N", "01-05-1995"}));
    WriteParts();
    WriteItem();
  }
  // parts: one part typed in on the Add screen.
  void WriteParts() {
    // The keys are queued first and consumed by RunParts, so the script must include the Esc that
    // ends the program.
    Key(kCtrlA);
    AddKeys(parts::PartsForm(),
            {{parts::kNumber, "brg-6204"},
             {parts::kDescription, "Ball bearing 6204"},
             {parts::kReorderPoint, "4"},
             {parts::kOnHand, "10"},
             {parts::kUnitCost, "3.5"}},
            {{parts::kManufacturer, {"x"}}, {parts::kVendor, {"x"}}});
    Key(kEsc);
    ASSERT_EQ(parts::RunParts(), 0);
  }
  // equip: an item, then a component of it, then a meter reading.
  void WriteItem() {
    Key(kCtrlA);
    AddKeys(Spec(), {{kNumber, "p-200"}, {kDescription, "Boiler feed pump"}},
            {{kManufacturer, {"x"}}, {kVendor, {"x"}}});
    Choose(1, 6);
    AddKeys(Spec(), {{kNumber, "m-200"}, {kDescription, "Pump motor"}},
            {{kManufacturer, {"x"}}, {kVendor, {"x"}}}, {kLocation});
    // Goes back from the component to the item before the meter screen. The reading is typed once,
    // on the item, yet the test later finds 1500 on the component as well.
    Key(kPgUp);
    Choose(5, 1);
    Type("1500");
    Key(kEnter);
    Key(kEsc);
    Key("y");
    Key(kEsc);
    ASSERT_EQ(RunEquip(), 0);
  }
};

TEST_F(SharedInstallation, TheTaskProgramFindsThemAndPostsIntoThem) {
  AddPartAndItem();
  const std::string partsBefore = ReadFile("DATA/PARTS.LST");
  offplan::OffplanState s;
  offplan::StartUp(s, *offplan::ModeFor("1"));
  EXPECT_EQ(ReadFile("DATA/PARTS.LST"), partsBefore);  // read, not rewritten

  // The numbers were typed in lower case. The look-ups use the upper-case form in which they are
  // stored.
  const auto item = offplan::LookUpNumber(s, "P-200");
  ASSERT_TRUE(item.has_value());
  EXPECT_EQ(common::TrimRight(item->description), "Boiler feed pump");
  EXPECT_EQ(common::TrimRight(item->meterReading), "1500");
  const auto component = offplan::LookUpNumber(s, "M-200");
  ASSERT_TRUE(component.has_value());
  EXPECT_EQ(common::TrimRight(component->meterReading), "1500");
  const auto part = offplan::LookUpPart(s, "BRG-6204");
  ASSERT_TRUE(part.has_value());
  EXPECT_EQ(common::TrimRight(*part), "BRG-6204, Ball bearing 6204");

  common::Record order(common::kWorkOrderLayout);
  order.bytes()[0] = 'F';
  order.set(2, "010595-1");
  order.set(3, "P-200");
  order.set(4, "REPLACE BEARING");
  order.set(7, "01-05-95");
  order.set(8, " 1600");
  order.set(9, " 2");
  order.set(10, "MORALES");
  // Fills the part lines, fields 11 to 19, with the unused mark. The first is then replaced by the
  // looked-up part, so the order of these statements matters. Field 20 is the quantity for that
  // first line.
  for (int k = 1; k <= 9; ++k) order.set(10 + k, "** Not Used **");
  order.set(11, *part);
  order.set(20, " 7");
  // Holds pointers into the state s, which therefore has to outlive the posting.
  common::PostingFiles files{&s.files.work,      &s.files.parts, &s.files.equipment,
                             &s.files.scheduled, &s.files.tasks, &s.files.labour};
  // Collects the order lines that ask for a reorder and ignores the maintenance notices.
  struct Quiet : common::PostingNotices {
    std::vector<int> reorders;
    void reorder(int line) override { reorders.push_back(line); }
    void maintenanceDue(const std::string&) override {}
  } notices;
  common::PostWorkOrder(s.cfg, common::PostingSide::Equipment, files, 1, order, notices);
  EXPECT_EQ(notices.reorders, (std::vector<int>{1}));  // 3 left, below 4

  // The posting takes 7 from the 10 on hand and leaves 3. The issued cost is 7 times 3.5, that is
  // 24.5. Posted numbers carry a leading blank, unlike the typed ones.
  const auto partsAfter = RecordsOf("PARTS.LST", common::kPartLayout);
  ASSERT_EQ(partsAfter.size(), 1u);
  EXPECT_EQ(Field(partsAfter[0], parts::kOnHand), " 3");
  EXPECT_EQ(Field(partsAfter[0], parts::kIssuedQuantity), " 7");
  EXPECT_EQ(Field(partsAfter[0], parts::kIssuedCost), " 24.5");
  EXPECT_EQ(Field(partsAfter[0], parts::kLastIssueDate), "01-05-95");
  EXPECT_EQ(Field(At(1), kMeter), " 1600");
  EXPECT_EQ(Field(At(1), kServiced), "01-05-95");
  // The order names the item alone, but its component must receive the new meter reading too.
  EXPECT_EQ(Field(At(2), kMeter), " 1600");

  // And parts shows what the posting left.
  Then([this] { EXPECT_EQ(FormScenario::Shown(parts::PartsForm(), parts::kOnHand), " 3"); });
  Key(kEsc);
  EXPECT_EQ(parts::RunParts(), 0);
}

}  // namespace
}  // namespace equip_test
