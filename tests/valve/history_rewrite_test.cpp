// The history rewrites (delete by date range, sort by date), their keys,
// the work files they leave behind (none), and the history printout.
#include <gtest/gtest.h>

#include "tests/platform/process_fixtures.h"
#include "tests/valve/history_fixture.h"

namespace valve_test {
namespace {

namespace fs = std::filesystem;
using common::kHistoryDate;
using common::kHistoryExtra;

// Keys of the delete-by-date dialogue: the six range texts, the answer and
// the password.
struct RangeKeys {
  // A brace list with just these six texts confirms with "y" and gives the password that
  // InstallWithPassword() sets.
  std::string startDay, startMonth, startYear, endDay, endMonth, endYear;
  plat::KeyString answer = "y";
  std::string password = "SECRET";
};

class HistoryRewrite : public HistoryScenario {
 public:
  // Backups are off unless a test asks for them, so most tests can take any .BAK file as a
  // mistake.
  void InstallWithPassword(const std::string& backups = "0") {
    InstallValve();
    SetEntry(common::kPassword, "SECRET");
    SetEntry(common::kBackups, backups);
  }
  // Queues the whole dialogue from the LOG menu on. The range is typed day first, although the
  // stored dates are month first.
  void DeleteRange(const RangeKeys& r) {
    Log(3);
    for (const std::string* t :
         {&r.startDay, &r.startMonth, &r.startYear, &r.endDay, &r.endMonth, &r.endYear}) {
      Type(*t);
      Key(kEnter);
    }
    Key(r.answer);
    // The password is asked for only after a yes. Typed after any other answer, its letters would
    // go to whatever screen comes next.
    if (r.answer == "y" || r.answer == "Y") {
      Type(r.password);
      Key(kEnter);
    }
  }
  // The alarm alternates two pitches, and both are counted. rfind with position 0 tests for a
  // prefix, so whatever follows the "10" in the event text does not matter.
  int AlarmTones() const {
    int n = 0;
    for (const std::string& e : speaker.events)
      if (e.rfind("tone 500 10", 0) == 0 || e.rfind("tone 1000 10", 0) == 0) ++n;
    return n;
  }
  // The three names cover both rewrites: V01.000 is the new history being built, HISSORT.DAT the
  // input of SORT and HISSORT.001 its output.
  static bool NoWorkFiles() {
    return !fs::exists("DATA/V01.000") && !fs::exists("HISSORT.DAT") && !fs::exists("HISSORT.001");
  }
};

// The history the delete cases start from: task texts name the dates.
const std::vector<Entry> kYears = {
    {'S', "A 03-15-93", "03-15-93"},
    {'U', "B 01-01-94", "01-01-94"},
    {'F', "C BLANK", ""},
    {'S', "D 12-31-92", "12-31-92"},
    {'T', "", "06-06-93"},
    {'S', "E 01-01-93", "01-01-93"},
    {'T', "", "07-07-95"},
    {'U', "F 02-01-93", "02-01-93"},
    {'S', "G 12-31-93", "12-31-93"},
    {'S', "H 05-01-94", "05-01-94"},
    {'S', "I 11-30-93", "11-30-93"},
};

struct DeleteCase {
  const char* name;
  RangeKeys keys;
  // One text per slot up to the new end of the file, with "-" for a slot that is free.
  std::vector<std::string> tasksAfter;
};
void PrintTo(const DeleteCase& c, std::ostream* os) {
  *os << c.name;
}

class HistoryDeleteByDate : public HistoryRewrite,
                            public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(HistoryDeleteByDate, LeavesTheEntriesOutsideTheRangeInTheirSlots) {
  InstallWithPassword();
  WriteHistory(kYears);
  DeleteRange(GetParam().keys);
  // Seeing the menu line again shows that the dialogue consumed exactly the keys queued for it.
  Then([this] { EXPECT_TRUE(console.contains("Hit F1 for Menu  -  Hit <ESC> to Quit")); });
  Key(kEsc);
  Run();
  EXPECT_EQ(Tasks(), GetParam().tasksAfter);
  EXPECT_TRUE(NoWorkFiles());
  EXPECT_FALSE(fs::exists("DATA/V01.BAK"));
}

// Dates are compared as year-month-day numbers. For 1993 the range is 930101 to 931231, so 921231
// and 940101 fall just outside. Entry 11 is deleted from the end, so the file shrinks to ten
// slots; when entry 11 stays, all eleven slots do, with the free ones at 5 and 7 still in place.
INSTANTIATE_TEST_SUITE_P(
    Ranges, HistoryDeleteByDate,
    ::testing::Values(
        // Every 1993 entry goes, free ones included; other years and blank
        // dates stay; the file ends at the last entry kept.
        DeleteCase{
            "TheYear1993",
            {"01", "01", "93", "31", "12", "93"},
            {"-", "B 01-01-94", "C BLANK", "D 12-31-92", "-", "-", "-", "-", "-", "H 05-01-94"}},
        DeleteCase{"OneDay",
                   {"01", "01", "94", "01", "01", "94"},
                   {"A 03-15-93", "-", "C BLANK", "D 12-31-92", "-", "E 01-01-93", "-",
                    "F 02-01-93", "G 12-31-93", "H 05-01-94", "I 11-30-93"}},
        // A month typed as 5 rather than 05 makes the start key 93501, which
        // lies below every date of 1992 and 1993: December 1992 goes too.
        DeleteCase{"SingleDigitMonth",
                   {"01", "5", "93", "31", "12", "93"},
                   {"-", "B 01-01-94", "C BLANK", "-", "-", "-", "-", "-", "-", "H 05-01-94"}},
        DeleteCase{"NoEntryInTheRange",
                   {"01", "01", "80", "31", "12", "80"},
                   {"A 03-15-93", "B 01-01-94", "C BLANK", "D 12-31-92", "-", "E 01-01-93", "-",
                    "F 02-01-93", "G 12-31-93", "H 05-01-94", "I 11-30-93"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistoryRewrite, KeptEntriesCarryFieldsOneToEightAndTheFreedSlotsAreBlank) {
  InstallWithPassword();
  // GONE fills slot 1 so that KEPT must stay in slot 2 instead of moving up.
  WriteHistory({{'S', "GONE", "03-15-93"}, {'U', "KEPT", "01-01-94", "5", "6", "7", "8", "9"}});
  DeleteRange({"01", "01", "93", "31", "12", "93", "y", "SECRET"});
  Key(kEsc);
  Run();
  const auto entries = History();
  ASSERT_EQ(entries.size(), 2u);
  // A deleted entry is byte for byte a fresh free one; no old text is left behind the 'T'.
  EXPECT_EQ(entries[0].bytes(), HistoryScenario::EntryRecord({'T', ""}).bytes());
  // The last value, "9", is left out on purpose: the rewrite does not carry field nine over, and
  // the check below finds it blank.
  common::Record expected = EntryRecord({'U', "KEPT", "01-01-94", "5", "6", "7", "8"});
  EXPECT_EQ(entries[1].bytes(), expected.bytes());
  EXPECT_EQ(entries[1].get(kHistoryExtra), " ");
}

TEST_F(HistoryRewrite, AStaleWorkFileFromAnEarlierRunIsNeverTakenForData) {
  InstallWithPassword();
  WriteHistory(kYears);
  std::string stale;
  // Twenty entries are more than the ten that the result holds. If the work file were only written
  // over from its start, the surplus ones would turn up behind the real data.
  for (int i = 0; i < 20; ++i) stale += EntryRecord({'S', "STALE"}).bytes();
  WriteFile("DATA/V01.000", stale);
  // The password was set in capitals, so this also shows that case does not matter when it is
  // typed.
  DeleteRange({"01", "01", "93", "31", "12", "93", "y", "secret"});
  Key(kEsc);
  Run();
  for (const std::string& task : Tasks()) EXPECT_NE(task, "STALE");
  EXPECT_EQ(Tasks().size(), 10u);
  EXPECT_TRUE(NoWorkFiles());
}

struct RefusedCase {
  const char* name;
  RangeKeys keys;
  // Only a wrong password sounds the alarm; backing out at the question is silent.
  int alarmTones;
};
void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << c.name;
}

class HistoryDeleteRefused : public HistoryRewrite,
                             public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(HistoryDeleteRefused, ChangesNothing) {
  // Backups are on here, so a rewrite that got as far as its first copy would betray itself by a
  // .BAK file.
  InstallWithPassword("1");
  WriteHistory(kYears);
  const std::string before = ReadFile(HistoryPath());
  DeleteRange(GetParam().keys);
  Then([this] { EXPECT_TRUE(console.contains("Hit F1 for Menu  -  Hit <ESC> to Quit")); });
  Key(kEsc);
  Run();
  EXPECT_EQ(ReadFile(HistoryPath()), before);
  EXPECT_EQ(AlarmTones(), GetParam().alarmTones);
  EXPECT_FALSE(fs::exists("DATA/V01.BAK"));
  EXPECT_TRUE(NoWorkFiles());
}

// SECRE matches the first five letters of the password and must still fail, so a comparison that
// stops at the shorter text would not do. The last two cases end before any password is asked for,
// hence no tones.
INSTANTIATE_TEST_SUITE_P(
    Answers, HistoryDeleteRefused,
    ::testing::Values(
        RefusedCase{"WrongPassword", {"01", "01", "93", "31", "12", "93", "y", "GUESS"}, 10},
        RefusedCase{"PasswordCutShort", {"01", "01", "93", "31", "12", "93", "y", "SECRE"}, 10},
        RefusedCase{"NotConfirmed", {"01", "01", "93", "31", "12", "93", "n"}, 0},
        RefusedCase{"EscAtTheQuestion", {"01", "01", "93", "31", "12", "93", kEsc}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HistoryRewrite, DeleteShowsTheRangeItWillDelete) {
  InstallWithPassword();
  WriteHistory(kYears);
  Log(3);
  // Runs before any range text is typed, so it sees the prompts with their fields still empty.
  Then([this] {
    EXPECT_TRUE(console.contains("Delete History"));
    EXPECT_EQ(console.text(12, 12, 43), "Day    [dd] >                 Day    [dd] >");
    EXPECT_EQ(console.text(14, 12, 43), "Year 19[yy] >                 Year 19[yy] >");
  });
  for (const char* t : {"01", "02", "93", "28", "11", "93"}) {
    Type(t);
    Key(kEnter);
  }
  Then([this] {
    // The texts were typed as 01, 02, 93 and come back as 02-01-93: the question shows them in the
    // month-first order of the stored dates.
    EXPECT_EQ(console.text(16, 15, 51), "Hit [Y] to Delete Records from 02-01-93 TO 11-28-93");
  });
  // Declines, since this test is about the screens alone.
  Key("n");
  Key(kEsc);
  Run();
}

TEST_F(HistoryRewrite, BackupsOnCopyTheOldHistoryFirst) {
  InstallWithPassword("1");
  WriteHistory(kYears);
  const std::string before = ReadFile(HistoryPath());
  DeleteRange({"01", "01", "93", "31", "12", "93", "y", "SECRET"});
  Key(kEsc);
  Run();
  // The copy holds the bytes from before the delete, so it was made before the history was
  // replaced.
  EXPECT_EQ(ReadFile("DATA/V01.BAK"), before);
  // Guards the check above: had the delete done nothing, an equal backup would prove little.
  EXPECT_NE(ReadFile(HistoryPath()), before);
}

// The screens open a history by the number without trailing blanks; the
// rewrite replaces that same file, with its work and backup files named
// without the leading blank.
TEST_F(HistoryRewrite, ANumberWithALeadingBlankRewritesTheFileTheScreensShow) {
  InstallWithPassword("1");
  // The valve and its history are both set up under the number with the blank, and the paths below
  // keep or drop that blank on purpose.
  WriteValves({{" V7", "MAIN GATE VALVE"}});
  WriteHistory({{'S', "GONE", "03-15-93"}, {'S', "KEPT", "03-15-94"}}, " V7");
  const std::string before = ReadFile(HistoryPath(" V7"));
  DeleteRange({"01", "01", "93", "31", "12", "93"});
  Key(kEsc);
  Run();
  // GONE went from the file with the blank in its name, which is the one the screens open.
  EXPECT_EQ(Tasks(" V7"), (std::vector<std::string>{"-", "KEPT"}));
  // A rewrite that stored its result under the shortened name would leave this file and never
  // touch the real one.
  EXPECT_FALSE(fs::exists("DATA/V7.HST"));
  EXPECT_EQ(ReadFile("DATA/V7.BAK"), before);
  EXPECT_FALSE(fs::exists("DATA/V7.000"));
}

TEST_F(HistoryRewrite, ANumberThatWouldLeadOutOfTheDataDirectoryIsABadFileName) {
  InstallWithPassword();
  // Joined to the data directory, this number would lead up one level, to X.HST beside DATA. View
  // is used because merely opening a history creates its file.
  WriteValves({{"..\\X", "ESCAPING VALVE"}});
  Log(4);
  Then([this] { EXPECT_TRUE(console.contains("ERROR --->  64")); });
  Key("x");
  Key(kEsc);
  Run();
  // Both spellings are checked, as the file system may tell capitals from small letters.
  EXPECT_FALSE(fs::exists("X.HST"));
  EXPECT_FALSE(fs::exists("x.hst"));
}

TEST_F(HistoryRewrite, AFullDiskLeavesTheHistoryAndNoWorkFile) {
  InstallWithPassword();
  std::vector<Entry> entries;
  // Odd entries are deleted and even ones kept. Entry 1000 is kept, so the new file would need all
  // 1000 * 162 = 162000 bytes.
  for (int n = 1; n <= 1000; ++n) entries.push_back({'S', "TASK", n % 2 ? "03-15-93" : "03-15-94"});
  WriteHistory(entries);
  const std::string before = ReadFile(HistoryPath());
  {
    // At 162 bytes an entry, 20000 bytes are used up after 123 of them, in the middle of the
    // rewrite. The block ends the limit after Run(), before the results are checked.
    testing_support::FileSizeLimit full(20000);
    DeleteRange({"01", "01", "93", "31", "12", "93"});
    Then([this] { EXPECT_TRUE(console.contains("ERROR --->  61")); });
    Key("x");
    Key(kEsc);
    Run();
  }
  EXPECT_EQ(ReadFile(HistoryPath()), before);
  EXPECT_TRUE(NoWorkFiles());
  // Also looks for temporary files whose names begin with ".V01", which NoWorkFiles() does not
  // know about.
  for (const auto& e : fs::directory_iterator("DATA"))
    EXPECT_NE(e.path().filename().string().rfind(".V01", 0), 0u) << e.path();
}

// A command runner that keeps what HISSORT.DAT held when SORT ran.
class SortWatcher : public plat::RecordingCommandRunner {
 public:
  std::string sortLines;
  // The input file has to be read here: it is deleted before the program ends, so a test could not
  // look at it afterwards.
  plat::CommandResult run(const std::string& line) override {
    if (line.rfind("SORT", 0) == 0) sortLines = ReadFile("HISSORT.DAT");
    return RecordingCommandRunner::run(line);
  }
};

class HistorySort : public HistoryRewrite {
 public:
  // Done in the constructor, which runs before the test body, so a test that needs another runner
  // can put its own in place afterwards.
  HistorySort() { plat::setCommandRunner(&watcher); }
  SortWatcher watcher;
};

TEST_F(HistorySort, OrdersTheLiveEntriesByDateWithNoFreeSlotsBetween) {
  InstallWithPassword();
  WriteHistory({{'S', "DEC 92", "12-01-92"},
                {'T', "FREE", "01-01-90"},
                {'U', "MAR 93", "03-15-93"},
                {'F', "JAN 93", "01-02-93"},
                {'S', "JAN 00", "01-01-00"},
                {'S', "DEC 99", "12-31-99"}});
  Log(7);
  Key(kEsc);
  Run();
  // Years have two digits and are compared as text, so 000101 comes first and JAN 00 precedes
  // every entry of the nineties.
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"JAN 00", "DEC 92", "JAN 93", "MAR 93", "DEC 99"}));
  EXPECT_EQ(watcher.commands, (std::vector<std::string>{"SORT /+1 <HISSORT.DAT >HISSORT.001"}));
  // The lines are written in entry order and carry the original entry numbers. Number 2 is absent
  // because that slot is free; sorting the lines therefore yields the order in which to copy the
  // entries.
  EXPECT_EQ(watcher.sortLines, CrLf({"\"921201\",\"          \",1", "\"930315\",\"          \",3",
                                     "\"930102\",\"          \",4", "\"000101\",\"          \",5",
                                     "\"991231\",\"          \",6"}));
  EXPECT_TRUE(NoWorkFiles());
  // The entry is copied with its status: JAN 93, now third, is still 'F'.
  EXPECT_EQ(History().at(2).status(), 'F');
}

// Entries of one date: by field 6, then by entry number read as text, so
// entry 10 comes before entry 2.
TEST_F(HistorySort, EqualDatesGoByFieldSixThenByTheEntryNumberAsText) {
  InstallWithPassword();
  std::vector<Entry> entries;
  // Ten free slots first, so that the three live entries can be given the numbers 2, 5 and 10.
  for (int n = 1; n <= 10; ++n) entries.push_back({'T', ""});
  entries[1] = {'S', "SECOND", "03-15-93", "", "1250"};
  entries[9] = {'S', "TENTH", "03-15-93", "", "1250"};
  // "0900" is less than "1250", so entry 5 comes first whatever its number. The other two lines
  // are equal up to the number, where the '1' of 10 comes before the '2'.
  entries[4] = {'S', "FIFTH", "03-15-93", "", "0900"};
  WriteHistory(entries);
  Log(7);
  Key(kEsc);
  Run();
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"FIFTH", "TENTH", "SECOND"}));
  EXPECT_NE(watcher.sortLines.find("\"930315\",\"1250      \",10\r\n"), std::string::npos);
}

