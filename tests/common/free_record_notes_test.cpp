/*
 * Tests where a new task or a task's notes are stored. FindFreeRecord looks for a free record
 * within the capacity kept in MASTER.CFG, and when there is none goes past the capacity and writes
 * the raised entry back. FindNotesRecord looks for the owner's notes by status, number and first
 * task line, and falls back to a record not in use; EditNotes, driven here by keys queued
 * beforehand, writes to the record found that way. In both files status 'F' marks a record in use
 * and 'T' a free one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/free_record.h"
#include "common/layouts.h"
#include "common/notes_screen.h"
#include "common/numbers.h"
#include "platform/textfile.h"
#include "tests/support/harness.h"

namespace {

using common::CapacityForm;
using common::Record;
using testing_support::ReadFile;
using testing_support::ScenarioTest;

// The status goes straight into the first byte, so a test can also pass a NUL, which stands for a
// record never written.
Record Task(char status, const std::string& number = "", const std::string& task1 = "") {
  Record r(common::kUnscheduledTaskLayout);
  r.bytes()[0] = status;
  r.set(2, number);
  r.set(3, task1);
  return r;
}

class FreeRecordTest : public ScenarioTest {
 protected:
  // The config is loaded after the file is written, so cfg and MASTER.CFG agree on a capacity of 3
  // when a test starts.
  void SetUp() override {
    std::vector<std::string> lines(36, "");
    lines[20] = "3";  // entry 21
    plat::WriteTextLines("MASTER.CFG", lines);
    common::LoadMasterConfig(cfg);
    file.open("OFFPLAN.LST", common::kUnscheduledTaskLayout.length);
  }
  // Element i becomes record i + 1, since record numbers start at 1.
  void Fill(const std::vector<Record>& records) {
    for (size_t i = 0; i < records.size(); ++i) records[i].write(file, long(i) + 1);
  }
  common::MasterConfig cfg;
  plat::RecordFile file;
};

TEST_F(FreeRecordTest, TakesTheFirstFreeRecordWithinTheCapacity) {
  Fill({Task('F'), Task('T'), Task('T')});
  EXPECT_EQ(common::FindFreeRecord(file, cfg, common::kCapOffplan, CapacityForm::Digits), 2);
  EXPECT_EQ(cfg[common::kCapOffplan], "3");
}

// Records 1 to 3 fill the capacity, so the search goes on to record 4 and raises the entry to 4.
TEST_F(FreeRecordTest, FreeRecordPastTheCapacityIsNotTakenAndTheCapacityIsRaised) {
  Fill({Task('F'), Task('F'), Task('F'), Task('T')});
  EXPECT_EQ(common::FindFreeRecord(file, cfg, common::kCapOffplan, CapacityForm::Digits), 4);
  const std::string text = ReadFile("MASTER.CFG");
  // The line ends on both sides show that the line is exactly "4", without the leading blank of
  // the NumberText form.
  EXPECT_NE(text.find("\r\n4\r\n"), std::string::npos);
  EXPECT_EQ(plat::ReadTextLines("MASTER.CFG").size(), 36u);
}

// Record 3 is within the capacity but was never written, so it is not taken as free; the answer is
// 4, the first record after the capacity.
TEST_F(FreeRecordTest, NeverWrittenRecordsAreNotReusedAndNumberTextFormHasItsBlank) {
  Fill({Task('F'), Task('F')});  // record 3 lies past the end
  EXPECT_EQ(common::FindFreeRecord(file, cfg, common::kCapOffplan, CapacityForm::NumberText), 4);
  EXPECT_EQ(cfg[common::kCapOffplan], " 4");
}

// A capacity below the records in use (lowered on the data paths screen,
// or a damaged entry): the record after it may hold a task in use, which
// a new record must never overwrite.
struct LowCapacityCase {
  const char* name;
  const char* pattern;  // "F" in use, "T" free, "." never written
  const char* capacity;
  long taken;
  const char* entry;     // the capacity written back
  bool cutLast = false;  // the last record cut short, as a damaged file ends
};

// Lets a failing case print its name, where GoogleTest would otherwise dump the bytes of the
// struct.
std::ostream& operator<<(std::ostream& os, const LowCapacityCase& c) {
  return os << c.name;
}

class FreeRecordLowCapacity : public FreeRecordTest,
                              public ::testing::WithParamInterface<LowCapacityCase> {};

TEST_P(FreeRecordLowCapacity, PassesOverRecordsInUse) {
  const LowCapacityCase& c = GetParam();
  std::vector<Record> records;
  for (const char* p = c.pattern; *p != '\0'; ++p) records.push_back(Task(*p == '.' ? '\0' : *p));
  Fill(records);
  if (c.cutLast) {
    // Leaves 100 bytes of the last record: with three records of 780 bytes the file ends at 2 *
    // 780 + 100 = 1660. The status byte is still there and says the record is in use.
    const long cut = (long(records.size()) - 1) * common::kUnscheduledTaskLayout.length + 100;
    ASSERT_EQ(truncate("OFFPLAN.LST", cut), 0);
  }
  // Only the capacity in memory is changed; MASTER.CFG still holds the 3 from SetUp, so any other
  // number found there afterwards was written by the search.
  cfg[common::kCapOffplan] = c.capacity;
  EXPECT_EQ(common::FindFreeRecord(file, cfg, common::kCapOffplan, CapacityForm::Digits), c.taken);
  EXPECT_EQ(plat::ReadTextLines("MASTER.CFG").at(common::kCapOffplan - 1), c.entry);
  std::string bytes;
  for (size_t n = 1; n <= records.size(); ++n) {
    if (c.cutLast && n == records.size()) {
      // The cut record cannot be compared as a whole; its unchanged size shows that the search did
      // not fill it up.
      EXPECT_EQ(ReadFile("OFFPLAN.LST").size(),
                (n - 1) * common::kUnscheduledTaskLayout.length + 100);
      continue;
    }
    file.read(long(n), bytes);
    EXPECT_EQ(bytes, records[n - 1].bytes()) << "record " << n << " is left as it was";
  }
}

// In the first case capacity 2 leads to record 3; records 3 and 4 are in use and are passed over,
// and the free record 5 is taken. In "F.F" record 2 was never written, and being past the capacity
// of 1 it may be taken.
INSTANTIATE_TEST_SUITE_P(
    FreeRecord, FreeRecordLowCapacity,
    ::testing::Values(LowCapacityCase{"NextRecordInUseThenAFreeOne", "FFFFT", "2", 5, "5"},
                      LowCapacityCase{"EveryRecordInUse", "FFF", "1", 4, "4"},
                      LowCapacityCase{"NextRecordFree", "FFT", "2", 3, "3"},
                      LowCapacityCase{"NeverWrittenRecordAfterIt", "F.F", "1", 2, "2"},
                      LowCapacityCase{"EmptyEntry", "FF", "", 3, "3"},
                      LowCapacityCase{"NegativeEntry", "F", "-5", 2, "2"},
                      LowCapacityCase{"EmptyFileAndEmptyEntry", "", "", 1, "1"},
                      LowCapacityCase{"ShortLastRecordInUse", "FFF", "2", 4, "4", true}),
    [](const ::testing::TestParamInfo<LowCapacityCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, and each must be
      // unique within the suite.
      return std::string(info.param.name);
    });

class NotesTest : public ScenarioTest {
 protected:
  void SetUp() override { notes.open("NOTES.LST", common::kTaskNotesLayout.length); }
  void Put(long n, char status, const std::string& number, const std::string& first,
           const std::string& line1 = "") {
    Record r(common::kTaskNotesLayout);
    r.bytes()[0] = status;
    r.set(2, number);
    r.set(3, first);
    r.set(4, line1);
    r.write(notes, n);
  }
  plat::RecordFile notes;
};

TEST_F(NotesTest, FoundByStatusNumberAndFirstLineWithoutRegardToCase) {
  Put(1, 'F', "P-100", "CHANGE OIL");
  Put(2, 'T', "", "");
  Put(3, 'F', "p-101", "Repack Seal");
  // Trailing blanks of the number do not count either: "P-101   " finds the record stored as
  // "p-101".
  EXPECT_EQ(common::FindNotesRecord(notes, {'F', "P-101   ", "REPACK SEAL"}), 3);
  // Another status or first line: the first record not in use.
  EXPECT_EQ(common::FindNotesRecord(notes, {'F', "P-101", "Other task"}), 2);
  // Number and first line fit record 1, but its status is 'F', so it is no match and the free
  // record 2 is given.
  EXPECT_EQ(common::FindNotesRecord(notes, {'T', "P-100", "CHANGE OIL"}), 2);
}

TEST_F(NotesTest, EveryRecordInUseGivesTheRecordAfterTheLast) {
  Put(1, 'F', "A", "X");
  Put(2, 'F', "B", "Y");
  EXPECT_EQ(common::FindNotesRecord(notes, {'F', "C", "Z"}), 3);
}

TEST_F(NotesTest, EditedLineIsWrittenWithTheOwnerOnEscAndFoundAgain) {
  Put(1, 'F', "A", "X", "old");
  using namespace testing_support::keys;
  console.pushKey(kDown);  // line 2
  console.pushKey(kEnter);
  console.pushKeys("new note");
  console.pushKey(kEnter);
  console.pushKey(kUp);  // line 1 ...
  console.pushKey(kUp);  // ... wraps to line 12
  console.pushKey(kEsc);
  // Record 1 belongs to another owner and is in use, so the notes of "B" go to record 2, the one
  // after the last.
  common::EditNotes(notes, {'F', "B", "Task one"}, {0x1E, 0x4F, 0x1F});
  Record r(common::kTaskNotesLayout);
  r.read(notes, 2);
  EXPECT_EQ(r.status(), 'F');
  EXPECT_EQ(common::TrimRight(r.get(2)), "B");
  EXPECT_EQ(common::TrimRight(r.get(3)), "Task one");
  EXPECT_EQ(common::TrimRight(r.get(5)), "new note");
  EXPECT_EQ(console.text(8, 29, 11), "B, Task one");
  EXPECT_EQ(common::FindNotesRecord(notes, {'F', "b", "TASK ONE"}), 2);
}

}  // namespace
