// The login with security on: names, passwords read key by key, three
// attempts, the attempt line, and the mail search after a right password.
#include "tests/main/rux_scenario.h"

namespace rux_test {
namespace {

// Tests queue keys and Then actions first, and the single Run call then plays them through the
// whole program, so checks inside an action see the screen or a file at that point of the script,
// and checks after Run see what the exit left. The console script, the fake clock and the USER
// files are shared by the steps, so keys must be queued in the order the screens ask for them.
class LoginTest : public RuxScenario {
 protected:
  // The level code is the character code of the digit, written in decimal: "52" is '4', "50" is
  // '2', "49" is '1'. The blank second record makes the search for PAT and clerk pass over a free
  // one.
  void SetUp() override {
    Installation inst;
    inst.security = "Y";
    Install(inst);
    WriteUsers({{"Jones", "secret", "52"}, {"", "", ""}, {"PAT", "", "49"}, {"clerk", "AB", "50"}});
  }
  // The title key and a typed user name.
  void LogIn(const std::string& name) {
    // One key leaves the title screen before the name is read. Password keys are left to the
    // caller, since some users are asked for none.
    Key("x");
    Keys(name);
    Key(kEnter);
  }
  bool LogContains(const std::string& text) {
    for (const std::string& l : UserLog())
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(LoginTest, RightPasswordGivesTheStoredLevel) {
  LogIn("jones");
  Keys("secret");  // no Enter: exactly six keys are read
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  std::vector<std::string> log = UserLog();
  ASSERT_EQ(log.size(), 3u);
  // The name is logged in capitals although "jones" was typed and "Jones" is stored.
  EXPECT_EQ(log[1], "JONES Entered System At 08:00:00 On 01-05-1995 Level = 4");
  EXPECT_EQ(log[2].find("JONES Exited System At "), 0u);
  // Deleted at exit with security on.
  EXPECT_FALSE(plat::FileExists("USER.TMP"));
}

TEST_F(LoginTest, SessionFileHoldsLevelAndNameWhileRunning) {
  // The blanks around the name and its mixed case must not matter: the session file is expected to
  // hold plain CLERK.
  LogIn("  Clerk ");
  Keys("ab");
  std::string session;
  // The file has to be read in mid-session, because with security on the exit deletes it.
  Then([&] { session = ReadFile("USER.TMP"); });
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(session, CrLf({"2", "CLERK"}));
}

TEST_F(LoginTest, StoredLowerCasePasswordAcceptsUpperCaseKeys) {
  LogIn("JONES");
  // Case is ignored in both directions: here capitals meet a stored "secret", while the clerk
  // tests type "ab" against a stored "AB".
  Keys("SECRET");
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(LogContains("JONES Entered System At"));
}

TEST_F(LoginTest, EmptyPasswordIsAcceptedWithoutAKey) {
  LogIn("pat");
  Key(kEsc);  // would be taken as a password key if one were read
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(LogContains("PAT Entered System At 08:00:00 On 01-05-1995 Level = 1"));
}

TEST_F(LoginTest, PasswordKeysShowStarsAndAWrongOneTheWarning) {
  LogIn("clerk");
  std::string afterOneKey, afterWrong;
  Key("Z");
  // The stored password has two characters, so one Z leaves the attempt open with one star in the
  // field, and the second Z completes a wrong attempt without Enter.
  Then([&] { afterOneKey = console.text(6, 37, 3); });
  Key("Z");
  Then([&] { afterWrong = console.rowText(11); });
  Keys("AB");
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(afterOneKey, "*--");
  EXPECT_NE(afterWrong.find("INCORRECT PASSWORD - PLEASE TRY AGAIN"), std::string::npos);
  EXPECT_TRUE(LogContains("CLERK Entered System At"));
}

// Texts of the entrance window, where and in what attribute they stand,
// while the password is asked and after a wrong one.
TEST_F(LoginTest, EntranceWindowTextsAndAttributes) {
  struct Shown {
    std::string text;
    int row, col, attr;
  };
  // "PASSWORD : " takes 11 columns from 26, so the dashes begin at 26 + 11 = 37, the column where
  // the second list looks for them after the stars are cleared.
  const std::vector<Shown> asking = {
      {"Security Entrance Menu", 2, 29, 31},
      {"USER NAME: ", 4, 26, 30},
      {"clerk          ", 4, 37, 30},  // as typed
      {"PASSWORD : ---------------", 6, 26, 30},
      {">>>", 6, 23, 159},
  };
  const std::vector<Shown> wrong = {
      {"INCORRECT PASSWORD - PLEASE TRY AGAIN", 11, 21, 207},
      {"---------------", 6, 37, 31},
  };
  auto check = [this](const std::vector<Shown>& texts) {
    for (const Shown& t : texts) {
      SCOPED_TRACE(t.text);
      EXPECT_EQ(console.text(t.row, t.col, static_cast<int>(t.text.size())), t.text);
      // The attribute is compared at the first cell of a text only.
      EXPECT_EQ(console.attr(t.row, t.col), t.attr);
    }
  };
  LogIn("clerk");
  Then([&] { check(asking); });
  Keys("zz");
  Then([&] { check(wrong); });
  Keys("ab");
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
}

TEST_F(LoginTest, ThirdWrongPasswordLogsTheAttemptAndEnds) {
  LogIn("jones");
  // Twelve keys make two attempts of six, the length of "secret".
  Keys("guess1guess2");
  // 150 seconds move the clock from 08:00:00 to 08:02:30 before the last attempt, and the usage is
  // counted in whole minutes, so it reads 2.
  Then([&] { clock.advance(150); });
  Keys("guess3");
  EXPECT_EQ(Run(), 0);
  std::vector<std::string> log = UserLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "JONES 08:02:30 On 01-05-1995 Atempted Access Using ");
  // Never admitted: the usage counts from the program's start.
  EXPECT_EQ(log[1], "JONES Exited System At 08:02:30 On 01-05-1995  Total Usage =  2");
  EXPECT_TRUE(Played("play o3 L8 E D+ E D+ E o2 B o3 D C L2 o2 A"));
  EXPECT_FALSE(plat::FileExists("USER.TMP"));
  EXPECT_TRUE(console.contains("Brambleknot Software Systems"));
  // The typed passwords appear in no log.
  EXPECT_EQ(ReadFile("USER.LOG").find("guess"), std::string::npos);
}

TEST_F(LoginTest, RefusedUserIsNotOfferedTheBackupOfTheAccount) {
  // The last backup lies 218 days before the fake clock's day, against an interval of 7.
  WriteBackup("06-01-1994", "7");  // long overdue for a level-4 user
  LogIn("jones");
  // Three wrong attempts of six keys. No ESC follows, since the third one ends the program.
  Keys("aaaaaabbbbbbcccccc");
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(commands.commands.empty());
  EXPECT_FALSE(console.contains("BACKUP Not Completed"));
}

TEST_F(LoginTest, SecondAttemptCanStillSucceed) {
  LogIn("jones");
  Keys("wrong!");
  Keys("wrong?");
  Keys("secret");
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  // The two failures leave no trace in the log when the third attempt succeeds.
  EXPECT_FALSE(LogContains("Atempted"));
  EXPECT_TRUE(LogContains("JONES Entered System At"));
}

TEST_F(LoginTest, UnknownOrEmptyNameIsAdmittedAtLevelZero) {
  struct Case {
    std::string typed, name;
  };
  // The empty name must not be matched with the blank record in USER.DAT.
  for (const Case& c : {Case{"nobody", "NOBODY"}, Case{"", ""}}) {
    SCOPED_TRACE(c.typed);
    // Both passes run in one directory, so without this the second would find the first one's line
    // at index 1.
    plat::RemoveFileIfExists("USER.LOG");
    LogIn(c.typed);
    std::string session;
    Then([&] { session = ReadFile("USER.TMP"); });
    Key(kEsc);  // straight to the main screen: no password is asked
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(session, CrLf({"0", c.name}));
    EXPECT_EQ(UserLog()[1], c.name + " Entered System At 08:00:00 On 01-05-1995 Level = 0");
  }
}

TEST_F(LoginTest, MissingUserFileIsCreatedAndEveryoneIsUnknown) {
  // SetUp has written jones with a password, so level 0 without a password key shows that the
  // lookup found nothing.
  plat::RemoveFileIfExists("USER.DAT");
  LogIn("jones");
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(plat::FileExists("USER.DAT"));
  EXPECT_TRUE(LogContains("JONES Entered System At 08:00:00 On 01-05-1995 Level = 0"));
}

TEST_F(LoginTest, BlankLevelCodeGivesLevelZero) {
  WriteUsers({{"TEMP", "", ""}});
  LogIn("temp");
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(LogContains("TEMP Entered System At 08:00:00 On 01-05-1995 Level = 0"));
}

// Six-line messages; line 1 is shown, line 2 names the recipient.
std::vector<std::string> Message(const std::string& subject, const std::string& to) {
  // The filler lines keep the message at six lines, so the next one in the mailbox starts in its
  // place.
  return {subject, to, "from", "date", "text 1", "text 2"};
}
// The tail follows the whole messages and lets a test end the mailbox with an incomplete one.
std::string Mailbox(const std::vector<std::vector<std::string>>& messages,
                    const std::vector<std::string>& tail = {}) {
  std::vector<std::string> lines;
  for (const auto& m : messages) lines.insert(lines.end(), m.begin(), m.end());
  lines.insert(lines.end(), tail.begin(), tail.end());
  return CrLf(lines);
}

TEST_F(LoginTest, MailSearchShowsEveryMessageForTheUser) {
  // The third message is addressed in small letters and must still be found, past one for somebody
  // else.
  WriteFile("USER.1", Mailbox({Message("Parts for P-101 arrived", "JONES"),
                               Message("Not yours", "PAT"), Message("Safety meeting", "jones")}));
  // USER.2 is missing.
  WriteFile("USER.3",
            Mailbox({Message("Boiler inspection", "JONES")}, {"Cut short", "JONES", "from"}));
  WriteFile("USER.4", Mailbox({Message("Also not yours", "CLERK")}));
  LogIn("jones");
  Keys("secret");
  std::vector<std::string> shown;
  auto note = [&] {
    shown.push_back(common::TrimRight(console.rowText(6)));
    EXPECT_TRUE(console.contains("Hit <ENTER> to continue with Mail Search"));
    EXPECT_EQ(console.text(8, 20, 3), "Hit");
  };
  // Each message found waits for its own Enter, so the screen is noted before the key that clears
  // it.
  for (int i = 0; i < 3; ++i) {
    Then(note);
    Key(kEnter);
  }
  Key(kEsc);  // the main screen; a fourth message would have taken it
  EXPECT_EQ(Run(), 0);
  // The number at the end is that of the mailbox file, so the gap at USER.2 gives 1, 1, 3. The
  // three-line tail of USER.3 is left out though it names JONES.
  EXPECT_EQ(shown, (std::vector<std::string>{"Read Parts for P-101 arrived in Mail Room-->  1",
                                             "Read Safety meeting in Mail Room-->  1",
                                             "Read Boiler inspection in Mail Room-->  3"}));
}

TEST_F(LoginTest, NoMailSearchForAnUnknownUser) {
  // The message does name this user, so its absence comes from the user being unknown and not from
  // an empty mailbox.
  WriteFile("USER.1", Mailbox({Message("For nobody", "NOBODY")}));
  LogIn("nobody");
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(console.contains("For nobody"));
}

}  // namespace
}  // namespace rux_test
