// Posting from the work-order screen beside other programs: files kept
// busy by another program's update post nothing and leave the work order
// open to post again; a work order another user has posted since it was
// shown is refused as already saved.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/part_issue.h"
#include "common/posting.h"
#include "tests/offplan/work_order_fixture.h"
#include "tests/support/update_process.h"

namespace offplan_test {
namespace {

using common::TrimRight;

class PostingTurnTest : public WorkOrderScenario {
 protected:
  void SetUp() override {
    Install();
    WriteTasks({{"P-101", "REPLACE SEAL"}});
    WriteParts({{'F', "BRG-1", "BALL BEARING"}});
    Order o;
    o.parts = {{"BRG-1, BALL BEARING", "2"}};
    WriteOrders({o});
  }
  // Completed by D and saved with S.
  void CompleteAndSave() {
    Key("D");
    Type("jones");
    Key(kEnter);
    Key("S");
  }
  std::string Posted() { return Orders().at(0).get(offplan::kWoPosted); }
  std::string IssueDate() {
    return TrimRight(
        testing_support::RecordsOf("DATA/PARTS.LST", common::kPartLayout).at(0).get(18));
  }
};

TEST_F(PostingTurnTest, FilesBusyPostNothingAndTheWorkOrderIsPostedOnceFree) {
  auto other = std::make_unique<testing_support::UpdateInProgress>();
  OpenScreen();
  CompleteAndSave();
  bool told = false;
  std::string postedMeanwhile, issuedMeanwhile;
  Then([&] {
    told = console.contains(common::kPostingBusyText);
    postedMeanwhile = Posted();
    issuedMeanwhile = IssueDate();
    other.reset();
  });
  Key(" ");
  Key("S");  // the entries are still there to save
  Leave();
  Run();
  EXPECT_TRUE(told);
  EXPECT_EQ(postedMeanwhile, " ");
  EXPECT_EQ(issuedMeanwhile, "");
  EXPECT_EQ(Posted(), "1");
  EXPECT_EQ(TrimRight(Orders().at(0).get(offplan::kWoCompletedBy)), "JONES");
  EXPECT_EQ(IssueDate(), "01-05-95");
}

TEST_F(PostingTurnTest, AWorkOrderPostedByAnotherUserSinceItWasShownIsNotPostedAgain) {
  OpenScreen();
  Then([] {
    // Another user posts it: as stored now, posted by SMITH.
    Order posted;
    posted.parts = {{"BRG-1, BALL BEARING", "2"}};
    posted.by = "SMITH";
    posted.posted = "1";
    plat::RecordFile f;
    f.open("DATA/USWORK.LST", common::kWorkOrderLayout.length);
    OrderRecord(posted).write(f, 1);
  });
  CompleteAndSave();
  bool refused = false;
  Then([&] { refused = console.contains("This Work Order Is Already Saved"); });
  Key(" ");
  Leave();
  Run();
  EXPECT_TRUE(refused);
  EXPECT_EQ(TrimRight(Orders().at(0).get(offplan::kWoCompletedBy)), "SMITH");
  EXPECT_EQ(IssueDate(), "");
}

}  // namespace
}  // namespace offplan_test
