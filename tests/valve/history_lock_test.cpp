// Two users at one valve's history: the entry one edits is only viewed by
// the other, no write goes over a change made since the entry was shown,
// an add never lands on an entry written meanwhile, and the sort and the
// delete by date wait for the history to be theirs alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "tests/support/held_elsewhere.h"
#include "tests/support/record_holder.h"
#include "tests/valve/history_fixture.h"

namespace valve_test {
namespace {

using common::kHistoryCost;
using common::kHistoryTask;
using testing_support::HeldElsewhere;
using testing_support::RecordHeldElsewhere;

// The tests that take holds name the history by this path, while the byte comparisons read it
// through HistoryPath().
constexpr const char* kHistoryFile = "DATA\\V01.HST";
// Entries are counted from 1 and lie end to end, so entry n starts at byte (n - 1) * 162: entry 3
// begins at byte 324.
constexpr int kEntryLength = 162;

class HistoryLock : public HistoryScenario {
 public:
  void SetUp() override {
    InstallValve();
    SetEntry(common::kPassword, "PW");
    // Slot 2 is the only free one, so an add aims for it. The dates run backwards, so a sort has
    // to move something, and only FIRST lies in 1993, so a delete of that year has one entry to
    // take and one to leave.
    WriteHistory({{'S', "FIRST", "01-02-93"}, {'T', ""}, {'U', "THIRD", "01-01-92"}});
    before = ReadFile(HistoryPath());
  }
  // Only queues the check and the key; both are played later, inside Run(). The text is therefore
  // captured by value, since the argument is gone by then.
  void ExpectTold(const std::string& text) {
    Then([this, text] { EXPECT_TRUE(console.contains(text)) << text; });
    Key("x");  // the message box's key
  }
  // Fills the first of the six fields and passes the other five blank. The form is then at its S/U
  // question, so the caller's next key is the answer.
  void TypeEntry(const std::string& task) {
    Type(task);
    Key(kEnter);
    for (int f = 0; f < 5; ++f) Key(kEnter);
  }
  // Entry 1 as another user leaves it.
  common::Record Theirs(const std::string& task) {
    // The file is read when this is called, not when the script plays, so status and date are
    // those SetUp() wrote and the task alone differs.
    common::Record r = History().at(0);
    r.set(kHistoryTask, task);
    return r;
  }
  std::string before;
};

struct EditKeyCase {
  const char* name;
  plat::KeyString key;
};
void PrintTo(const EditKeyCase& c, std::ostream* os) {
  *os << c.name;
}

class HistoryEditKeyOfHeldEntry : public HistoryLock,
                                  public ::testing::WithParamInterface<EditKeyCase> {};

TEST_P(HistoryEditKeyOfHeldEntry, IsRefusedAsViewOnly) {
  // The hold has to outlive Run(), because no key reaches the program before that call. If it were
  // not really held, the edit would go through and the refusal would never appear.
  RecordHeldElsewhere other(kHistoryFile, kEntryLength, 1);
  ASSERT_TRUE(other.held());
  Log(2);
  Key(GetParam().key);
  ExpectTold("IN USE BY ANOTHER USER - VIEW ONLY");
  // The refusal takes away the edit, not the view: the same entry is still on the form.
  Then([this] { EXPECT_EQ(ShownEntry(kHistoryTask), "FIRST"); });
  Keys({kEsc, kEsc});
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadFile(HistoryPath()), before);
}

INSTANTIATE_TEST_SUITE_P(Keys, HistoryEditKeyOfHeldEntry,
                         ::testing::Values(EditKeyCase{"Enter", kEnter}, EditKeyCase{"S", "s"},
                                           EditKeyCase{"U", "U"}, EditKeyCase{"Del", kDel}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistoryLock, TheNextEntryIsEditedWhileAnotherUserHasTheFirst) {
  RecordHeldElsewhere other(kHistoryFile, kEntryLength, 1);
  Log(2);
  // Slot 2 is free and is passed over, so one PgDn goes from entry 1 to entry 3.
  Key(kPgDn);
  Then([this] { EXPECT_EQ(ShownEntry(kHistoryTask), "THIRD"); });
  Key("s");
  Keys({kEsc, kEsc});
  EXPECT_EQ(Run(), 0);
  // Entry 1 must keep its bytes exactly, while entry 3 turns from 'U' to 'S': a hold on one entry
  // does not bar its neighbours.
  EXPECT_EQ(History().at(0).bytes(), before.substr(0, kEntryLength));
  EXPECT_EQ(History().at(2).status(), 'S');
}

// Held while shown for editing, given back when the edit ends, and the
// file closed then: another user's sort is not kept out by a history this
// program no longer shows.
TEST_F(HistoryLock, TheEntryShownForEditingIsHeldUntilTheEditEnds) {
  Log(2);
  // The probe is a temporary, destroyed at the end of the statement, so a hold it did gain would
  // not get in the way of the keys that follow.
  Then([] { EXPECT_FALSE(RecordHeldElsewhere(kHistoryFile, kEntryLength, 1).held()); });
  Key(kPgDn);
  // The hold moves along with the display: leaving entry 1 frees it, and entry 3 is taken in its
  // place.
  Then([] {
    EXPECT_TRUE(RecordHeldElsewhere(kHistoryFile, kEntryLength, 1).held());
    EXPECT_FALSE(RecordHeldElsewhere(kHistoryFile, kEntryLength, 3).held());
  });
  Key(kEsc);
  Then([] {
    EXPECT_TRUE(RecordHeldElsewhere(kHistoryFile, kEntryLength, 3).held());
    plat::RecordFile file;
    file.open(kHistoryFile, kEntryLength);
    // With no time to wait, this cannot succeed by outlasting a hold that is given back a moment
    // later.
    EXPECT_TRUE(file.takeWhole(std::chrono::milliseconds{0}));
  });
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
}

TEST_F(HistoryLock, ViewHoldsNoEntry) {
  Log(4);
  Then([] { EXPECT_TRUE(RecordHeldElsewhere(kHistoryFile, kEntryLength, 1).held()); });
  Keys({kEsc, kEsc});
  EXPECT_EQ(Run(), 0);
}

TEST_F(HistoryLock, AnEditOverAChangeMadeSinceTheEntryWasShownIsRefusedAndShowsTheirs) {
  const common::Record theirs = Theirs("THEIR TASK");
  Log(2);
  // Placed after Log(2) and before the first edit key, so the form still shows FIRST when the file
  // already has the other text. Written any earlier, the change would simply be displayed and
  // nothing would conflict.
  Then([&] { testing_support::WriteRecordElsewhere(kHistoryFile, 1, theirs.bytes()); });
  Key(kEnter);
  Key(kCtrlEnd);
  Type(" MINE");
  Key(kEnter);
  ExpectTold("CHANGED BY ANOTHER USER - NOT SAVED");
  Then([this] { EXPECT_EQ(ShownEntry(kHistoryTask), "THEIR TASK"); });
  // Shown afresh, theirs is this user's to edit.
  Key("u");
  Keys({kEsc, kEsc});
  EXPECT_EQ(Run(), 0);
  // Byte 0 is the status. Expecting their record with that one byte changed proves both that the
  // later "u" was stored and that no part of MINE reached the file.
  common::Record expected = theirs;
  expected.bytes()[0] = 'U';
  EXPECT_EQ(History().at(0).bytes(), expected.bytes());
}

TEST_F(HistoryLock, AnEntryLetGoIsEditedAsTheOtherUserLeftIt) {
  auto other = std::make_unique<RecordHeldElsewhere>(kHistoryFile, kEntryLength, 1);
  const common::Record theirs = Theirs("THEIR TASK");
  Log(2);
  Key("u");
  ExpectTold("IN USE BY ANOTHER USER - VIEW ONLY");
  // The write and the release happen in one step between two keys, so the program's next try finds
  // the entry free and already changed.
  Then([&] {
    testing_support::WriteRecordElsewhere(kHistoryFile, 1, theirs.bytes());
    other.reset();
  });
  Keys({kDown, kDown});  // to the cost
  Key(kEnter);
  Type("75");
  Key(kEnter);
  Keys({kEsc, kEsc});
  EXPECT_EQ(Run(), 0);
  const common::Record e = History().at(0);
  // The form showed FIRST when the edit was refused. Storing the cost must not bring that old text
  // back over theirs.
  EXPECT_EQ(common::TrimRight(e.get(kHistoryTask)), "THEIR TASK");
  EXPECT_EQ(common::TrimRight(e.get(kHistoryCost)), "75");
  // The refused "u" leaves no trace: the status is still the 'S' that their record carried.
  EXPECT_EQ(e.status(), 'S');
}

// What happened to the free slot 2 while the entry was typed.
struct AddRaceCase {
  const char* name;
  bool posted;  // a posting wrote an entry there, else another user's add holds it
  // In slot order, with "-" for a free slot.
  std::vector<std::string> tasks;
};
void PrintTo(const AddRaceCase& c, std::ostream* os) {
  *os << c.name;
}

class HistoryAddRace : public HistoryLock, public ::testing::WithParamInterface<AddRaceCase> {};

TEST_P(HistoryAddRace, TheNewEntryGoesToTheNextFreeSlot) {
  // Another user's add came first to the slot and holds it.
  std::unique_ptr<RecordHeldElsewhere> otherAdd;
  // This hold is in place before the form opens, whereas the posting below has to come after it.
  if (!GetParam().posted)
    otherAdd = std::make_unique<RecordHeldElsewhere>(kHistoryFile, kEntryLength, 2);
  const common::Record posted = EntryRecord({'S', "POSTED", "03-03-93"});
  Log(1);
  // By now the add has chosen slot 2. A posting written before Log(1) would only make the program
  // choose another slot from the start, and there would be no race.
  Then([&] {
    if (GetParam().posted) testing_support::WriteRecordElsewhere(kHistoryFile, 2, posted.bytes());
  });
  TypeEntry("MINE");
  Key("u");
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Tasks(), GetParam().tasks);
  // The new entry is the last one, since the file had to grow to take it.
  EXPECT_EQ(History().back().status(), 'U');
}

// Slot 2 was the only free one, so in both cases MINE is appended as entry 4. In the second case
// slot 2 stays "-", because the other user holds it but never writes.
INSTANTIATE_TEST_SUITE_P(
    Slots, HistoryAddRace,
    ::testing::Values(AddRaceCase{"FilledByAPosting", true, {"FIRST", "POSTED", "THIRD", "MINE"}},
                      AddRaceCase{"HeldByAnotherUsersAdd", false, {"FIRST", "-", "THIRD", "MINE"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistoryLock, TheSlotOfAnAddIsHeldWhileTheEntryIsTyped) {
  Log(1);
  // The slot is taken as soon as the form opens, before a single field is typed.
  Then([] { EXPECT_FALSE(RecordHeldElsewhere(kHistoryFile, kEntryLength, 2).held()); });
  TypeEntry("MINE");
  Key("s");
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"FIRST", "MINE", "THIRD"}));
}

TEST_F(HistoryLock, AnAddWhileAnotherProgramKeepsTheFilesIsNotWrittenAndSaysSo) {
  // Kept through the whole of Run(). The form still opens and accepts every field; the refusal
  // comes only after the S/U answer, when the entry would be written.
  HeldElsewhere posting(testing_support::UpdateUnderWay());
  ASSERT_TRUE(posting.held());
  Log(1);
  TypeEntry("MINE");
  Key("s");
  ExpectTold("FILES BUSY WITH ANOTHER USER - NOT SAVED");
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadFile(HistoryPath()), before);
}

