// Two users at one valve: the one who comes second to a record may only
// view it, and no save overwrites a change made since the record was
// shown.
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/record_holder.h"
#include "tests/valve/valve_fixture.h"

namespace valve_test {
namespace {

using testing_support::RecordHeldElsewhere;

class ValveRecordLock : public ValveScenario {
 public:
  void SetUp() override {
    Install();
    WriteValves({{"V100", "FEED VALVE"}, {"V300", "DRAIN VALVE"}});
    valvesBefore = ReadFile("DATA/VALVE.LST");
  }
  void ExpectTold(const std::string& text) {
    Then([this, text] { EXPECT_TRUE(console.contains(text)) << text; });
    Key("x");  // the message box's key
  }
  std::string valvesBefore;
};

TEST_F(ValveRecordLock, ARecordAnotherUserHasMayOnlyBeViewed) {
  RecordHeldElsewhere other("DATA\\VALVE.LST", common::kValveLayout.length, 1);
  ASSERT_TRUE(other.held());
  Key(kEnter);  // edit the number
  ExpectTold("IN USE BY ANOTHER USER - VIEW ONLY");
  Key(kDel);
  ExpectTold("IN USE BY ANOTHER USER - VIEW ONLY");
  // The next record is free to edit.
  Key(kPgDn);
  EditField(valve::kValveDesc2, "SECOND LINE");
  Keys({kCtrlS, "y", kEsc});
  Run();
  EXPECT_EQ(common::TrimRight(ValveAt(1).get(valve::kValveDesc2)), "");
  EXPECT_EQ(common::TrimRight(ValveAt(2).get(valve::kValveDesc2)), "SECOND LINE");
}

TEST_F(ValveRecordLock, ASaveOverAnotherUsersChangeIsRefusedAndShowsTheirs) {
  common::Record theirs = ValveAt(1);
  theirs.set(valve::kValveDesc2, "THEIR LINE");
  Then([&] { testing_support::WriteRecordElsewhere("DATA\\VALVE.LST", 1, theirs.bytes()); });
  EditField(valve::kValveDesc2, "MY LINE");
  Keys({kCtrlS, "y"});
  ExpectTold("CHANGED BY ANOTHER USER - NOT SAVED");
  Then([this] { EXPECT_TRUE(console.contains("THEIR LINE")); });
  Key(kEsc);  // nothing left to save: no question
  Run();
  EXPECT_EQ(ValveAt(1).bytes(), theirs.bytes());
}

// Let go while the second user views it, the record is that user's to
// edit, as the first left it.
TEST_F(ValveRecordLock, ARecordLetGoIsEditedAsTheOtherUserLeftIt) {
  auto other =
      std::make_unique<RecordHeldElsewhere>("DATA\\VALVE.LST", common::kValveLayout.length, 1);
  common::Record theirs = ValveAt(1);
  theirs.set(valve::kValveDesc1, "THEIR LINE");
  Key(kEnter);
  ExpectTold("IN USE BY ANOTHER USER - VIEW ONLY");
  Then([&] {
    testing_support::WriteRecordElsewhere("DATA\\VALVE.LST", 1, theirs.bytes());
    other.reset();
  });
  EditField(valve::kValveDesc2, "MY LINE");
  Keys({kCtrlS, "y", kEsc});
  Run();
  EXPECT_EQ(common::TrimRight(ValveAt(1).get(valve::kValveDesc1)), "THEIR LINE");
  EXPECT_EQ(common::TrimRight(ValveAt(1).get(valve::kValveDesc2)), "MY LINE");
}

// A user's own saves one after another are no change by someone else.
TEST_F(ValveRecordLock, TwoSavesOfOneRecordByOneUserBothGoIn) {
  EditField(valve::kValveDesc2, "FIRST");
  Keys({kCtrlS, "y"});
  EditField(valve::kValveSerial, "S-1");
  Keys({kCtrlS, "y", kEsc});
  Run();
  EXPECT_EQ(common::TrimRight(ValveAt(1).get(valve::kValveDesc2)), "FIRST");
  EXPECT_EQ(common::TrimRight(ValveAt(1).get(valve::kValveSerial)), "S-1");
}

}  // namespace
}  // namespace valve_test