TEST_F(HistorySort, AHistoryWithoutLiveEntriesStaysAsItIs) {
  // Backups are on, yet none is made: with nothing to sort the program stops before it copies
  // anything. The first entry has a date, which shows that the status decides, not the date.
  InstallWithPassword("1");
  WriteHistory({{'T', "", "03-15-93"}, {'T', ""}});
  const std::string before = ReadFile(HistoryPath());
  Log(7);
  Then([this] { EXPECT_TRUE(console.contains("Hit F1 for Menu  -  Hit <ESC> to Quit")); });
  Key(kEsc);
  Run();
  EXPECT_EQ(ReadFile(HistoryPath()), before);
  EXPECT_TRUE(NoWorkFiles());
  EXPECT_FALSE(fs::exists("DATA/V01.BAK"));
}

TEST_F(HistorySort, BackupsOnKeepTheUnsortedFile) {
  InstallWithPassword("1");
  WriteHistory({{'S', "LATER", "03-15-93"}, {'S', "EARLIER", "01-15-93"}});
  const std::string before = ReadFile(HistoryPath());
  Log(7);
  Key(kEsc);
  Run();
  EXPECT_EQ(ReadFile("DATA/V01.BAK"), before);
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"EARLIER", "LATER"}));
}

// A SORT that fails leaves the history as it was.
class FailingSort : public plat::RecordingCommandRunner {
 public:
  // The command is noted but not run, so no HISSORT.001 appears.
  plat::CommandResult run(const std::string& line) override {
    commands.push_back(line);
    return {true, 1, "Insufficient disk space"};
  }
};

