// Two users at one valve's notes: the second sees them view only and
// writes nothing over them.
#include <gtest/gtest.h>

#include "tests/support/record_holder.h"
#include "tests/valve/valve_fixture.h"

namespace valve_test {
namespace {

TEST_F(ValveScenario, NotesAnotherUserHasAreViewOnly) {
  Install();
  WriteValves({{"V-1", "FEED VALVE"}});
  common::Record notes(common::kTaskNotesLayout);
  notes.set(1, "F");
  notes.set(2, "V-1");
  notes.set(3, "FEED VALVE");
  notes.set(4, "THEIR NOTE");
  {
    // The block ends the life of f, so the test's own file object is gone before the other user
    // takes the record.
    plat::RecordFile f;
    f.open("DATA\\NOTES.VLV", notes.bytes().size());
    notes.write(f, 1);
  }
  // Lives until the end of the test, so record 1 stays held during the whole of Run.
  testing_support::RecordHeldElsewhere other("DATA\\NOTES.VLV", common::kTaskNotesLayout.length, 1);
  ASSERT_TRUE(other.held());
  Key(kCtrlN);
  Then([this] {
    EXPECT_EQ(console.text(10, 3, 10), "THEIR NOTE");
    EXPECT_TRUE(console.contains("IN USE BY ANOTHER USER - VIEW ONLY"));
  });
  // Enter would start an edit; the message must still be there instead.
  Key(kEnter);
  Then([this] { EXPECT_TRUE(console.contains("IN USE BY ANOTHER USER - VIEW ONLY")); });
  Key("x");
  Keys({kEsc, kEsc});
  EXPECT_EQ(Run(), 0);
  const auto stored = RecordsOf("DATA\\NOTES.VLV", common::kTaskNotesLayout);
  ASSERT_EQ(stored.size(), 1u);
  // Compares the whole record, so a changed status, owner or blank line would show up too, not
  // just a lost note.
  EXPECT_EQ(stored[0].bytes(), notes.bytes());
}

}  // namespace
}  // namespace valve_test
