// The notes of the equipment register (EQUIP.NTS): a component's notes are
// in use like an item's, so an item without notes never takes them over.
#include <gtest/gtest.h>

#include "common/layouts.h"
#include "tests/equip/equip_fixture.h"
#include "tests/support/record_holder.h"

namespace equip_test {
namespace {

constexpr const char* kNotesFile = "EQUIP.NTS";

// Builds a notes record by position: byte 0 is the status, field 2 the number, field 3 the
// description and field 4 the first line of notes.
common::Record NotesOf(char status, const std::string& number, const std::string& description,
                       const std::string& line1) {
  common::Record r(common::kTaskNotesLayout);
  r.bytes()[0] = status;
  r.set(2, number);
  r.set(3, description);
  r.set(4, line1);
  return r;
}

class EquipNotes : public EquipScenario {
 public:
  void SetUp() override {
    Install();
    // The component is register record 1, so the program opens on it and the item is one PgDn
    // away.
    WriteEquipment({Component("C-1", "P-101"), Item("P-101")});
    plat::RecordFile f;
    f.open(std::string("DATA\\") + kNotesFile, common::kTaskNotesLayout.length);
    // Notes record 1 carries the component status, not an item's. Code that took this status for a
    // free slot would overwrite it with the item's notes. The copy is kept as a member for the
    // byte comparisons.
    componentNotes = NotesOf(kComponent, "C-1", "PART OF P-101", "COMPONENT NOTE");
    componentNotes.write(f, 1);
  }
  std::vector<common::Record> Stored() { return RecordsOf(kNotesFile, common::kTaskNotesLayout); }
  common::Record componentNotes{common::kTaskNotesLayout};
};

TEST_F(EquipNotes, AnItemWithoutNotesStartsANewRecordBesideAComponentsNotes) {
  Key(kPgDn);  // the item
  Key(kCtrlN);
  Then([this] { EXPECT_FALSE(console.contains("COMPONENT NOTE")); });
  Key(kEnter);
  Type("ITEM NOTE");
  Keys({kEnter, kEsc, kEsc});
  Run();
  const auto stored = Stored();
  ASSERT_EQ(stored.size(), 2u);
  // The whole record is compared, so a change to the status or the description would be noticed
  // too.
  EXPECT_EQ(stored[0].bytes(), componentNotes.bytes());
  EXPECT_EQ(Field(stored[1], 2), "P-101");
  EXPECT_EQ(Field(stored[1], 4), "ITEM NOTE");
}

TEST_F(EquipNotes, AComponentsNotesAnotherUserHasAreViewOnly) {
  // Holds notes record 1, the one SetUp wrote, until the test ends.
  testing_support::RecordHeldElsewhere other(std::string("DATA\\") + kNotesFile,
                                             common::kTaskNotesLayout.length, 1);
  ASSERT_TRUE(other.held());
  Key(kCtrlN);
  Then([this] {
    EXPECT_TRUE(console.contains("COMPONENT NOTE"));
    EXPECT_TRUE(console.contains("IN USE BY ANOTHER USER - VIEW ONLY"));
  });
  Keys({kEsc, kEsc});
  Run();
  ASSERT_EQ(Stored().size(), 1u);
  EXPECT_EQ(Stored()[0].bytes(), componentNotes.bytes());
}

}  // namespace
}  // namespace equip_test
