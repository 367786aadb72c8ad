// The history log of the LOG menu: add, edit, view, print and search on
// the entry form, and the level gates of edit mode.
#include <gtest/gtest.h>

#include "tests/valve/history_fixture.h"

namespace valve_test {
namespace {

using common::kHistoryCompletedBy;
using common::kHistoryCost;
using common::kHistoryDate;
using common::kHistoryExtra;
using common::kHistoryHours;
using common::kHistoryOwner;
using common::kHistoryPriority;
using common::kHistoryTask;

class ValveHistoryTest : public HistoryScenario {};

// The six entry fields typed in turn, each ended by Enter.
void TypeEntry(HistoryScenario& t, const std::vector<std::string>& fields) {
  for (const std::string& f : fields) {
    t.Type(f);
    t.Key(kEnter);
  }
}

struct AnswerCase {
  const char* name;
  plat::KeyString answer;
  char status;
};
void PrintTo(const AnswerCase& c, std::ostream* os) {
  *os << c.name;
}

class HistoryAddAnswer : public HistoryScenario,
                         public ::testing::WithParamInterface<AnswerCase> {};

// The fields are typed in the order task, date, cost, hours, completed-by and priority, and each
// is read back from the file by its own constant, so two swapped fields would be noticed.
TEST_P(HistoryAddAnswer, WritesTheTypedFieldsWithTheStatusOfTheAnswer) {
  InstallValve();
  Log(1);
  Then([this] {
    EXPECT_TRUE(console.contains("Task # 1......"));
    // The add form's title is the number alone.
    EXPECT_NE(console.rowText(8).find(" V01 "), std::string::npos);
    EXPECT_EQ(console.rowText(8).find("MAIN GATE"), std::string::npos);
  });
  TypeEntry(*this, {"REPACK STEM", "03-15-93", "125.50", "4", "12", "JONES"});
  // The question comes only after the sixth field, and its answer becomes the status byte. A key
  // that is neither S nor U does not drop the entry but stores it as 'F'.
  Then([this] { EXPECT_TRUE(console.contains("(S)cheduled or (U)nscheduled Maintenance")); });
  Key(GetParam().answer);
  Then([this] { EXPECT_TRUE(console.contains("Hit F1 for Menu  -  Hit <ESC> to Quit")); });
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  const auto entries = History();
  ASSERT_EQ(entries.size(), 1u);
  const common::Record& e = entries[0];
  EXPECT_EQ(e.status(), GetParam().status);
  // Nobody typed this: the program fills it in from the valve's number and name.
  EXPECT_EQ(common::TrimRight(e.get(kHistoryOwner)), "V01, MAIN GATE VALVE");
  EXPECT_EQ(common::TrimRight(e.get(kHistoryTask)), "REPACK STEM");
  EXPECT_EQ(common::TrimRight(e.get(kHistoryDate)), "03-15-93");
  EXPECT_EQ(common::TrimRight(e.get(kHistoryCost)), "125.50");
  EXPECT_EQ(common::TrimRight(e.get(kHistoryHours)), "4");
  EXPECT_EQ(common::TrimRight(e.get(kHistoryCompletedBy)), "12");
  EXPECT_EQ(common::TrimRight(e.get(kHistoryPriority)), "JONES");
  // From byte 151 on there are 11 bytes, field nine and the ten after it. A new entry at the end
  // of the file has them blank.
  EXPECT_EQ(e.bytes().substr(151), std::string(11, ' '));
}

INSTANTIATE_TEST_SUITE_P(Answers, HistoryAddAnswer,
                         ::testing::Values(AnswerCase{"Scheduled", "s", 'S'},
                                           AnswerCase{"Unscheduled", "U", 'U'},
                                           AnswerCase{"OtherKeyKeepsTheEntry", "x", 'F'}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ValveHistoryTest, AddReusesTheFirstFreeSlotKeepingFieldNineAndTheBytesAfterIt) {
  InstallValve();
  // The free slot still has a value in field nine, which the add must not disturb.
  WriteHistory({{'S', "FIRST"}, {'T', "", "", "", "", "", "", "7"}, {'U', "THIRD"}});
  std::string bytes = ReadFile(HistoryPath());
  // The raw bytes are patched because an Entry has no member for them. Entry 2 starts at byte 162
  // and its last ten bytes at 152 within it, so the text must be exactly ten long to keep the
  // entries in line.
  bytes.replace(162 + 152, 10, "TAIL BYTES");
  WriteFile(HistoryPath(), bytes);
  Log(1);
  TypeEntry(*this, {"NEW TASK", "", "", "", "", ""});
  Key("u");
  Key(kEsc);
  Run();
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"FIRST", "NEW TASK", "THIRD"}));
  const common::Record e = History()[1];
  EXPECT_EQ(e.status(), 'U');
  // The add overwrites fields one to eight only; this value and the ten bytes after it are still
  // those of the old slot.
  EXPECT_EQ(e.get(kHistoryExtra), "7");
  EXPECT_EQ(e.bytes().substr(152), "TAIL BYTES");
}

