// Two users at one task's notes: a write over a change the other made
// since the notes were shown is refused, and theirs are shown.
#include <gtest/gtest.h>

#include "common/notes_screen.h"
#include "tests/offplan/offplan_fixture.h"
#include "tests/support/record_holder.h"

namespace offplan_test {
namespace {

// Lets a second user change a task's notes on disk while the first has them open, then checks that
// the first user's save is refused. The notes record is stored before the session, opened with
// Ctrl-N and replaced in a callback before the first user types, so the save meets a record that
// differs from the one shown.
constexpr const char* kNotesFile = "DATA\\NOTES.LST";

common::Record TaskNotes(const std::string& line1, const std::string& line2 = "") {
  common::Record r(common::kTaskNotesLayout);
  // Fields 2 and 3 must equal the task's number and Task 1, by which its notes are found.
  r.set(1, "F");
  r.set(2, "P-101");
  r.set(3, "REPLACE SEAL");
  r.set(4, line1);
  r.set(5, line2);
  return r;
}

void Store(const common::Record& r) {
  plat::RecordFile f;
  f.open(kNotesFile, common::kTaskNotesLayout.length);
  r.write(f, 1);
}

TEST_F(OffplanScenario, TaskNotesChangedByAnotherUserAreNotOverwritten) {
  Install();
  Task t{"P-101"};
  t.task1 = "REPLACE SEAL";
  WriteTasks({t});
  Store(TaskNotes("FIRST"));
  const common::Record theirs = TaskNotes("FIRST", "THEIR LINE");
  Key(kCtrlN);
  Then([&] { testing_support::WriteRecordElsewhere(kNotesFile, 1, theirs.bytes()); });
  Keys({kDown, kEnter});
  Type("MY LINE");
  Keys({kEnter, kEsc});
  Then([this] { EXPECT_TRUE(console.contains("CHANGED BY ANOTHER USER - NOT SAVED")); });
  Key("x");
  // Row 11 shows the second note line, now theirs instead of MY LINE.
  Then([this] { EXPECT_EQ(console.text(11, 3, 10), "THEIR LINE"); });
  Keys({kEsc, kEsc});
  EXPECT_EQ(Run(), 0);
  const auto stored = testing_support::RecordsOf(kNotesFile, common::kTaskNotesLayout.length);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0], theirs.bytes());
}

}  // namespace
}  // namespace offplan_test
