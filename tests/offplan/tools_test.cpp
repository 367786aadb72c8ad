// TOOLS: Add a Record (every line, then the part lines), Copy Record to
// another item, Delete This Record, and the notes of a task.
#include <gtest/gtest.h>

#include <ostream>

#include "common/notes_screen.h"
#include "tests/offplan/offplan_fixture.h"

namespace offplan_test {
namespace {

// Exercises adding, copying and deleting tasks and keeping their notes, by queuing the keys a user
// would press and comparing the stored records after Run. Pump supplies a task with most of its
// lines filled, so that a copy or a deletion can be compared byte for byte with a record built
// from it. The add and copy cases also follow the capacity in MASTER.CFG, which must rise when no
// free record lies within it and stay as it was otherwise. The notes tests look at the separate
// notes files, one for each mode.
Task Pump() {
  Task t{"P-101"};
  t.task1 = "REPLACE SEAL";
  t.task2 = "CHECK SLEEVE";
  t.date = "12-14-94";
  t.meter = " 18420";
  t.times = " 2";
  t.priority = "2";
  t.hours = " 6.5";
  t.parts = {{"BRG-1, BALL BEARING", " 2"}};
  t.lastBy = "MORALES";
  t.description = "PROCESS WATER PUMP";
  return t;
}

struct AddCase {
  const char* name;
  const char* pattern;
  std::string capacity;
  long record;          // the record Add takes
  // Kept as text, because the exact characters written matter and not just the number.
  std::string entry21;  // MASTER.CFG entry 21 afterwards
};

std::ostream& operator<<(std::ostream& os, const AddCase& c) {
  return os << c.name;
}

class AddRecord : public OffplanScenario, public ::testing::WithParamInterface<AddCase> {
 protected:
  // Add asks for its lines in a fixed order, so one key more or less would shift all later answers
  // to the wrong line.
  void TypeNewRecord() {
    Key(kCtrlA);
    // Lower case on purpose: the record must end up with P-200, together with the meter and
    // description of that equipment.
    Type("p-200");
    Key(kEnter);
    Type("NEW TASK");
    Key(kEnter);
    Keys({kEnter, kEnter, kEnter, kEnter});  // Task 2, Task 3, date, times per year
    Key("1");                                // the priority box
    Keys({kEnter, kEnter});                  // man-hours, last done by
    // Typed as a bare number in lower case; the line stored is the full BRG-1, BALL BEARING from
    // the parts file.
    Type("brg-1");                           // part line 1, found
    Key(kEnter);
    Type("3");
    Key(kEnter);
    Type("NOPE");  // part line 2, not found: the message, then its quantity
    Key(kEnter);
    // Read before the x that answers the message.
    Then([this] { notFoundShown = console.contains("   Part Number Not Found    "); });
    Key("x");
    Key(kEnter);
    for (int k = 3; k <= 9; ++k) Key(kEnter);  // blank: unused, no quantity asked
  }
  bool notFoundShown = false;
};

TEST_P(AddRecord, TakesAFreeRecordOrRaisesTheCapacity) {
  const AddCase& c = GetParam();
  Install({.taskCapacity = c.capacity});
  WritePattern(c.pattern);
  WriteEquipment({{'F', "P-200", "FEED PUMP", " 1200"}});
  WriteParts({{'F', "BRG-1", "BALL BEARING"}});
  TypeNewRecord();
  std::string shown;
  Then([&] { shown = ShownNumber(); });
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(notFoundShown);
  EXPECT_EQ(shown, "P-200");
  const std::vector<common::Record> tasks = Tasks();
  // Stops here if the file is too short, because the next line indexes with c.record - 1.
  ASSERT_GE(static_cast<long>(tasks.size()), c.record);
  const common::Record& r = tasks[c.record - 1];
  EXPECT_EQ(r.status(), 'F');
  EXPECT_EQ(common::TrimRight(r.get(offplan::kTaskNumber)), "P-200");
  EXPECT_EQ(common::TrimRight(r.get(offplan::kMeterReading)), " 1200");
  EXPECT_EQ(common::TrimRight(r.get(offplan::kDescription)), "FEED PUMP");
  EXPECT_EQ(common::TrimRight(r.get(offplan::kTask1)), "NEW TASK");
  // Nothing was typed for the date, so the line holds the day of the test clock.
  EXPECT_EQ(r.get(offplan::kDateLastDone), "01-05-95");
  EXPECT_EQ(r.get(offplan::kPriority), "1");
  EXPECT_EQ(common::TrimRight(r.get(offplan::kFirstPartLine)), "BRG-1, BALL BEARING");
  EXPECT_EQ(common::TrimRight(r.get(offplan::kFirstQuantity)), "3");
  // A part that was not found is kept as typed, not dropped.
  EXPECT_EQ(common::TrimRight(r.get(offplan::kFirstPartLine + 1)), "NOPE");
  for (int k = 3; k <= 9; ++k) {
    EXPECT_EQ(common::TrimRight(r.get(offplan::kFirstPartLine + k - 1)), "** Not Used **");
    EXPECT_EQ(common::TrimRight(r.get(offplan::kFirstQuantity + k - 1)), "");
  }
  const std::vector<std::string> cfg = MasterLines();
  // Entries are counted from 1 and the vector from 0, hence the minus 1.
  EXPECT_EQ(cfg.at(common::kCapOffplan - 1), c.entry21);
  // The line count is checked just for the cases in which the capacity, and with it the file, had
  // to change.
  if (c.entry21 != c.capacity) {
    EXPECT_EQ(cfg.size(), 36u) << "rewritten with 36 lines";
  }
}

// In FTFT records 2 and 4 are free and the first of them is taken. In FFT record 3 is free but
// lies past the capacity of 2, so the capacity goes to 3 and the new task lands in that same
// record 3.
INSTANTIATE_TEST_SUITE_P(
    Tools, AddRecord,
    ::testing::Values(AddCase{"ReusesTheFirstFreeRecord", "FTFT", "50", 2, "50"},
                      AddCase{"FullFileRaisesTheCapacityAsDigits", "FF", "2", 3, "3"},
                      AddCase{"NeverWrittenRecordIsNotReused", "F.", "2", 3, "3"},
                      AddCase{"FreeRecordBeyondTheCapacityIsNotReused", "FFT", "2", 3, "3"}),
    CaseName<AddCase>);

TEST_F(OffplanScenario, AddAfterAChangeAsksFirst) {
  // The single record is in use and fills the capacity, so the new task must become record 2.
  Install({.taskCapacity = "1"});
  WriteTasks({Pump()});
  Keys({kDown, "X", kEnter, kCtrlA});
  bool asked = false;
  Then([&] { asked = console.contains("Should Record Be Saved."); });
  // Answers the save question; the Add goes on afterwards with its first line.
  Key("y");
  for (int i = 0; i < 10; ++i) Key(kEnter);  // lines 2 to 11, the priority box included
  for (int k = 1; k <= 9; ++k) Key(kEnter);
  Key(kEsc);
  Run();
  EXPECT_TRUE(asked);
  ASSERT_EQ(Tasks().size(), 2u);
  // X replaced the R of REPLACE SEAL, which shows that the change was saved before the Add began.
  EXPECT_EQ(Tasks()[0].get(offplan::kTask1).substr(0, 2), "XE");
  EXPECT_EQ(Tasks()[1].get(offplan::kPriority), "4") << "Enter in the priority box is Routine";
}

struct CopyCase {
  const char* name;
  const char* pattern;  // record 1 is the pump, the rest as the pattern says
  std::string capacity;
  std::vector<plat::KeyString> number;  // typed in the copy screen
  // A record number counted from 1, with the pump as record 1.
  long copiedTo;                        // 0: nothing copied
  std::string entry21;
};

std::ostream& operator<<(std::ostream& os, const CopyCase& c) {
  return os << c.name;
}

class CopyRecord : public OffplanScenario, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyRecord, CopiesTheStoredTaskToTheItemTyped) {
  const CopyCase& c = GetParam();
  Install({.taskCapacity = c.capacity});
  std::vector<Task> tasks = {Pump()};
  // The first letter of the pattern becomes record 2, so the T in FT is record 3, where that case
  // expects the copy.
  for (char p : std::string(c.pattern)) {
    Task t{p == 'F' ? "OTHER" : ""};
    t.status = p;
    tasks.push_back(t);
  }
  WriteTasks(tasks);
  WriteEquipment({{'F', "M-7", "PUMP MOTOR", " 300"}});
  Key(kCtrlC);
  Then([this] { EXPECT_TRUE(console.contains("Copy Record to Database")); });
  Keys(c.number);
  Key(kEnter);
  // The message appears for a number that is not on file. Enter on an empty line brings none, so
  // no key is queued for it.
  if (c.copiedTo == 0 && c.number.size() > 0) Key("x");  // the not-found message
  std::string shown;
  Then([&] { shown = ShownNumber(); });
  Key(kEsc);
  Run();
  const std::vector<common::Record> after = Tasks();
  // Checked before the early return, so it holds for the cases that copy nothing as well.
  EXPECT_EQ(after[0].bytes(), TaskRecord(Pump()).bytes()) << "the source is unchanged";
  EXPECT_EQ(MasterLines().at(common::kCapOffplan - 1), c.entry21);
  if (c.copiedTo == 0) {
    EXPECT_EQ(shown, "P-101");
    EXPECT_EQ(after.size(), tasks.size());
    return;
  }
  EXPECT_EQ(shown, "M-7");
  ASSERT_GE(static_cast<long>(after.size()), c.copiedTo);
  // The copy takes its number, meter and description from the equipment typed. All other bytes
  // must equal those of the source, the last date and the parts included.
  common::Record expected = TaskRecord(Pump());
  expected.set(offplan::kTaskNumber, "M-7");
  expected.set(offplan::kMeterReading, " 300");
  expected.set(offplan::kDescription, "PUMP MOTOR");
  EXPECT_EQ(after[c.copiedTo - 1].bytes(), expected.bytes());
}

// A copy into a full file writes the raised capacity as a blank and a 3, whereas Add writes the
// bare digit, so the two tables expect different text for the same number.
INSTANTIATE_TEST_SUITE_P(
    Tools, CopyRecord,
    ::testing::Values(
        CopyCase{"IntoAFreeRecord", "FT", "50", {"m", "-", "7"}, 3, "50"},
        CopyCase{"IntoAFullFileRaisesTheCapacityAsNumberText", "F", "2", {"m", "-", "7"}, 3, " 3"},
        CopyCase{"NothingTypedCopiesNothing", "T", "50", {}, 0, "50"},
        CopyCase{"UnknownNumberCopiesNothing", "T", "50", {"z", "-", "9"}, 0, "50"}),
    CaseName<CopyCase>);

TEST_F(OffplanScenario, CopyLeavesUnsavedChangesOutOfTheCopy) {
  Install();
  // The second task has status T, a free record for the copy to go into.
  WriteTasks({Pump(), Task{"", "", "", "", "", "", "", "", "", {}, "", "", 'T'}});
  WriteEquipment({{'F', "M-7", "PUMP MOTOR", " 300"}});
  Keys({kDown, "Z", kEnter, kCtrlC});
  bool asked = false;
  Then([&] { asked = console.contains("Should Record Be Saved."); });
  // The n answers the save question, and the keys after it are the number for the copy screen.
  Keys({"n", "m", "-", "7", kEnter, kEsc});
  Run();
  EXPECT_TRUE(asked) << "changes are not dropped without the question";
  EXPECT_EQ(common::TrimRight(Tasks()[0].get(offplan::kTask1)), "REPLACE SEAL");
  // The copy is made from the stored record; one made from the screen would begin with Z.
  EXPECT_EQ(common::TrimRight(Tasks()[1].get(offplan::kTask1)), "REPLACE SEAL");
}

// The Enter case shows that No is the default answer.
struct DeleteCase {
  const char* name;
  plat::KeyString answer;
  bool deleted;
};

std::ostream& operator<<(std::ostream& os, const DeleteCase& c) {
  return os << c.name;
}

class DeleteRecord : public OffplanScenario, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteRecord, OnlyYesDeletes) {
  Install();
  WriteTasks({Pump()});
  // Notes under the pump's own number and Task 1, so they do belong to the task being deleted.
  common::Record notes(common::kTaskNotesLayout);
  notes.set(1, "F");
  notes.set(2, "P-101");
  notes.set(3, "REPLACE SEAL");
  notes.set(4, "a note");
  {
    // The inner block ends the life of f before the program opens the same file.
    plat::RecordFile f;
    f.open("DATA/NOTES.LST", common::kTaskNotesLayout.length);
    notes.write(f, 1);
  }
  Key(kCtrlD);
  Then([this] { EXPECT_TRUE(console.contains("Should Record Be Deleted. [Yes / NO]")); });
  Key(GetParam().answer);
  Key(kEsc);
  Run();
  common::Record expected = TaskRecord(Pump());
  // The deleted record stays in its place and is marked free, so the expected bytes are those of
  // the pump after makeFree.
  if (GetParam().deleted) expected.makeFree();
  EXPECT_EQ(Tasks()[0].bytes(), expected.bytes());
  EXPECT_EQ(testing_support::RecordsOf("DATA/NOTES.LST", common::kTaskNotesLayout.length)[0],
            notes.bytes())
      << "the notes record is not touched";
}

