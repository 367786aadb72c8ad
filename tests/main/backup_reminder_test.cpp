// The backup reminder at exit: day numbers that ignore the year, the
// interval, the level gate and the answer.
#include "tests/main/rux_scenario.h"

namespace rux_test {
namespace {

TEST(BackupDayNumber, MonthTimesThirtyPlusDayWithoutTheYear) {
  struct Case {
    const char* date;
    int day;
  };
  for (const Case& c : {Case{"01-05-1995", 5}, Case{"12-31-1994", 361}, Case{"03-01-1995", 61},
                        Case{"02-28-1995", 58}, Case{"12-31-2026", 361}}) {
    SCOPED_TRACE(c.date);
    EXPECT_EQ(rux::BackupDayNumber(c.date), c.day);
  }
}

class BackupReminderTest : public RuxScenario {
 protected:
  void SetUp() override { Install(); }
  bool Shown() const { return console.contains("BACKUP Not Completed Since---> "); }
};

TEST_F(BackupReminderTest, AgeAgainstIntervalAndLevel) {
  struct Case {
    const char* last;
    int year, month, day;  // today
    const char* interval;
    int level;
    bool shown;
  };
  const Case cases[] = {
      {"12-31-1994", 1995, 1, 5, "7", 3, true},    // |5 - 361| = 356 days
      {"12-31-1994", 1995, 1, 5, "7", 2, false},   // level 2 never sees it
      {"03-01-1995", 1995, 2, 28, "3", 4, false},  // age 3 is not above 3
      {"03-01-1995", 1995, 2, 28, "2", 4, true},   // age 3 is above 2
      {"01-04-1995", 1995, 1, 5, "7", 4, false},
      {"01-05-1994", 1995, 1, 5, "7", 4, false},    // a year old, same day number
      {"01-01-1995", 1995, 1, 5, "junk", 4, true},  // no interval: any age above 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.last) + " interval " + c.interval + " level " +
                 std::to_string(c.level));
    WriteBackup(c.last, c.interval);
    clock.set(c.year, c.month, c.day, 8 * 3600.0);
    console.cells = {};
    commands.commands.clear();
    if (c.shown) Key("y");
    rux::RuxState s = Session(c.level);
    rux::BackupReminder(s);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_TRUE(console.script.empty());  // a key was read only for the question
    EXPECT_EQ(commands.commands,
              c.shown ? std::vector<std::string>{"BACK"} : std::vector<std::string>{});
  }
}

// The question stands inside the frame with a blank column before the
// right border, whatever the length of the date line.
TEST_F(BackupReminderTest, QuestionShowsTheLastBackupDateInsideTheFrame) {
  struct Case {
    std::string lastBackup, shown;
  };
  const std::string longLine = "12-31-1994 after the move to the new server room";
  for (const Case& c : {Case{"12-31-1994", "12-31-1994"}, Case{"1-2-95", "1-2-95"},
                        Case{longLine, longLine.substr(0, 18)}}) {
    SCOPED_TRACE(c.lastBackup);
    WriteBackup(c.lastBackup, "7");
    Key("n");
    rux::RuxState s = Session(3);
    rux::BackupReminder(s);
    const std::string question =
        "BACKUP Not Completed Since---> " + c.shown + "  Backup Now? [Y/n]";
    const int end = 9 + int(question.size());  // first column after the text
    EXPECT_EQ(console.text(9, 9, int(question.size()) + 1), question + " ");
    EXPECT_EQ(console.ch(9, end + 1), 0xBA);  // the right border
    EXPECT_EQ(console.ch(7, end + 1), 0xBB);
    EXPECT_LE(end + 3, 80);  // the shadow still on the screen
    EXPECT_TRUE(console.contains("Brambleknot Software Systems"));
  }
}

TEST_F(BackupReminderTest, OnlyNoDeclinesTheBackup) {
  struct Case {
    plat::KeyString key;
    bool backup;
  };
  for (const Case& c : {Case{"n", false}, Case{"N", false}, Case{"y", true}, Case{"\r", true},
                        Case{kEsc, true}, Case{"x", true}}) {
    SCOPED_TRACE(c.key);
    WriteBackup("12-31-1994", "7");
    commands.commands.clear();
    Key(c.key);
    rux::RuxState s = Session(4);
    rux::BackupReminder(s);
    EXPECT_EQ(commands.commands.size(), c.backup ? 1u : 0u);
  }
}

TEST_F(BackupReminderTest, BrokenFileIsARunTimeError) {
  struct Case {
    std::string content;  // empty: no file
    int error;
  };
  for (const Case& c : {Case{"", 53}, Case{CrLf({"01-04-1995", "7", "A:\\"}), 62}}) {
    plat::RemoveFileIfExists("BACKUP.CFG");
    if (!c.content.empty()) WriteFile("BACKUP.CFG", c.content);
    rux::RuxState s = Session(4);
    try {
      rux::BackupReminder(s);
      ADD_FAILURE() << "no error";
    } catch (const plat::RuntimeError& e) {
      EXPECT_EQ(e.number, c.error);
    }
  }
}

TEST_F(BackupReminderTest, ExitOffersTheBackupAndStillEndsNormally) {
  WriteBackup("12-31-1994", "7");
  Key("x");
  Key(kEsc);
  Key("y");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(commands.commands, std::vector<std::string>{"BACK"});
  EXPECT_EQ(UserLog().back().find(" Exited System At "), 0u);
}

}  // namespace
}  // namespace rux_test
