// Two users at one company list: the second to a record may only view
// it, and no save overwrites a change made since the record was shown.
#include <gtest/gtest.h>

#include <memory>

#include "tests/main/company_fixture.h"
#include "tests/support/record_holder.h"

namespace company_test {
namespace {

using testing_support::RecordHeldElsewhere;

// Each test plays one user through the scripted editor while RecordHeldElsewhere or
// WriteRecordElsewhere plays the other, then compares the list file with what should have
// survived.
class CompanyRecordLock : public CompanyScenario {
 protected:
  CompanyRecordLock() {
    WriteList("MANUFACT.LST", NumberedList(2));
    before = ListBytes("MANUFACT.LST");
  }
  void ExpectTold(const std::string& text) {
    // `text` is captured by value because the check runs later, inside Run. It is queued ahead of
    // the key so that it sees the message before the key dismisses it.
    Check([this, text] { EXPECT_TRUE(console.contains(text)) << text; });
    Keys({"x"});  // the message box's key
  }
  std::string before;
};

TEST_F(CompanyRecordLock, ARecordAnotherUserHasMayOnlyBeViewed) {
  RecordHeldElsewhere other("DATA\\MANUFACT.LST", rux::kCompanyRecordLength, 1);
  ASSERT_TRUE(other.held());
  // Down moves from the id to the name, and Del blanks that whole field, which makes it the
  // shortest edit to attempt.
  Keys({kDown, kDel});
  ExpectTold("IN USE BY ANOTHER USER - VIEW ONLY");
  Type("Q");  // overtyping
  ExpectTold("IN USE BY ANOTHER USER - VIEW ONLY");
  Keys({kEsc});  // nothing changed: no question
  Run();
  EXPECT_EQ(ListBytes("MANUFACT.LST"), before);
}

TEST_F(CompanyRecordLock, ASaveOverAnotherUsersChangeIsRefused) {
  common::Record theirs = ReadRecord("MANUFACT.LST", 1);
  theirs.set(rux::kCompanyName, "THEIR NAME");
  // Queued before the first key, so the other user's write falls after the editor has shown the
  // record and before the edit begins.
  Check([&] { testing_support::WriteRecordElsewhere("DATA\\MANUFACT.LST", 1, theirs.bytes()); });
  Keys({kDown, kDel, kEsc, "Y"});
  ExpectTold("CHANGED BY ANOTHER USER - NOT SAVED");
  Run();
  EXPECT_EQ(RecordBytes("MANUFACT.LST", 1), theirs.bytes());
}

TEST_F(CompanyRecordLock, ARecordLetGoIsEditedAsTheOtherUserLeftIt) {
  // Held through a pointer so that a queued action can let the record go in the middle of the
  // script.
  auto other =
      std::make_unique<RecordHeldElsewhere>("DATA\\MANUFACT.LST", rux::kCompanyRecordLength, 1);
  common::Record theirs = ReadRecord("MANUFACT.LST", 1);
  theirs.set(rux::kCompanyAddress, "THEIR ADDRESS");
  Keys({kDown, kDel});
  ExpectTold("IN USE BY ANOTHER USER - VIEW ONLY");
  // The change is written before the hold ends, so whoever gets the record next finds the new
  // address.
  Check([&] {
    testing_support::WriteRecordElsewhere("DATA\\MANUFACT.LST", 1, theirs.bytes());
    other.reset();
  });
  Keys({kDel, kEsc, "Y"});
  Run();
  common::Record expected = theirs;
  // Their address together with the blanked name shows that the second Del worked on a freshly
  // read record, not on the one first displayed.
  expected.set(rux::kCompanyName, "");
  EXPECT_EQ(RecordBytes("MANUFACT.LST", 1), expected.bytes());
}

TEST_F(CompanyRecordLock, ARecordGivenBackIsEditedAsUsual) {
  { RecordHeldElsewhere other("DATA\\MANUFACT.LST", rux::kCompanyRecordLength, 2); }
  // The hold on record 2 ended with its block, before Run, so PgDn and Del meet no message.
  Keys({kPgDn, kDown, kDel, kEsc, "Y"});
  Run();
  EXPECT_EQ(common::TrimRight(ReadRecord("MANUFACT.LST", 2).get(rux::kCompanyName)), "");
}

}  // namespace
}  // namespace company_test
