// The record-form engine on a form of its own: the field table alone
// decides where the cursor goes and what each field's rule is.
#include "common/record_form.h"

#include <gtest/gtest.h>

#include "tests/support/form_fixture.h"

namespace form_test {
namespace {

// Two fields on one row and one below, listed in an order that is not
// the order of their field numbers.
common::FormSpec TinySpec() {
  common::FormSpec s{};
  s.title = "Tiny Form";
  s.shellName = "Tiny Form";
  s.layout = &common::kLabourLayout;  // status, name 10, title 25, rate 5
  s.directoryEntry = common::kDirEquip;
  s.fileName = "TINY.LST";
  s.capacityEntry = common::kCapEquip;
  s.liveStatuses = "F";
  s.newStatus = 'F';
  s.numberField = 2;
  s.fields = {{4, 8, 4, "Rate:", 10, 7, common::FieldRule::Plain},
              {2, 8, 30, "Name:", 36, 2, common::FieldRule::UniqueNumber},
              {3, 9, 4, "Title:", 11, 0, common::FieldRule::Plain}};
  s.searches = {{3, "Title Search"}};
  return s;
}

class TinyForm : public FormScenario {
 public:
  TinyForm() : spec(TinySpec()), form(spec) {}
  int Run() {
    return common::RunFormProgram(
        form, "TINY.EXE          Error  = ", [this] { common::OpenRecordForm(form); });
  }
  std::vector<common::Record> Records() { return RecordsOf("TINY.LST", common::kLabourLayout); }
  common::FormSpec spec;
  common::RecordForm form;
};

TEST_F(TinyForm, TheCursorFollowsTheTableAndWrapsRound) {
  Install();
  WriteRecords("TINY.LST", common::kLabourLayout,
               {{'F', {{2, "ADAMS"}, {3, "MILLWRIGHT"}, {4, " 21"}}}, {'F', {{2, "BAKER"}}}});
  Type("30");  // the first field of the table: the rate
  Key(kEnter);
  Key(kDown);
  Type("adams2");  // the name, upper-cased by its mode
  Key(kEnter);
  Key(kDown);
  Key(kDown);  // past the last field: back to the rate
  Key(kDel);
  Key(kUp);  // before the first: the title
  Type("Fitter");
  Key(kEnter);
  Key(kEsc);
  Then([this] { EXPECT_TRUE(console.contains("Should Record Be Saved.   [YES / No]")); });
  Key("y");
  EXPECT_EQ(Run(), 0);
  const common::Record r = Records().at(0);
  EXPECT_EQ(Field(r, 2), "ADAMS2");
  EXPECT_EQ(Field(r, 3), "Fitter");
  EXPECT_EQ(Field(r, 4), "");
}

TEST_F(TinyForm, ARefusedNumberGivenUpWithEscKeepsTheStoredOne) {
  Install();
  WriteRecords("TINY.LST", common::kLabourLayout,
               {{'F', {{2, "ADAMS"}, {3, "MILLWRIGHT"}}},
                {'T', {}},
                {'F', {{2, "BAKER"}, {3, "ELECTRICIAN"}}}});
  Key(kDown);
  Type("baker");
  Key(kEnter);
  Then([this] { EXPECT_TRUE(console.contains("NUMBER ALREADY EXISTS")); });
  Key("x");
  Key(kEsc);  // gives the change up: the number stays, nothing to save
  Then([this] { EXPECT_EQ(Shown(spec, 2), "ADAMS"); });
  Key(kF1);     // no menu of its own: F1 does nothing
  Key("\x0C");  // Ctrl-L before any search: nothing to continue
  Then([this] { EXPECT_EQ(Shown(spec, 2), "ADAMS"); });
  Key(kDown);
  Type("electric");  // a title, not a search: typing edits
  Key(kEsc);
  Key(kEsc);
  Key("n");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Field(Records().at(0), 2), "ADAMS");
  EXPECT_EQ(Field(Records().at(0), 3), "MILLWRIGHT");
}

}  // namespace
}  // namespace form_test

namespace form_test {
namespace {

// The hooks a form with keys and saves of its own uses: a key taken
// before the shared table, and the step after a save.
TEST_F(TinyForm, AProgramsOwnKeyAndItsStepAfterTheSave) {
  Install();
  WriteRecords("TINY.LST", common::kLabourLayout, {{'F', {{2, "ADAMS"}}}, {'F', {{2, "BAKER"}}}});
  std::vector<std::string> saved;
  form.onKey = [this](const plat::KeyString& key) -> std::optional<common::FormRedraw> {
    if (key != kDel) return std::nullopt;
    common::DeleteFormRecord(form);  // Del deletes here, as on the valve form
    return common::FormRedraw::Full;
  };
  form.afterSave = [&](const common::Record& before) {
    saved.push_back(Field(before, 2) + ">" + Field(form.record, 2));
  };
  Key(kDown);
  Type("ALLEN");
  Key(kEnter);
  Key(kPgDn);
  Key("y");  // save: the step after it sees the old and the new number
  Key(kDel);
  Key("y");  // delete BAKER
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(saved, (std::vector<std::string>{"ADAMS>ALLEN"}));
  EXPECT_EQ(Records().at(1).status(), 'T');
}

}  // namespace
}  // namespace form_test