// The rewrites of the whole file: refused while another program has the
// history open, then done once it has closed it.
struct RewriteCase {
  const char* name;
  // Serves both as the LOG item to choose and as the switch for the extra keys in Rewrite().
  int mode;
  const char* refusal;
  std::vector<std::string> tasks;  // after the rewrite
};
void PrintTo(const RewriteCase& c, std::ostream* os) {
  *os << c.name;
}

class HistoryRewriteAlone : public HistoryLock, public ::testing::WithParamInterface<RewriteCase> {
 public:
  // The sort starts from its menu item alone; the delete also needs its range, the confirmation
  // and the password. A refused rewrite has to be entered again from the beginning, so the tests
  // can call this twice.
  void Rewrite() {
    Log(GetParam().mode);
    if (GetParam().mode != common::kHistoryDeleteByDate) return;
    // Day, month, year for the start and then the end: 01-01-93 to 12-31-93.
    for (const char* t : {"01", "01", "93", "31", "12", "93"}) {
      Type(t);
      Key(kEnter);
    }
    Key("y");
    Type("PW");
    Key(kEnter);
  }
  static bool NoWorkFiles() {
    return !std::filesystem::exists("DATA/V01.000") && !std::filesystem::exists("HISSORT.DAT") &&
           !std::filesystem::exists("HISSORT.001");
  }
};

