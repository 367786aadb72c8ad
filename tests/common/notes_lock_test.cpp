// The notes screen with two users: the notes one edits are only viewed by
// the other, no write goes over a change made since they were shown, and
// a new notes record never lands on one written meanwhile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "common/layouts.h"
#include "common/notes_screen.h"
#include "common/numbers.h"
#include "tests/support/harness.h"
#include "tests/support/held_elsewhere.h"
#include "tests/support/record_holder.h"
#include "tests/support/update_process.h"

namespace {

using common::Record;
using testing_support::HeldElsewhere;
using testing_support::RecordHeldElsewhere;
using namespace testing_support::keys;

constexpr const char* kFile = "NOTES.LST";
const int kLength = common::kTaskNotesLayout.length;
const common::NotesOwner kOwner{'F', "P-101", "REPACK SEAL"};

Record Notes(const std::string& number, const std::string& first,
             const std::vector<std::string>& lines, char status = 'F') {
  Record r(common::kTaskNotesLayout);
  r.bytes()[0] = status;
  r.set(2, number);
  r.set(3, first);
  for (size_t i = 0; i < lines.size(); ++i) r.set(4 + static_cast<int>(i), lines[i]);
  return r;
}

// Each test first queues keys and actions on the console, and they are used up in that order once
// Run() opens the screen. An action queued between two keys therefore sees the screen and the file
// as they are at that point, which is how the other user gets in between.
class NotesLock : public testing_support::ScenarioTest {
 protected:
  void SetUp() override { notes.open(kFile, kLength); }
  void Put(const std::vector<Record>& records) {
    for (size_t i = 0; i < records.size(); ++i) records[i].write(notes, long(i) + 1);
  }
  // Reads the records from the file by its name, not through the open notes member, so a test sees
  // what was really written, also in the middle of a run.
  std::vector<Record> Stored() {
    std::vector<Record> out;
    for (const std::string& bytes : testing_support::RecordsOf(kFile, kLength)) {
      Record r(common::kTaskNotesLayout);
      r.bytes() = bytes;
      out.push_back(r);
    }
    return out;
  }
  static std::string Line(const Record& r, int line) { return common::TrimRight(r.get(3 + line)); }
  std::string ShownLine(int line) { return common::TrimRight(console.text(9 + line, 3, 75)); }
  void Then(std::function<void()> f) { console.pushAction(std::move(f)); }
  // The check has to be queued before the key, because the key closes the message box and the text
  // would be gone.
  void ExpectTold(const std::string& text) {
    Then([this, text] { EXPECT_TRUE(console.contains(text)) << text; });
    console.pushKey("x");  // the message box's key
  }
  void EditLine(int line, const std::string& text) {
    for (int i = 1; i < line; ++i) console.pushKey(kDown);
    console.pushKey(kEnter);
    console.pushKey(kCtrlEnd);
    console.pushKeys(text);
    console.pushKey(kEnter);
    for (int i = 1; i < line; ++i) console.pushKey(kUp);
  }
  // Whatever is queued must end with a key that leaves the screen, so the tests push kEsc last.
  void Run() { common::EditNotes(notes, kOwner, {0x1E, 0x4F, 0x1F}); }
  plat::RecordFile notes;
};

TEST_F(NotesLock, NotesAnotherUserHasAreShownViewOnlyAndLeftUnwritten) {
  Put({Notes("P-101", "REPACK SEAL", {"THEIR NOTE"})});
  const std::string before = testing_support::ReadFile(kFile);
  // The other user's hold lasts until this object goes out of scope, which covers the whole run.
  RecordHeldElsewhere other(kFile, kLength, 1);
  ASSERT_TRUE(other.held());
  Then([this] {
    EXPECT_EQ(ShownLine(1), "THEIR NOTE");
    EXPECT_TRUE(console.contains("IN USE BY ANOTHER USER - VIEW ONLY"));
  });
  // Both starting an edit and saving are answered with the message, and the screen stays open for
  // the next key.
  for (const plat::KeyString& key : {kEnter, plat::KeyString("s")}) {
    console.pushKey(key);
    ExpectTold("IN USE BY ANOTHER USER - VIEW ONLY");
  }
  console.pushKey(kEsc);
  Run();
  EXPECT_EQ(testing_support::ReadFile(kFile), before);
}

TEST_F(NotesLock, NotesLetGoAreEditedAsTheOtherUserLeftThem) {
  Put({Notes("P-101", "REPACK SEAL", {"FIRST"})});
  // Kept by pointer so that an action in the middle of the run can give the hold up.
  auto other = std::make_unique<RecordHeldElsewhere>(kFile, kLength, 1);
  console.pushKey(kEnter);
  ExpectTold("IN USE BY ANOTHER USER - VIEW ONLY");
  // The other user's text is written before the hold is released, so whoever gets the record next
  // must find THEIRS in it.
  Then([&] {
    testing_support::WriteRecordElsewhere(kFile, 1,
                                          Notes("P-101", "REPACK SEAL", {"THEIRS"}).bytes());
    other.reset();
  });
  EditLine(2, "MINE");
  Then([this] {
    EXPECT_EQ(ShownLine(1), "THEIRS");
    EXPECT_FALSE(console.contains("VIEW ONLY"));
  });
  console.pushKey(kEsc);
  Run();
  ASSERT_EQ(Stored().size(), 1u);
  EXPECT_EQ(Line(Stored()[0], 1), "THEIRS");
  EXPECT_EQ(Line(Stored()[0], 2), "MINE");
}

TEST_F(NotesLock, AWriteOverAChangeMadeSinceTheNotesWereShownIsRefusedAndShowsTheirs) {
  Put({Notes("P-101", "REPACK SEAL", {"FIRST"})});
  const Record theirs = Notes("P-101", "REPACK SEAL", {"FIRST", "THEIR LINE"});
  // Runs when the notes are already on the screen but nothing is typed yet, so the edit starts
  // from a text that is out of date.
  Then([&] { testing_support::WriteRecordElsewhere(kFile, 1, theirs.bytes()); });
  EditLine(3, "MY LINE");
  // Leaving saves as well. As that save is refused, the first kEsc does not end the screen, and a
  // second one is needed below.
  console.pushKey(kEsc);
  ExpectTold("CHANGED BY ANOTHER USER - NOT SAVED");
  // Left on the screen with their notes.
  Then([this] {
    EXPECT_EQ(ShownLine(2), "THEIR LINE");
    EXPECT_EQ(ShownLine(3), "");
  });
  console.pushKey(kEsc);
  Run();
  ASSERT_EQ(Stored().size(), 1u);
  EXPECT_EQ(Stored()[0].bytes(), theirs.bytes());
}

TEST_F(NotesLock, OnesOwnWritesOneAfterAnotherAllGoIn) {
  Put({Notes("P-101", "REPACK SEAL", {"FIRST"})});
  EditLine(2, "SECOND");
  // This save makes the record differ from what was first shown. The write at kEsc goes in only if
  // the user's own save is not taken for a change by someone else.
  console.pushKey("s");
  EditLine(3, "THIRD");
  console.pushKey(kEsc);
  Run();
  EXPECT_EQ(Line(Stored().at(0), 2), "SECOND");
  EXPECT_EQ(Line(Stored().at(0), 3), "THIRD");
}

// New notes: the free record found when the screen opened, and what
// another user wrote there while these were typed.
struct NewNotesCase {
  const char* name;
  Record written;                   // record 2 meanwhile
  bool refused;                     // this owner's notes begun by the other user
  std::vector<std::string> owners;  // numbers of the records afterwards
};
void PrintTo(const NewNotesCase& c, std::ostream* os) {
  *os << c.name;
}

// Runs the race once for each kind of record the other user can write into the free place: notes
// of another owner, or notes of this same owner.
class NewNotesRace : public NotesLock, public ::testing::WithParamInterface<NewNotesCase> {};

TEST_P(NewNotesRace, NeverOverwriteTheRecordWrittenMeanwhile) {
  const NewNotesCase& c = GetParam();
  // Record 1 belongs to someone else and record 2 is free, so record 2 is the one the screen finds
  // for P-101 when it opens.
  Put({Notes("P-100", "CHANGE OIL", {"OIL"}), Notes("", "", {}, 'T')});
  Then([&] { testing_support::WriteRecordElsewhere(kFile, 2, c.written.bytes()); });
  EditLine(1, "MINE");
  console.pushKey(kEsc);
  if (c.refused) {
    ExpectTold("CHANGED BY ANOTHER USER - NOT SAVED");
    Then([this] { EXPECT_EQ(ShownLine(1), "THEIRS"); });
    console.pushKey(kEsc);
  }
  Run();
  std::vector<std::string> owners;
  for (const Record& r : Stored()) owners.push_back(common::TrimRight(r.get(2)));
  EXPECT_EQ(owners, c.owners);
  // In both cases the other user's record stays byte for byte as written. When that is P-102's,
  // MINE goes into a new record 3, giving the owners P-100, P-102, P-101. When it is P-101's own,
  // MINE is refused and no third record appears.
  EXPECT_EQ(Stored().at(1).bytes(), c.written.bytes());
  if (!c.refused) {
    EXPECT_EQ(Line(Stored().at(2), 1), "MINE");
  }
}

INSTANTIATE_TEST_SUITE_P(Meanwhile, NewNotesRace,
                         ::testing::Values(NewNotesCase{"AnotherOwnersNotes",
                                                        Notes("P-102", "LUBE", {"THEIRS"}),
                                                        false,
                                                        {"P-100", "P-102", "P-101"}},
                                           NewNotesCase{"ThisOwnersNotes",
                                                        Notes("P-101", "REPACK SEAL", {"THEIRS"}),
                                                        true,
                                                        {"P-100", "P-101"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A new notes record is not held while it is free (another owner's user
// may have found the same one), and is held once written.
TEST_F(NotesLock, NewNotesAreHeldOnceWritten) {
  // Trying to take the record from elsewhere shows who has it: held() is true only if the screen
  // is not holding it. The temporary object gives the record back at the end of the statement, so
  // the check does not stand in the way of the save that follows.
  Then([] { EXPECT_TRUE(RecordHeldElsewhere(kFile, kLength, 1).held()); });
  EditLine(1, "MINE");
  console.pushKey("s");
  Then([] { EXPECT_FALSE(RecordHeldElsewhere(kFile, kLength, 1).held()); });
  console.pushKey(kEsc);
  Run();
  EXPECT_EQ(Line(Stored().at(0), 1), "MINE");
}

// The notes file stays open with the program: the screen gives the lock
// back when it ends.
TEST_F(NotesLock, TheNotesAreHeldWhileShownAndGivenBackAfter) {
  Put({Notes("P-101", "REPACK SEAL", {"FIRST"})});
  Then([] { EXPECT_FALSE(RecordHeldElsewhere(kFile, kLength, 1).held()); });
  console.pushKey(kEsc);
  Run();
  // The file must still be open here, or the check below would prove only that closing it releases
  // the record.
  ASSERT_TRUE(notes.isOpen());
  EXPECT_TRUE(RecordHeldElsewhere(kFile, kLength, 1).held());
}

TEST_F(NotesLock, WhileTheFilesAreBusyWhatWasTypedStaysToBeSavedAgain) {
  Put({Notes("P-101", "REPACK SEAL", {"FIRST"})});
  // This holds the lock of an update under way, not the notes record. The user can therefore still
  // edit, and only the save is turned away.
  auto posting = std::make_unique<HeldElsewhere>(testing_support::UpdateUnderWay());
  ASSERT_TRUE(posting->held());
  EditLine(2, "MINE");
  console.pushKey("s");
  ExpectTold("FILES BUSY WITH ANOTHER USER - NOT SAVED");
  // Nothing has reached the file yet, but the typed line is still on the screen. Once the update's
  // lock is released, kEsc saves it without typing it again.
  Then([&] {
    EXPECT_EQ(ShownLine(2), "MINE");
    EXPECT_EQ(Line(Stored().at(0), 2), "");
    posting.reset();
  });
  console.pushKey(kEsc);
  Run();
  EXPECT_EQ(Line(Stored().at(0), 2), "MINE");
}

TEST_F(NotesLock, ARecordOfAnotherLiveStatusIsNoFreeRecord) {
  Put({Notes("P-100", "PUMP", {}, 'C'), Notes("", "", {}, 'T')});
  common::NotesOwner item = kOwner;
  // Status C is not among the live statuses this owner starts with, so record 1 counts as free.
  // With FC it is live and belongs to P-100, and the search goes on to the free record 2.
  EXPECT_EQ(common::FindNotesRecord(notes, item), 1);
  item.liveStatuses = "FC";
  EXPECT_EQ(common::FindNotesRecord(notes, item), 2);
}

// Several programs starting notes of their own records at once, each on
// the free record it found when its screen opened: every owner's notes are
// kept, in a record of their own.
TEST(NotesStress, NewNotesOfSeveralProgramsAtOnceAreAllKept) {
  testing_support::TempDir dir;
  constexpr int kPrograms = 3, kOwnersEach = 15;
  {
    plat::RecordFile file;
    file.open(kFile, kLength);
    // Five free records for 45 owners: the programs compete for the same few at first, and the
    // other notes have to go into new records at the end of the file.
    for (long n = 1; n <= 5; ++n) Notes("", "", {}, 'T').write(file, n);
  }
  EXPECT_TRUE(testing_support::InProcesses(kPrograms, [&](int p) {
    // Each process sets up its own console, clock and speaker, and opens the file itself, so that
    // the programs share nothing but the file.
    plat::MemoryConsole console;
    plat::FakeClock clock;
    plat::RecordingSpeaker speaker;
    plat::setConsole(&console);
    plat::setClock(&clock);
    plat::setSpeaker(&speaker);
    plat::RecordFile file;
    file.open(kFile, kLength);
    // Seeded with the process number, so the pauses differ between the programs but are the same
    // series in every run.
    std::mt19937 random(static_cast<unsigned>(p));
    for (int k = 0; k < kOwnersEach; ++k) {
      const std::string number = "O" + std::to_string(p) + "-" + std::to_string(k);
      console.pushKey(kEnter);
      console.pushKeys("NOTE OF " + number);
      // A pause while the line is typed lets the others in between.
      console.pushAction([&random] { usleep(random() % 3000); });
      console.pushKey(kEnter);
      console.pushKey(kEsc);
      common::EditNotes(file, {'F', number, "OWNER"}, {0x1E, 0x4F, 0x1F});
    }
  }));
  std::map<std::string, int> seen;
  for (const std::string& bytes : testing_support::RecordsOf(kFile, kLength)) {
    Record r(common::kTaskNotesLayout);
    r.bytes() = bytes;
    if (r.status() != 'F') continue;
    const std::string number = common::TrimRight(r.get(2));
    // The text names its owner, so a record with one program's number and another's line is caught
    // here.
    EXPECT_EQ(common::TrimRight(r.get(4)), "NOTE OF " + number);
    ++seen[number];
  }
  // All 3 * 15 = 45 owners must be found. A lost note lowers this count, and a note stored twice
  // shows in the loop below.
  EXPECT_EQ(seen.size(), static_cast<size_t>(kPrograms * kOwnersEach));
  for (const auto& [number, times] : seen) EXPECT_EQ(times, 1) << number;
}

}  // namespace
