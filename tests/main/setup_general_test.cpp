// The general setup screen: facility texts, the options, the password
// that is never shown, the working Backups value and the save question.
#include "tests/main/setup_fixture.h"

namespace setup_test {
namespace {

class GeneralScreen : public SetupScenario {
 protected:
  // Plant "Test Plant", no password, Backups "0", Users Log "Y",
  // Security "N".
  void SetUp() override { Install(); }
  void Run(int level = 4) {
    state = Session(level);
    rux::GeneralSetup(state);
  }
  void AnswerSaveQuestion(const std::string& key) {
    Key(kEsc);
    Key(key);
  }
  rux::RuxState state;
};

TEST_F(GeneralScreen, ShowsTheItemsAndNeverThePassword) {
  SetEntries({{24, "HIDDEN"}, {25, "1"}});
  Then([&] {
    EXPECT_EQ(console.text(3, 23, 34), "Program General Configuration Menu");
    EXPECT_EQ(console.text(9, 7, 31), "[1] Plant Name.... : Test Plant");
    EXPECT_EQ(console.text(12, 7, 23), "[4] State......... : OH");
    EXPECT_EQ(console.text(16, 7, 29), "[8] System Password: ********");
    EXPECT_EQ(console.text(17, 7, 25), "[9] Backups (y/N). : YES ");
    EXPECT_EQ(console.text(18, 7, 22), "[A] Users Log (y/N): Y");
    EXPECT_EQ(console.text(19, 7, 22), "[B] Security (y/N) : N");
    EXPECT_EQ(console.attr(18, 8), 30);
    EXPECT_EQ(console.attr(18, 9), 31);
    EXPECT_EQ(console.text(24, 8, 68),
              "Enter [#] Number To Change.....[S] To Save Changes.....[ESC] To Quit");
    EXPECT_FALSE(console.contains("HIDDEN"));
  });
  Key(kEsc);
  Run();
  EXPECT_EQ(UserLog().back(), "  Jump To Program Setup Menu At 08:00:00");
}

TEST_F(GeneralScreen, TextItemsAreEditedToTheirWidth) {
  struct Case {
    std::string key, typed;
    int entry;
    std::string stored;
  };
  const std::vector<Case> cases = {
      {"1", "North Plant", common::kPlantName, "North Plant"},
      {"2", "2 Canal Street", common::kAddress, "2 Canal Street"},
      {"3", "Lockport", common::kCity, "Lockport"},
      {"4", "ny", common::kState, "NY"},
      {"4", "new york", common::kState, "NK"},  // the last place takes the overflow
      {"5", "12345678901234", common::kZip, "1234567894"},
      {"6", "(716) 555-0199", common::kPhone, "(716) 555-0199"},
      {"7", "  B. Foreman  ", common::kManager, "  B. Foreman"},
      {"1", "", common::kPlantName, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + " " + c.typed);
    Install();
    Key(c.key);
    TypeField(c.typed);
    AnswerSaveQuestion("y");
    Run(3);
    EXPECT_EQ(state.cfg[c.entry], c.stored);
    EXPECT_EQ(ConfigLines()[c.entry - 1], c.stored);
  }
}

TEST_F(GeneralScreen, UnchangedTextSetsNoChange) {
  Key("1");
  Key(kEnter);
  // No save question: this ESC leaves at once.
  Key(kEsc);
  const std::string before = ReadFile("MASTER.CFG");
  Run();
  EXPECT_EQ(ReadFile("MASTER.CFG"), before);
}

TEST_F(GeneralScreen, OptionAnswersBecomeYOrN) {
  struct Case {
    std::string answer, stored;
  };
  const std::vector<Case> answers = {{"yes", "Y"},
                                     {"", "N"},
                                     {"Y", "Y"},
                                     {"YeS", "Y"},
                                     {"no", "N"},
                                     {"yep", "N"},
                                     // the answer field is three wide
                                     {"yes please", "Y"}};
  struct Option {
    std::string key;
    int entry, level;
  };
  for (const Option& o : {Option{"a", common::kUsersLog, 3}, Option{"B", common::kSecurity, 4}}) {
    for (const Case& c : answers) {
      SCOPED_TRACE(o.key + " '" + c.answer + "'");
      Install();
      SetEntries({{o.entry, "x"}});
      Key(o.key);
      TypeLine(c.answer);
      AnswerSaveQuestion("y");
      Run(o.level);
      EXPECT_EQ(ConfigLines()[o.entry - 1], c.stored);
    }
  }
}

TEST_F(GeneralScreen, BackupsAnswerWaitsInTheWorkingValueUntilSaved) {
  Key("9");
  TypeLine("yes");
  Then([&] {
    EXPECT_EQ(console.text(17, 28, 3), "YES");
    EXPECT_EQ(state.cfg[common::kBackups], "0");
  });
  Key("s");
  Then([&] {
    EXPECT_EQ(state.cfg[common::kBackups], "1");
    EXPECT_EQ(ConfigLines()[24], "1");
  });
  Key("9");
  TypeLine("n");
  Then([&] { EXPECT_EQ(console.text(17, 28, 3), "NO "); });
  AnswerSaveQuestion("N");
  Run(3);
  EXPECT_EQ(state.cfg[common::kBackups], "1");
  EXPECT_EQ(ConfigLines()[24], "1");
}

TEST_F(GeneralScreen, EmptyBackupsAnswerChangesNothing) {
  SetEntries({{25, "1"}});
  const std::string before = ReadFile("MASTER.CFG");
  Key("9");
  TypeLine("");
  Then([&] { EXPECT_EQ(console.text(17, 28, 3), "YES"); });
  Key(kEsc);  // no question: nothing changed
  Run();
  EXPECT_EQ(ReadFile("MASTER.CFG"), before);
}

TEST_F(GeneralScreen, SaveQuestionOnEscAfterAChange) {
  struct Case {
    std::string key;
    bool saved;
  };
  for (const Case& c :
       {Case{"y", true}, Case{kEnter, true}, Case{"x", true}, Case{"N", false}, Case{"n", false}}) {
    SCOPED_TRACE(c.key);
    Install();
    SetEntries({{36, "extra"}});
    const std::string before = ReadFile("MASTER.CFG");
    Key("3");
    TypeField("Lockport");
    Key(kEsc);
    Then([&] {
      EXPECT_EQ(console.text(24, 8, 68),
                "        Do You Want To Save Changes Made To This File? (Y/n)        ");
    });
    Key(c.key);
    Run();
    if (c.saved) {
      ASSERT_EQ(ConfigLines().size(), 35u);
      EXPECT_EQ(ConfigLines()[2], "Lockport");
    } else {
      EXPECT_EQ(ReadFile("MASTER.CFG"), before);
    }
  }
}

// Edits turned down at the save question are gone from the session too:
// neither the reopened screen nor a save on another screen shows them.
struct DiscardCase {
  const char* name;
  // Typed text, or a single extended key.
  std::vector<std::string> keys;
  int entry;
};
void PrintTo(const DiscardCase& c, std::ostream* os) {
  *os << c.name;
}

class GeneralScreenDiscard : public SetupScenario,
                             public ::testing::WithParamInterface<DiscardCase> {
 protected:
  void SetUp() override { Install(); }
};

TEST_P(GeneralScreenDiscard, NoPutsBackTheValuesTheScreenOpenedWith) {
  const DiscardCase& c = GetParam();
  rux::RuxState state = Session(4);
  const std::string opened = state.cfg[c.entry];
  const std::vector<std::string> before = ConfigLines();
  for (const std::string& k : c.keys) plat::IsExtended(k) ? Key(k) : Keys(k);
  Key(kEsc);
  Key("n");
  rux::GeneralSetup(state);
  EXPECT_EQ(state.cfg[c.entry], opened);
  // Reopened: the screen shows the values of the file.
  Then([&] { EXPECT_EQ(console.text(9, 28, 11), "Test Plant "); });
  Key(kEsc);
  rux::GeneralSetup(state);
  // A save on the colour screen writes the configuration as it was.
  Key("S");
  Key(kEsc);
  rux::ColourSetup(state);
  EXPECT_EQ(ConfigLines(), before);
}

INSTANTIATE_TEST_SUITE_P(Items, GeneralScreenDiscard,
                         ::testing::Values(
                             // Esc ends the field editor and keeps what was typed.
                             DiscardCase{"PlantName", {"1", "XYZ", kEsc}, common::kPlantName},
                             DiscardCase{"State", {"4", kCtrlEnd, "ny\r"}, common::kState},
                             DiscardCase{"Password", {"8", "\r", "newpw\r"}, common::kPassword},
                             DiscardCase{"UsersLog", {"a", "no\r"}, common::kUsersLog},
                             DiscardCase{"Security", {"b", "yes\r"}, common::kSecurity},
                             DiscardCase{"Backups", {"9", "yes\r"}, common::kBackups}),
                         [](const ::testing::TestParamInfo<DiscardCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(GeneralScreen, NoAfterASaveGoesBackToWhatWasSaved) {
  Key("1");
  TypeField("North Plant");
  Key("s");
  Key("1");
  TypeField("South Plant");
  AnswerSaveQuestion("n");
  Run();
  EXPECT_EQ(state.cfg[common::kPlantName], "North Plant");
  EXPECT_EQ(ConfigLines()[0], "North Plant");
}

TEST_F(GeneralScreen, NewPasswordIsStoredInUpperCaseAndNeverShown) {
  Key("8");
  Then([&] { EXPECT_EQ(console.text(16, 40, 32), "Enter Old Password ---> ********"); });
  Key(kEnter);  // no password yet: Enter alone is the old one
  Keys("sec");
  Then([&] { EXPECT_EQ(console.text(16, 28, 3), "***"); });
  TypeLine("ret");
  Then([&] {
    EXPECT_EQ(state.cfg[common::kPassword], "SECRET");
    EXPECT_EQ(console.text(16, 28, 8), "********");
  });
  // The next change takes the old password in any case.
  Key("8");
  TypeLine("SeCrEt");
  TypeLine("next");
  Key("S");
  Key(kEsc);
  Run();
  EXPECT_EQ(state.cfg[common::kPassword], "NEXT");
  EXPECT_EQ(ConfigLines()[23], "NEXT");
  EXPECT_FALSE(Played("play"));
  for (const std::string& line : UserLog()) EXPECT_EQ(line.find("ECRET"), std::string::npos);
}

// The old password is typed at column 64: a long one is still taken
// whole, its stars stop at the end of the row and nothing wraps.
TEST_F(GeneralScreen, ALongOldPasswordStaysOnItsRow) {
  const std::string old(45, 'K');
  SetEntries({{24, old}});
  Key("8");
  Keys(old + "EXTRA");
  Then([&] {
    EXPECT_EQ(console.text(16, 64, 17), std::string(17, '*'));
    EXPECT_EQ(console.text(17, 7, 20), "[9] Backups (y/N). :");
  });
  Key(kEnter);
  Keys(std::string(60, 'n'));
  Then([&] { EXPECT_EQ(console.text(16, 28, 45), std::string(45, '*')); });
  Key(kEnter);
  Key("S");
  Key(kEsc);
  Run();
  EXPECT_EQ(state.cfg[common::kPassword], std::string(45, 'N'));
}

TEST_F(GeneralScreen, WrongOldPasswordOnlyPlaysTheTune) {
  SetEntries({{24, "SECRET"}});
  Key("8");
  TypeLine("guess");
  Then([&] {
    EXPECT_TRUE(Played("play o3 L8 E D+ E D+ E o2 B o3 D C L2 o2 A"));
    EXPECT_FALSE(console.contains("Enter Old Password"));
  });
  // No limit on attempts.
  Key("8");
  TypeLine("secret");
  TypeLine("");  // an empty new password keeps the old one
  Key(kEsc);     // nothing changed: no question
  Run();
  EXPECT_EQ(state.cfg[common::kPassword], "SECRET");
}

TEST_F(GeneralScreen, KeysAboveTheLevelOnlyRedraw) {
  struct Case {
    int level;
    std::string key;
  };
  for (const Case& c : {Case{2, "1"}, Case{2, "4"}, Case{2, "7"}, Case{2, "9"}, Case{2, "a"},
                        Case{3, "8"}, Case{3, "b"}, Case{3, "B"}}) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.key);
    Install();
    const std::string before = ReadFile("MASTER.CFG");
    Key(c.key);
    Then([&] {
      EXPECT_FALSE(console.contains("Enter Old Password"));
      EXPECT_TRUE(console.contains("Facility Information"));
    });
    // An accepted key would have taken this ESC into its editor and run
    // out of script.
    Key(kEsc);
    EXPECT_NO_THROW(Run(c.level));
    EXPECT_EQ(ReadFile("MASTER.CFG"), before);
    EXPECT_EQ(state.cfg[common::kPlantName], "Test Plant");
  }
}

}  // namespace
}  // namespace setup_test