// A SORT that reports success without writing its output.
class SilentSort : public plat::RecordingCommandRunner {
 public:
  // With success reported, the missing output file is the only sign that something went wrong.
  plat::CommandResult run(const std::string& line) override {
    commands.push_back(line);
    return {true, 0, ""};
  }
};

TEST_F(HistorySort, SortedLinesLeftByAnEarlierRunAreNotReadAsThisOnes) {
  InstallWithPassword();
  WriteHistory({{'S', "LATER", "03-15-93"}, {'S', "EARLIER", "01-15-93"}});
  const std::string before = ReadFile(HistoryPath());
  // These are valid lines for just this history and would put EARLIER first. If they were read,
  // the sort would seem to succeed, so the error and the unchanged file show that they were not.
  WriteFile("HISSORT.001", CrLf({"\"930115\",\"          \",2", "\"930315\",\"          \",1"}));
  SilentSort silent;
  // Takes the place of the watcher. The runner is a local object, so it has to stay in scope until
  // Run() has returned.
  plat::setCommandRunner(&silent);
  Log(7);
  Then([this] { EXPECT_TRUE(console.contains("ERROR --->  53")); });
  Key("x");
  Key(kEsc);
  Run();
  EXPECT_EQ(ReadFile(HistoryPath()), before);
}