namespace form_test {
namespace {

// A jump to the first or the last record saves the edited record into its
// own slot before it moves.
struct JumpCase {
  const char* name;
  plat::KeyString key;
};
void PrintTo(const JumpCase& c, std::ostream* os) {
  *os << c.name;
}

class TinyFormJump : public TinyForm, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(TinyFormJump, SavesTheEditedRecordIntoItsOwnSlot) {
  Install();
  WriteRecords("TINY.LST", common::kLabourLayout,
               {{'F', {{2, "ADAMS"}, {3, "MILLWRIGHT"}}},
                {'F', {{2, "BAKER"}, {3, "ELECTRICIAN"}}},
                {'F', {{2, "CLARK"}, {3, "FITTER"}}}});
  Key(kPgDn);  // BAKER
  Key(kUp);    // the title
  Type("Rigger");
  Key(kEnter);
  Key(GetParam().key);
  Key("y");
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  const std::vector<common::Record> r = Records();
  EXPECT_EQ(Field(r.at(0), 2), "ADAMS");
  EXPECT_EQ(Field(r.at(0), 3), "MILLWRIGHT");
  EXPECT_EQ(Field(r.at(1), 2), "BAKER");
  EXPECT_EQ(Field(r.at(1), 3), "Rigger");
  EXPECT_EQ(Field(r.at(2), 2), "CLARK");
  EXPECT_EQ(Field(r.at(2), 3), "FITTER");
}

INSTANTIATE_TEST_SUITE_P(Keys, TinyFormJump,
                         ::testing::Values(JumpCase{"Home", kHome}, JumpCase{"End", kEnd}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two users at one form: a second form on the same file in this process
// (locks belong to each open of the file, so it stands for another
// program).
class TinyFormTwoUsers : public TinyForm {
 protected:
  TinyFormTwoUsers() : other(spec) {
    Install();
    WriteRecords("TINY.LST", common::kLabourLayout,
                 {{'F', {{2, "ADAMS"}, {3, "MILLWRIGHT"}}}, {'F', {{2, "BAKER"}}}});
    common::OpenRecordForm(other);  // shows and holds record 1
  }
  void ExpectTold(const std::string& text) {
    Then([this, text] { EXPECT_TRUE(console.contains(text)) << text; });
    Key("x");  // the message box's key
  }
  // The other user's record written as its save would, beside this form.
  void TheyWrite(long n, const std::string& title) {
    common::Record theirs(common::kLabourLayout);
    common::ReadStoredRecord(other, n, theirs);
    theirs.set(3, title);
    common::WriteFormRecord(other, n, theirs);
  }
  common::RecordForm other;
};

TEST_F(TinyFormTwoUsers, TheSecondToARecordMayOnlyViewIt) {
  Type("9");  // overtyping the rate
  ExpectTold("IN USE BY ANOTHER USER - VIEW ONLY");
  Key(kDel);
  ExpectTold("IN USE BY ANOTHER USER - VIEW ONLY");
  Key(kCtrlD);
  ExpectTold("IN USE BY ANOTHER USER - VIEW ONLY");
  Key(kEsc);  // nothing changed: no save question
  EXPECT_EQ(Run(), 0);
  const std::vector<common::Record> r = Records();
  EXPECT_EQ(r.at(0).status(), 'F');
  EXPECT_EQ(Field(r.at(0), 3), "MILLWRIGHT");
  EXPECT_EQ(Field(r.at(0), 4), "");
}

TEST_F(TinyFormTwoUsers, ARecordNoOneElseHoldsIsEditedAsUsual) {
  common::ReadFormRecord(other, 2);  // the other user moves on
  Type("30");
  Key(kEnter);
  Key(kEsc);
  Key("y");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Field(Records().at(0), 4), "30");
}

TEST_F(TinyFormTwoUsers, ASaveOverAChangeMadeSinceTheRecordWasShownIsRefused) {
  common::ReadFormRecord(other, 2);
  Type("30");
  Key(kEnter);
  Then([this] { TheyWrite(1, "THEIR TITLE"); });
  Key(kEsc);
  Key("y");
  ExpectTold("CHANGED BY ANOTHER USER - NOT SAVED");
  EXPECT_EQ(Run(), 0);
  const common::Record r = Records().at(0);
  EXPECT_EQ(Field(r, 3), "THEIR TITLE");
  EXPECT_EQ(Field(r, 4), "");
}

TEST_F(TinyFormTwoUsers, ARecordLetGoIsEditedAsTheOtherUserLeftIt) {
  Type("9");
  ExpectTold("IN USE BY ANOTHER USER - VIEW ONLY");
  Then([this] {
    TheyWrite(1, "THEIR TITLE");
    common::ReadFormRecord(other, 2);  // and lets record 1 go
  });
  Type("30");
  Key(kEnter);
  Key(kEsc);
  Key("y");
  EXPECT_EQ(Run(), 0);
  const common::Record r = Records().at(0);
  EXPECT_EQ(Field(r, 3), "THEIR TITLE");
  EXPECT_EQ(Field(r, 4), "30");
}

TEST_F(TinyFormTwoUsers, AnAddIntoARecordFilledMeanwhileIsRefused) {
  common::ReadFormRecord(other, 2);
  Key(kCtrlA);  // the free record is the third
  Type("12");
  Key(kEnter);
  Then([this] {
    common::WriteFormRecord(other, 3,
                            Make(common::kLabourLayout, 'F', {{2, "CLARK"}, {3, "THEIRS"}}));
  });
  Type("DAVIS");
  Key(kEnter);
  Type("Fitter");
  Key(kEnter);
  ExpectTold("CHANGED BY ANOTHER USER - NOT SAVED");
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  const std::vector<common::Record> r = Records();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(Field(r.at(2), 2), "CLARK");
  EXPECT_EQ(Field(r.at(2), 3), "THEIRS");
}

}  // namespace
}  // namespace form_test