TEST_F(ValveHistoryTest, ViewWithoutHistoryFileReturnsAtOnceLeavingAnEmptyFile) {
  InstallValve();
  Log(4);
  Then([this] { EXPECT_TRUE(console.contains("Hit F1 for Menu  -  Hit <ESC> to Quit")); });
  Key(kEsc);
  Run();
  // Opening the history creates it, even for a view. Its size stays 0 because there is nothing to
  // show and nothing is written.
  ASSERT_TRUE(std::filesystem::exists(HistoryPath()));
  EXPECT_EQ(std::filesystem::file_size(HistoryPath()), 0u);
}

// Each move and the task of the entry it shows.
struct MoveCase {
  const char* name;
  // Played from the first live entry, where the view opens.
  std::vector<plat::KeyString> keys;
  const char* shown;
};
void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << c.name;
}

class HistoryViewMoves : public HistoryScenario, public ::testing::WithParamInterface<MoveCase> {};

// Entries: 1 free, 2 A, 3 free, 4 B, 5 "x" (not live, not "T"), 6..14 C1..C9, 15 D.
TEST_P(HistoryViewMoves, ShowTheEntryTheMovesLandOn) {
  InstallValve();
  std::vector<Entry> entries = {{'T', ""}, {'S', "A"}, {'T', ""}, {'U', "B"}, {'x', "X"}};
  for (int i = 1; i <= 9; ++i) entries.push_back({'F', "C" + std::to_string(i)});
  entries.push_back({'S', "D"});
  WriteHistory(entries);
  Log(4);
  // Entry 1 is free, so the view starts at entry 2.
  Then([this] {
    EXPECT_EQ(ShownEntry(kHistoryTask), "A");
    EXPECT_NE(console.rowText(8).find("V01, MAIN GATE VALVE"), std::string::npos);
  });
  Keys(GetParam().keys);
  Then([this] { EXPECT_EQ(ShownEntry(kHistoryTask), GetParam().shown); });
  Key(kEsc);
  Key(kEsc);
  Run();
}