TEST_F(HistorySort, AFailedSortLeavesTheHistoryAndReportsTheError) {
  InstallWithPassword();
  WriteHistory({{'S', "LATER", "03-15-93"}, {'S', "EARLIER", "01-15-93"}});
  const std::string before = ReadFile(HistoryPath());
  FailingSort failing;
  plat::setCommandRunner(&failing);
  Log(7);
  Then([this] { EXPECT_TRUE(console.contains("ERROR --->  57")); });
  Key("x");
  Key(kEsc);
  Run();
  EXPECT_EQ(ReadFile(HistoryPath()), before);
  // The failure comes before the new history is built, or else the started file is removed.
  EXPECT_FALSE(fs::exists("DATA/V01.000"));
}

struct DeleteKeyCase {
  const char* date;
  double key;
};
void PrintTo(const DeleteKeyCase& c, std::ostream* os) {
  *os << "\"" << c.date << "\"";
}
class DeleteDateKeys : public ::testing::TestWithParam<DeleteKeyCase> {};
// The date is padded to its stored width of 10 and read by position. "03-15-93" gives 93, 03, 15
// and so 930315; "01-01-00" gives 000101, which as a number is 101. In "3-5-93" the year's columns
// are blank, and the text left starts with "3-", so the key is 3.
TEST_P(DeleteDateKeys, ReadYearMonthDayWithBlanksLeftOut) {
  EXPECT_EQ(common::DeleteDateKey(common::Fit(GetParam().date, 10)), GetParam().key);
}
INSTANTIATE_TEST_SUITE_P(Dates, DeleteDateKeys,
                         ::testing::Values(DeleteKeyCase{"03-15-93", 930315},
                                           DeleteKeyCase{"01-01-00", 101},
                                           DeleteKeyCase{"03-15-1993", 19930315},
                                           DeleteKeyCase{"", 0}, DeleteKeyCase{"3-5-93", 3}));