INSTANTIATE_TEST_SUITE_P(Tools, DeleteRecord,
                         ::testing::Values(DeleteCase{"LowerCaseY", "y", true},
                                           DeleteCase{"UpperCaseY", "Y", true},
                                           DeleteCase{"N", "n", false},
                                           DeleteCase{"Enter", kEnter, false}),
                         CaseName<DeleteCase>);

TEST_F(OffplanScenario, NotesAreWrittenBesideTheTaskAndFoundAgainInAnotherCase) {
  Install();
  Task t = Pump();
  WriteTasks({t});
  Key(kCtrlN);
  Then([this] { EXPECT_TRUE(console.contains("P-101, REPLACE SEAL")); });
  // Enter opens the first note line for typing, and the Enter after the text closes it. Of the two
  // Esc keys that follow, the first leaves the notes and the second the form.
  Key(kEnter);
  Type("first note");
  Keys({kEnter, kEsc});
  Key(kEsc);
  Run();
  auto notes = testing_support::RecordsOf("DATA/NOTES.LST", common::kTaskNotesLayout.length);
  ASSERT_EQ(notes.size(), 1u);
  common::Record r(common::kTaskNotesLayout);
  r.bytes() = notes[0];
  EXPECT_EQ(r.status(), 'F');
  EXPECT_EQ(common::TrimRight(r.get(2)), "P-101");
  EXPECT_EQ(common::TrimRight(r.get(3)), "REPLACE SEAL");
  EXPECT_EQ(common::TrimRight(r.get(4)), "first note");

  // The same task stored with another letter case finds the same notes.
  t.number = "p-101";
  t.task1 = "Replace Seal";
  WriteTasks({t});
  Key(kCtrlN);
  // Row 10 shows the first note line.
  Then([this] { EXPECT_EQ(common::TrimRight(console.text(10, 3, 75)), "first note"); });
  Keys({kEsc, kEsc});
  Run();
  // Still one record: the other spelling did not start a second set of notes.
  EXPECT_EQ(testing_support::RecordsOf("DATA/NOTES.LST", common::kTaskNotesLayout.length).size(),
            1u);
}

TEST_F(OffplanScenario, ValveNotesGoToTheValveNotesFile) {
  Install();
  WriteTasks({Task{"V-10", "REPACK STEM"}}, 2);
  Keys({kCtrlN, kEnter});
  Type("valve note");
  Keys({kEnter, kEsc, kEsc});
  Run(2);
  // Passes if the equipment notes file is missing and also if it exists but holds no records.
  EXPECT_FALSE(plat::FileExists("DATA/NOTES.LST") &&
               !testing_support::RecordsOf("DATA/NOTES.LST", 949).empty());
  const auto notes = testing_support::RecordsOf("DATA/NOTES.VLV", 949);
  ASSERT_EQ(notes.size(), 1u);
  // Status F and then the number padded to eight characters, nine in all.
  EXPECT_EQ(notes[0].substr(0, 9), "FV-10    ");
  // The first note line starts at offset 49, after the status, the number and Task 1.
  EXPECT_EQ(notes[0].substr(49, 10), "valve note");
}

}  // namespace
}  // namespace offplan_test