// PgDn stops only at live entries, so from 4 it jumps over the 'x' at 5 to 6. PgUp passes only
// 'T', so from 6 it stops at that 'x'. From entry 2 it finds nothing before the start and shows
// entry 1, free and blank. Eleven PgDn reach entry 15, and ten back from there is 5, the 'x'
// again.
INSTANTIATE_TEST_SUITE_P(
    Moves, HistoryViewMoves,
    ::testing::Values(MoveCase{"PgDnPassesFreeEntries", {kPgDn}, "B"},
                      MoveCase{"PgDnPassesEveryNonLiveEntry", {kPgDn, kPgDn}, "C1"},
                      MoveCase{"CtrlPgDnMovesOneLiveEntryToo", {kCtrlPgDn, kCtrlPgDn}, "C1"},
                      MoveCase{"PgDnAtTheLastStays", std::vector<plat::KeyString>(14, kPgDn), "D"},
                      MoveCase{"PgUpShowsANonLiveEntryThatIsNotT", {kPgDn, kPgDn, kPgUp}, "X"},
                      MoveCase{"PgUpPassesTEntries", {kPgDn, kPgUp}, "A"},
                      MoveCase{"PgUpStopsAtEntryOne", {kPgUp}, ""},
                      MoveCase{"CtrlPgUpStepsTen",
                               std::vector<plat::KeyString>{kPgDn, kPgDn, kPgDn, kPgDn, kPgDn,
                                                            kPgDn, kPgDn, kPgDn, kPgDn, kPgDn,
                                                            kPgDn, kCtrlPgUp},
                               "X"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ValveHistoryTest, ViewAfterTheIdleTimeShowsTheSaverThenTheFirstEntryAgain) {
  InstallValve();
  WriteHistory({{'S', "FIRST"}, {'S', "SECOND"}});
  Log(4);
  // Moves off the first entry, or the return to it after the saver could not be told from staying
  // put.
  Key(kPgDn);
  Then([this] {
    EXPECT_EQ(ShownEntry(kHistoryTask), "SECOND");
    // The clock jumps instead of the test waiting; the empty step after it gives the program a
    // pass in which to notice the time.
    clock.advance(121);
  });
  Then([] {});
  Key("x");  // ends the screen saver
  Then([this] { EXPECT_EQ(ShownEntry(kHistoryTask), "FIRST"); });
  Key(kEsc);
  Key(kEsc);
  Run();
}

TEST_F(ValveHistoryTest, EditStoresEachFieldAndTheStatusKeys) {
  InstallValve();
  WriteHistory({{'U', "OLD TASK", "01-02-93", "10"}});
  Log(2);
  Then([] {});  // one pass of the key loop shows the status line
  Then([this] {
    EXPECT_TRUE(console.contains("Hit <ENTER> to Edit"));
    EXPECT_EQ(console.text(21, 25, 31), "[S/U] (U)nscheduled Maintenance");
    EXPECT_EQ(console.attr(common::HistoryFieldRow(kHistoryTask), common::kHistoryValueColumn),
              common::kHistoryEditAttr);
  });
  Key(kEnter);
  Key(kCtrlEnd);
  Type("NEW TASK");
  Key(kEnter);
  // Enter ended the field but left the cursor on the task, so two steps down pass the date and
  // reach the cost.
  Keys({kDown, kDown});  // to the cost
  Key(kEnter);
  Key(kCtrlEnd);
  Type("99");
  Key(kEnter);
  // Two steps go back to the task, and the third wraps from the top of the form to its last field.
  Key(kUp);
  Key(kUp);
  Key(kUp);  // from the task up to the priority
  Key(kEnter);
  Type("7");
  Key(kEnter);
  Key("s");
  // The status line is redrawn on the next pass of the key loop, so the check has to wait for one
  // more step.
  Then([] {});
  Then([this] { EXPECT_EQ(console.text(21, 25, 31), "[S/U] (S)cheduled Maintenance  "); });
  Key(kEsc);
  Key(kEsc);
  Run();
  const common::Record e = History().at(0);
  EXPECT_EQ(e.status(), 'S');
  EXPECT_EQ(common::TrimRight(e.get(kHistoryTask)), "NEW TASK");
  EXPECT_EQ(common::TrimRight(e.get(kHistoryCost)), "99");
  EXPECT_EQ(common::TrimRight(e.get(kHistoryPriority)), "7");
  // Never edited, so it must come through the other changes as it was.
  EXPECT_EQ(common::TrimRight(e.get(kHistoryDate)), "01-02-93");
}

struct DeleteLevelCase {
  int level;
  bool deletes;
};
void PrintTo(const DeleteLevelCase& c, std::ostream* os) {
  *os << "level " << c.level;
}

class HistoryEditDelete : public HistoryScenario,
                          public ::testing::WithParamInterface<DeleteLevelCase> {};

TEST_P(HistoryEditDelete, DelBlanksTheEntryOnlyAtLevelFourAndShowsThePreviousOne) {
  // Levels count only with security switched on, hence the "Y".
  InstallValve({.security = "Y", .levelText = std::to_string(GetParam().level)});
  WriteHistory({{'S', "FIRST"}, {'T', ""}, {'U', "THIRD"}});
  Log(2);
  Key(kPgDn);
  Then([this] { EXPECT_EQ(ShownEntry(kHistoryTask), "THIRD"); });
  Key(kDel);
  // Entry 2 is free, so the previous entry to show after the delete is entry 1. At level 3 the key
  // does nothing and the display stays.
  Then([this] { EXPECT_EQ(ShownEntry(kHistoryTask), GetParam().deletes ? "FIRST" : "THIRD"); });
  Key(kEsc);
  Key(kEsc);
  Run();
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"FIRST", "-", GetParam().deletes ? "-" : "THIRD"}));
  if (GetParam().deletes) {
    const common::Record e = History().at(2);
    EXPECT_EQ(e.status(), 'T');
    // Bytes 1 to 150 hold fields one to eight. Field nine and the bytes after it are left out of
    // the check.
    EXPECT_EQ(common::TrimRight(e.bytes().substr(1, 150)), "");
  }
}