TEST_P(HistoryRewriteAlone, WaitsForTheOtherProgramToCloseTheHistory) {
  // On the heap so that a queued step can close it between the two attempts.
  auto viewer =
      std::make_unique<HeldElsewhere>(testing_support::FileOpen(kHistoryFile, kEntryLength));
  ASSERT_TRUE(viewer->held());
  Rewrite();
  ExpectTold(GetParam().refusal);
  // All of this runs before the second attempt: the refused one must have left the file and the
  // directory as they were, and the reset is what lets the next one through.
  Then([&] {
    EXPECT_EQ(ReadFile(HistoryPath()), before);
    EXPECT_TRUE(NoWorkFiles());
    viewer.reset();
  });
  Rewrite();
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Tasks(), GetParam().tasks);
  EXPECT_TRUE(NoWorkFiles());
}

TEST_P(HistoryRewriteAlone, WaitsForAnotherProgramsUpdate) {
  HeldElsewhere posting(testing_support::UpdateUnderWay());
  Rewrite();
  // Both rewrites give this same text here, not the refusal of their own case, which is for a
  // history that is open elsewhere.
  ExpectTold("FILES BUSY WITH ANOTHER USER - NOT SAVED");
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadFile(HistoryPath()), before);
  EXPECT_TRUE(NoWorkFiles());
}

// The sort puts 1992 before 1993 and drops the free slot, leaving two entries. The delete empties
// slot 1 and leaves THIRD in slot 3, so entry numbers do not shift.
INSTANTIATE_TEST_SUITE_P(Rewrites, HistoryRewriteAlone,
                         ::testing::Values(RewriteCase{"Sort",
                                                       common::kHistorySort,
                                                       "IN USE BY ANOTHER USER - NOT SORTED",
                                                       {"THIRD", "FIRST"}},
                                           RewriteCase{"DeleteByDate",
                                                       common::kHistoryDeleteByDate,
                                                       "IN USE BY ANOTHER USER - NOT DELETED",
                                                       {"-", "-", "THIRD"}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace valve_test
