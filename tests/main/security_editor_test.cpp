// The security clearances editor on USER.DAT.
#include "tests/main/rux_scenario.h"

namespace rux_test {
namespace {

// A USER.DAT record as stored: 15 + 15 + 2 bytes.
std::string UserBytes(const std::string& name, const std::string& password,
                      const std::string& levelCode) {
  // The three widths add up to 32 bytes. The level is stored as the decimal code of its digit, so
  // level 4 is "52" and level 0 is "48".
  return common::Fit(name, 15) + common::Fit(password, 15) + common::Fit(levelCode, 2);
}

// A test queues single command letters, which need no Enter, and answers that end with one, then
// RunEditor plays them until ESC and USER.DAT is compared byte for byte. Anything shown in between
// has to be caught by an action in the script. SetUp writes no users, so a test that does not call
// WriteUsers starts without records.
class SecurityEditorTest : public RuxScenario {
 protected:
  void SetUp() override { Install(); }
  // The editor is called directly, so the menu's level gate plays no part here.
  void RunEditor() {
    rux::RuxState s = Session(4);
    rux::SecurityEditor(s);
  }
  // The user line of the form: name, password and level columns.
  struct Shown {
    std::string name, password, level;
  };
  // The action keeps a reference and fills it only when the editor reaches this place in the
  // script, so the target must still exist during RunEditor and is read after it.
  void Capture(Shown& into) {
    Then([this, &into] {
      // The columns follow from the form line at column 8: "Name : " is 7 wide, giving 15. Fifteen
      // dashes, two blanks and "Password : " lead to 43, and the next field, a blank and "Security
      // : " to 70.
      into = {console.text(18, 15, 15), console.text(18, 43, 15), console.text(18, 70, 1)};
    });
  }
};

TEST_F(SecurityEditorTest, AddStoresNamePasswordAndLevelCode) {
  Key("a");
  Keys("Jones\r");
  Keys("secret\r");
  Keys("4\r");
  Shown shown;
  Capture(shown);
  Key(kEsc);
  RunEditor();
  // The name and password are stored as typed, without capitals.
  EXPECT_EQ(UserRecords(), std::vector<std::string>{UserBytes("Jones", "secret", "52")});
  EXPECT_EQ(shown.name, "Jones----------");
  // Six letters are shown as eight stars, so the form does not give away the length.
  EXPECT_EQ(shown.password, "********-------");
  EXPECT_EQ(shown.level, "4");
  EXPECT_EQ(UserLog(), std::vector<std::string>{"  Jump To Security Menu At 08:00:00"});
}

// Fixed texts of the editor, where and in what attribute they stand.
TEST_F(SecurityEditorTest, FormTextsAndAttributes) {
  struct Shown {
    std::string text;
    int row, col, attr;
  };
  // The command letters have an attribute of their own inside the line: "[" stands at column 4, so
  // A is at 5, and D at 15 after "] Add...[".
  const Shown texts[] = {
      {"RUX Security Menu", 3, 32, 30},
      {"0 = Allows only viewing of databases.", 8, 11, 31},
      {"4 = Allows all actions.", 12, 11, 31},
      {"Name : ---------------  Password : --------------- Security : ", 18, 8, 30},
      {"[A] Add...[D] Delete...", 22, 4, 30},
      {"A", 22, 5, 31},
      {"D", 22, 15, 31},
      {"E", 22, 28, 31},
      {"B", 22, 39, 31},
      {"N", 22, 54, 31},
      {"ESC", 22, 69, 31},
      {"] Quit", 22, 72, 30},
  };
  Then([&] {
    for (const Shown& t : texts) {
      SCOPED_TRACE(t.text);
      EXPECT_EQ(console.text(t.row, t.col, static_cast<int>(t.text.size())), t.text);
      EXPECT_EQ(console.attr(t.row, t.col), t.attr);
    }
  });
  Key(kEsc);
  RunEditor();
}

TEST_F(SecurityEditorTest, PasswordIsMaskedWhileTyped) {
  Key("a");
  Keys("Jones\r");
  // The password is typed in two parts so that the action falls between them. At that moment there
  // is one star for each key, and the fixed eight appear only on the finished form.
  Keys("se");
  std::string typing;
  Then([&] { typing = console.text(18, 43, 2); });
  Keys("cret\r4\r");
  Key(kEsc);
  RunEditor();
  EXPECT_EQ(typing, "**");
  EXPECT_FALSE(console.contains("secret"));
}

TEST_F(SecurityEditorTest, AddReusesTheFirstBlankRecord) {
  WriteUsers({{"ANN", "a", "51"}, {"", "", ""}, {"BOB", "b", "50"}});
  Keys("A");
  // The new user takes record 2, so the file keeps its three records and BOB stays in place.
  Keys("Cy\rc\r2\r");
  Key(kEsc);
  RunEditor();
  std::vector<std::string> recs = UserRecords();
  ASSERT_EQ(recs.size(), 3u);
  EXPECT_EQ(recs[1], UserBytes("Cy", "c", "50"));
  EXPECT_EQ(recs[2], UserBytes("BOB", "b", "50"));
}

TEST_F(SecurityEditorTest, DeleteBlanksTheRecordInPlace) {
  WriteUsers({{"ANN", "a", "51"}, {"BOB", "b", "50"}});
  // The editor opens on record 1, so one step forward makes BOB the record to delete.
  Keys("n");
  Keys("d");
  Shown shown;
  Capture(shown);
  Key(kEsc);
  RunEditor();
  // Deleting leaves 32 blanks and does not shorten the file, which keeps the other record numbers
  // valid and gives a later add a free place.
  EXPECT_EQ(UserRecords(),
            (std::vector<std::string>{UserBytes("ANN", "a", "51"), std::string(32, ' ')}));
  EXPECT_EQ(shown.name, "---------------");
  EXPECT_EQ(shown.password, "---------------");
}

TEST_F(SecurityEditorTest, EmptyAnswersKeepTheFields) {
  WriteUsers({{"ANN", "a", "51"}});
  Keys("E");
  // One Enter each for name, password and level.
  Keys("\r\r\r");
  Keys("e");
  // Only the password is answered, so the name and level code 51 must come through unchanged.
  Keys("\rnew\r\r");
  Key(kEsc);
  RunEditor();
  EXPECT_EQ(UserRecords(), std::vector<std::string>{UserBytes("ANN", "new", "51")});
}

TEST_F(SecurityEditorTest, BackAndNextStopAtTheEnds) {
  WriteUsers({{"ANN", "a", "51"}, {"BOB", "", "48"}});
  // The size is fixed in advance because the queued actions hold references to the elements, which
  // a growing vector would move.
  std::vector<Shown> seen(5);
  Keys("b");  // stays on record 1
  Capture(seen[0]);
  Keys("n");
  Capture(seen[1]);
  Keys("n");  // record 3 lies past the end: shown blank
  Capture(seen[2]);
  // If this key moved on to record 4, the next B would show the blank record 3 and not BOB.
  Keys("N");  // the end was reached: no further
  Keys("B");
  Capture(seen[3]);
  Keys("B");
  Capture(seen[4]);
  Key(kEsc);
  RunEditor();
  EXPECT_EQ(seen[0].name, "ANN------------");
  EXPECT_EQ(seen[1].name, "BOB------------");
  EXPECT_EQ(seen[1].password, "---------------");  // no password: the dashes stay
  // "48" is the code of '0'.
  EXPECT_EQ(seen[1].level, "0");
  EXPECT_EQ(seen[2].name, "---------------");
  EXPECT_EQ(seen[3].name, "BOB------------");
  EXPECT_EQ(seen[4].name, "ANN------------");
}

TEST_F(SecurityEditorTest, EditPastTheEndWritesBlanksNotZeroBytes) {
  WriteUsers({{"ANN", "a", "51"}});
  Keys("nE");  // record 2 lies past the end
  // The empty password and level keep what the new record had, which must be blanks for the
  // comparison below to hold.
  Keys("Bob\r\r\r");
  Key(kEsc);
  RunEditor();
  std::vector<std::string> recs = UserRecords();
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[1], UserBytes("Bob", "", ""));
}

TEST_F(SecurityEditorTest, UnknownKeysOnlyRedraw) {
  WriteUsers({{"ANN", "a", "51"}});
  // None of these may change the record or leave the editor, so ESC is still needed to end the
  // run.
  Keys("xz9");
  Key(plat::Extended(plat::kF3));
  Key(kEsc);
  RunEditor();
  EXPECT_EQ(UserRecords(), std::vector<std::string>{UserBytes("ANN", "a", "51")});
  EXPECT_EQ(Clicks(), 1);  // ESC only
}

TEST_F(SecurityEditorTest, MissingFileIsCreated) {
  plat::RemoveFileIfExists("USER.DAT");
  Key(kEsc);
  RunEditor();
  EXPECT_TRUE(plat::FileExists("USER.DAT"));
  // The file is created empty; no blank record is put in it.
  EXPECT_TRUE(UserRecords().empty());
}

// A name as long as a line of the screen is cut to its field while it is
// typed, so the redrawn form has nothing left over beside it.
TEST_F(SecurityEditorTest, ALongNameStopsAtItsField) {
  Key("a");
  // The 42 letters past the field are dropped, and the Enter after them still ends the name, so
  // the next keys reach the password.
  Keys(std::string(57, 'W') + "\r");
  Keys("pw\r3\r");
  Then([&] {
    // Up to the window's right border.
    EXPECT_EQ(console.text(18, 8, 65),
              "Name : " + std::string(15, 'W') + "  Password : ********------- Security : 3 \xBA");
  });
  Key(kEsc);
  RunEditor();
  EXPECT_EQ(UserRecords(), std::vector<std::string>{UserBytes(std::string(15, 'W'), "pw", "51")});
}

// The name becomes part of the test's name, so it must consist of letters and digits without
// blanks.
struct LevelCase {
  const char* name;
  std::string typed;
  std::string stored;  // level code after the edit; ANN's "51" when refused
  std::string shown;
  bool refused;
};
// Failure messages then show the case's name in place of the raw bytes of the struct.
void PrintTo(const LevelCase& c, std::ostream* os) {
  *os << c.name;
}

// Deriving from the editor's fixture gives these cases the same installation, RunEditor and record
// helpers.
class SecurityLevelTyped : public SecurityEditorTest,
                           public ::testing::WithParamInterface<LevelCase> {};

TEST_P(SecurityLevelTyped, OnlyLevelsZeroToFourAreTaken) {
  const LevelCase& c = GetParam();
  WriteUsers({{"ANN", "a", "51"}});
  Keys("e");
  // Two empty answers keep the name and password, so the level is the one field under test.
  Keys("\r\r" + c.typed + "\r");
  Then([&] {
    EXPECT_EQ(console.text(18, 70, 1), c.shown);
    EXPECT_EQ(console.contains("Security Level Must Be 0 To 4"), c.refused);
  });
  Key("x");  // any key redraws: the message is said once
  Then([&] { EXPECT_FALSE(console.contains("Security Level Must Be 0 To 4")); });
  Key(kEsc);
  RunEditor();
  // A refused level must leave the stored code as it was, not blank it.
  EXPECT_EQ(UserRecords(), std::vector<std::string>{UserBytes("ANN", "a", c.stored)});
}

// Accepted digits are stored as 48 plus the digit: 0 gives 48, 2 gives 50, 4 gives 52. The single
// blank is an answer and is refused, unlike a bare Enter, which keeps the field.
INSTANTIATE_TEST_SUITE_P(Levels, SecurityLevelTyped,
                         ::testing::Values(LevelCase{"Zero", "0", "48", "0", false},
                                           LevelCase{"Four", "4", "52", "4", false},
                                           LevelCase{"Letter", "z", "51", "3", true},
                                           LevelCase{"Five", "5", "51", "3", true},
                                           LevelCase{"Blank", " ", "51", "3", true},
                                           // One character is taken: "2" of "2x".
                                           LevelCase{"DigitThenMore", "2x", "50", "2", false}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                           return std::string(info.param.name);
                         });

// A user added in the editor logs in with the level typed.
TEST_F(SecurityEditorTest, LevelTypedInTheEditorIsTheLevelAtLogin) {
  Keys("a");
  Keys("smith\rpw\r3\r");
  Key(kEsc);
  RunEditor();

  Installation inst;
  inst.security = "Y";
  // This rewrites the configuration with security on and leaves USER.DAT as the editor wrote it,
  // so the login reads the editor's own record.
  Install(inst);
  Key("x");
  // Name and password are typed in capitals against small letters in the file, and the login must
  // accept both.
  Keys("SMITH\r");
  // Two keys complete the password, so no Enter follows.
  Keys("PW");
  std::string session;
  Then([&] { session = ReadFile("USER.TMP"); });
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  // The editor stored level 3 as "51", and the login turns it back into 3.
  EXPECT_EQ(session, CrLf({"3", "SMITH"}));
}

}  // namespace
}  // namespace rux_test
