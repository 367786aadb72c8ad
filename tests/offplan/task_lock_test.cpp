// Two users at one task file: the second to a task may only view it, and
// no save overwrites a change made since the task was shown.
#include <gtest/gtest.h>

#include <memory>

#include "tests/offplan/offplan_fixture.h"
#include "tests/support/held_elsewhere.h"
#include "tests/support/record_holder.h"

namespace offplan_test {
namespace {

using testing_support::RecordHeldElsewhere;

class TaskRecordLock : public OffplanScenario {
 protected:
  TaskRecordLock() {
    Install();
    Task t{"P-101"};
    t.task1 = "REPLACE SEAL";
    WriteTasks({t, Task{"P-102"}});
    before = Tasks();
  }
  std::string Screen() {
    std::string all;
    for (int r = 1; r <= 25; ++r) all += console.text(r, 1, 80) + "\n";
    return all;
  }
  void ExpectTold(const std::string& text) {
    Then([this, text] { EXPECT_TRUE(console.contains(text)) << text << "\n" << Screen(); });
    Key("x");  // the message box's key
  }
  common::Record Theirs(const std::string& task2) {
    common::Record r = Tasks().at(0);
    r.set(offplan::kTask2, task2);
    return r;
  }
  static constexpr const char* kFile = "DATA\\OFFPLAN.LST";
  std::vector<common::Record> before;
};

TEST_F(TaskRecordLock, ATaskAnotherUserHasMayOnlyBeViewed) {
  RecordHeldElsewhere other(kFile, common::kUnscheduledTaskLayout.length, 1);
  ASSERT_TRUE(other.held());
  Key(kDown);
  Type("x");  // overtyping task line 1
  ExpectTold("IN USE BY ANOTHER USER - VIEW ONLY");
  Key(kCtrlD);
  ExpectTold("IN USE BY ANOTHER USER - VIEW ONLY");
  Key(kEsc);  // nothing changed: no save question
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Tasks().at(0).bytes(), before.at(0).bytes());
}

// The parts screen of a task another user has: a part line is neither
// typed into nor cleared, and leaving asks nothing.
TEST_F(TaskRecordLock, ThePartLinesOfATaskAnotherUserHasMayOnlyBeViewed) {
  RecordHeldElsewhere other(kFile, common::kUnscheduledTaskLayout.length, 1);
  ASSERT_TRUE(other.held());
  Key(" ");  // the parts screen
  Type("B");
  ExpectTold("IN USE BY ANOTHER USER - VIEW ONLY");
  Key(kDel);
  ExpectTold("IN USE BY ANOTHER USER - VIEW ONLY");
  Keys({kRight});
  Type("5");
  ExpectTold("IN USE BY ANOTHER USER - VIEW ONLY");
  Then([this] { EXPECT_TRUE(console.contains("Part/Tool #")); });
  Key(kEsc);  // nothing changed: no save question
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Tasks().at(0).bytes(), before.at(0).bytes());
}

// Let go while the parts screen was open: the task is read afresh, so the
// other user's second part line stays beside the first, cleared here.
TEST_F(TaskRecordLock, ThePartLinesOfATaskLetGoAreEditedAsTheOtherUserLeftThem) {
  auto other =
      std::make_unique<RecordHeldElsewhere>(kFile, common::kUnscheduledTaskLayout.length, 1);
  common::Record theirs = Tasks().at(0);
  theirs.set(offplan::kFirstPartLine, "THEIR FIRST PART");
  theirs.set(offplan::kFirstPartLine + 1, "THEIR SECOND PART");
  common::Record expected = theirs;
  expected.set(offplan::kFirstPartLine, offplan::kUnusedPartLine);
  Key(" ");
  Key(kDel);
  ExpectTold("IN USE BY ANOTHER USER - VIEW ONLY");
  Then([&] {
    testing_support::WriteRecordElsewhere(kFile, 1, theirs.bytes());
    other.reset();
  });
  Key(kDel);  // line 1 cleared, now that the task is this user's
  Key(kEsc);
  Key("y");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Tasks().at(0).bytes(), expected.bytes());
}

TEST_F(TaskRecordLock, ASaveOverAnotherUsersChangeIsRefused) {
  const common::Record theirs = Theirs("THEIR LINE");
  Key(kDown);
  Type("x");
  Key(kEnter);
  Then([&] { testing_support::WriteRecordElsewhere(kFile, 1, theirs.bytes()); });
  Key(kEsc);
  Key("y");
  ExpectTold("CHANGED BY ANOTHER USER - NOT SAVED");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Tasks().at(0).bytes(), theirs.bytes());
}

TEST_F(TaskRecordLock, ATaskLetGoIsEditedAsTheOtherUserLeftIt) {
  auto other =
      std::make_unique<RecordHeldElsewhere>(kFile, common::kUnscheduledTaskLayout.length, 1);
  const common::Record theirs = Theirs("THEIR LINE");
  Key(kDown);
  Type("x");
  ExpectTold("IN USE BY ANOTHER USER - VIEW ONLY");
  Then([&] {
    testing_support::WriteRecordElsewhere(kFile, 1, theirs.bytes());
    other.reset();
  });
  Type("x");
  Key(kEnter);
  Key(kEsc);
  Key("y");
  EXPECT_EQ(Run(), 0);
  const common::Record r = Tasks().at(0);
  EXPECT_EQ(common::TrimRight(r.get(offplan::kTask1)), "xEPLACE SEAL");
  EXPECT_EQ(common::TrimRight(r.get(offplan::kTask2)), "THEIR LINE");
}

// A save that finds the files busy with another program's update keeps
// the edits: a search does not move off them, and leaving asks again
// until the save goes through (or the user answers No).
TEST_F(TaskRecordLock, EditsFoundBusyStayThroughASearchAndTheExitAsksAgain) {
  testing_support::HeldElsewhere update(testing_support::UpdateUnderWay());
  ASSERT_TRUE(update.held());
  Key(kDown);
  Type("x");  // overtyping task line 1
  Key(kEnter);
  Key(kCtrlL);  // the search goes on from the task shown
  Key("Y");
  ExpectTold("FILES BUSY WITH ANOTHER USER - NOT SAVED");
  Then([this] { EXPECT_EQ(Tasks().at(0).bytes(), before.at(0).bytes()); });
  Key(kEsc);
  Key("Y");
  ExpectTold("FILES BUSY WITH ANOTHER USER - NOT SAVED");
  Then([&update, this] {
    EXPECT_TRUE(console.contains("Should Record Be Saved."));  // asked again
    EXPECT_EQ(Tasks().at(0).bytes(), before.at(0).bytes());
    update.release();
  });
  Key("Y");
  EXPECT_EQ(Run(), 0);
  EXPECT_NE(Tasks().at(0).bytes(), before.at(0).bytes());
  EXPECT_EQ(Tasks().at(0).bytes().substr(0, 1), "F");
}

}  // namespace
}  // namespace offplan_test