struct SortKeyCase {
  const char* date;
  const char* key;
};
void PrintTo(const SortKeyCase& c, std::ostream* os) {
  *os << "\"" << c.date << "\"";
}
class SortDateKeys : public ::testing::TestWithParam<SortKeyCase> {};
// The key stays text, so leading zeros count: 000101 is kept whole. Of a four-digit year the last
// two digits are used. A blank date gives four blanks, not six, as the year's part is then empty.
TEST_P(SortDateKeys, PutTheYearFirst) {
  EXPECT_EQ(common::SortDateKey(common::Fit(GetParam().date, 10)), GetParam().key);
}
INSTANTIATE_TEST_SUITE_P(Dates, SortDateKeys,
                         ::testing::Values(SortKeyCase{"03-15-93", "930315"},
                                           SortKeyCase{"01-01-00", "000101"},
                                           SortKeyCase{"12-31-1999", "991231"},
                                           SortKeyCase{"", "    "}));

// Field 6 may itself hold a comma, as "12,50" does, so the number is looked for from the end of
// the line. Entries count from 1, which leaves 0 free to mean that the line names none.
TEST(HistorySortLines, TakeTheEntryAfterTheLastComma) {
  EXPECT_EQ(common::HistorySortLineEntry("\"930315\",\"12,50     \",12"), 12);
  EXPECT_EQ(common::HistorySortLineEntry("\"930315\",\"1250      \","), 0);
  EXPECT_EQ(common::HistorySortLineEntry("no comma"), 0);
}

}  // namespace
}  // namespace valve_test