// Level 3 can open the edit form but is one short of the delete, so the two levels stand on either
// side of that limit.
INSTANTIATE_TEST_SUITE_P(Levels, HistoryEditDelete,
                         ::testing::Values(DeleteLevelCase{3, false}, DeleteLevelCase{4, true}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

// The LOG items and the lowest level each opens at.
struct LogGateCase {
  int item;
  int lowest;
  int level;
};
void PrintTo(const LogGateCase& c, std::ostream* os) {
  *os << "item " << c.item << " at level " << c.level;
}

class HistoryGates : public HistoryScenario, public ::testing::WithParamInterface<LogGateCase> {};

TEST_P(HistoryGates, OpenOnlyFromTheirLevel) {
  const LogGateCase& c = GetParam();
  InstallValve({.security = "Y", .levelText = std::to_string(c.level)});
  WriteHistory({{'S', "ONLY"}});
  Log(c.item);
  const bool opens = c.level >= c.lowest;
  // The form's first label tells whether the item opened; below its level the menu stays and the
  // label never appears.
  Then([this, opens] { EXPECT_EQ(console.contains("Task # 1......"), opens); });
  // Add goes through its six fields and the question; the others end at Esc.
  if (opens && c.item == 1) Keys({kEsc, kEsc, kEsc, kEsc, kEsc, kEsc, "x"});
  // Sent only if a form opened. Otherwise this key would already leave the menu, and the next
  // would have no screen to go to.
  if (opens && c.item != 1) Key(kEsc);
  Key(kEsc);
  Run();
}

// Add and edit are tried just below and at level 3. View has 0 as its lowest level, so no refusal
// can be tried for it.
INSTANTIATE_TEST_SUITE_P(Levels, HistoryGates,
                         ::testing::Values(LogGateCase{1, 3, 2}, LogGateCase{1, 3, 3},
                                           LogGateCase{2, 3, 2}, LogGateCase{2, 3, 3},
                                           LogGateCase{4, 0, 0}),
                         [](const auto& info) {
                           return "Item" + std::to_string(info.param.item) + "Level" +
                                  std::to_string(info.param.level);
                         });

// Upper and lower case are treated alike: "repack" finds "Repack stem" and "REPACK BONNET". Entry
// 2 holds the word too but is free and is skipped. Any key goes on to the next match, and after
// the last one the menu returns.
TEST_F(ValveHistoryTest, SearchShowsEachLiveEntryWhoseTaskHoldsThePattern) {
  InstallValve();
  WriteHistory(
      {{'S', "Repack stem"}, {'T', "REPACK FREE"}, {'U', "NEW SEAT"}, {'F', "REPACK BONNET"}});
  Log(6);
  Then([this] { EXPECT_TRUE(console.contains("History Task Search")); });
  Type("repack");
  Key(kEnter);
  Then([this] { EXPECT_EQ(ShownEntry(kHistoryTask), "Repack stem"); });
  Key("x");
  Then([this] { EXPECT_EQ(ShownEntry(kHistoryTask), "REPACK BONNET"); });
  Key("x");
  Then([this] { EXPECT_TRUE(console.contains("Hit F1 for Menu  -  Hit <ESC> to Quit")); });
  Key(kEsc);
  Run();
}

TEST_F(ValveHistoryTest, SearchEndsAtEsc) {
  InstallValve();
  WriteHistory({{'S', "SEAT ONE"}, {'S', "SEAT TWO"}});
  Log(6);
  Type("SEAT");
  Key(kEnter);
  // SEAT TWO matches as well, so if Esc merely went on like other keys, the menu line checked next
  // would not be there.
  Key(kEsc);
  Then([this] { EXPECT_TRUE(console.contains("Hit F1 for Menu  -  Hit <ESC> to Quit")); });
  Key(kEsc);
  Run();
}

TEST_F(ValveHistoryTest, AFileWithMoreEntriesThanCanBeAddressedIsRefusedUntouched) {
  InstallValve();
  // One entry over the limit: 32768 * 162 = 5308416 bytes. The first status is 'S' and the others
  // are blank, so there is a live entry for the delete and the sort to work on.
  const std::string bytes =
      std::string(162 * (common::kMaxHistoryEntries + 1), ' ').replace(0, 1, "S");
  WriteFile(HistoryPath(), bytes);
  // Add, delete and sort, the items that would write to the history.
  for (int item : {1, 3, 7}) {
    Log(item);
    if (item == 3) {
      // The delete is refused only after its dialogue, so six blank range texts and the yes must
      // come first.
      Keys({kEnter, kEnter, kEnter, kEnter, kEnter, kEnter, "y"});
    }
    Then([this] { EXPECT_TRUE(console.contains("HISTORY HAS OVER 32767 ENTRIES")); });
    Key("x");
  }
  Key(kEsc);
  Run();
  EXPECT_EQ(ReadFile(HistoryPath()), bytes);
  EXPECT_FALSE(std::filesystem::exists("DATA/V01.000"));
}

// A printer that is out of paper.
class NoPaper : public plat::Printer {
 public:
  // Fails on the very first text sent, so the error strikes while the job is still being printed.
  void send(const std::string&) override { throw plat::RuntimeError(plat::kOutOfPaper); }
  void endJob() override {}
};

TEST_F(ValveHistoryTest, AddToAFullHistoryIsRefusedAndViewStillWorks) {
  InstallValve();
  // Exactly at the limit, with every byte an 'S'. Each status is therefore live and no slot is
  // free for reuse, which leaves the add nowhere to go.
  const std::string bytes = std::string(162 * common::kMaxHistoryEntries, 'S');
  WriteFile(HistoryPath(), bytes);
  Log(1);
  Then([this] { EXPECT_TRUE(console.contains("HISTORY IS FULL: 32767 ENTRIES")); });
  Key("x");
  // The limit bars only growth: a history of this size can still be opened and shown.
  Log(4);
  Then([this] { EXPECT_TRUE(console.contains("Task # 1......")); });
  Key(kEsc);
  Key(kEsc);
  Run();
  EXPECT_EQ(ReadFile(HistoryPath()), bytes);
}

TEST_F(ValveHistoryTest, SearchWithABlankPatternShowsEveryLiveEntry) {
  InstallValve();
  WriteHistory({{'S', "ONE"}, {'T', "FREE"}, {'U', "TWO"}});
  Log(6);
  // Enter alone leaves the pattern blank, which every task matches. The free entry is still passed
  // over, so ONE is followed by TWO.
  Key(kEnter);
  Then([this] { EXPECT_EQ(ShownEntry(kHistoryTask), "ONE"); });
  Key("x");
  Then([this] { EXPECT_EQ(ShownEntry(kHistoryTask), "TWO"); });
  Key("x");
  Key(kEsc);
  Run();
}

TEST_F(ValveHistoryTest, AnErrorShowsTheWindowLogsTheLineAndReturnsToTheForm) {
  InstallValve();
  WriteHistory({{'S', "ONLY"}});
  NoPaper noPaper;
  plat::setPrinter(&noPaper);
  // Ten hours in seconds, so the log line below must read 10:00:00.
  clock.setSeconds(10 * 3600);
  Log(5);
  Then([this] { EXPECT_TRUE(console.contains("ERROR --->  27")); });
  Key("x");
  Then([this] { EXPECT_TRUE(console.contains("Hit F1 for Menu  -  Hit <ESC> to Quit")); });
  Key(kEsc);
  // The error ends the printout, not the program: it goes back to the menu and exits normally.
  EXPECT_EQ(Run(), 0);
  // The local printer is about to go out of scope, so the fixture's own is put back first.
  plat::setPrinter(&printer);
  const auto log = plat::ReadTextLines("RUXERR.LOG");
  ASSERT_EQ(log.size(), 1u);
  // Only the start of the line is compared, up to where the date would follow.
  EXPECT_EQ(log[0].rfind("VALVE.EXE         Error  =  27 At 10:00:00 On ", 0), 0u) << log[0];
}

}  // namespace
}  // namespace valve_test
