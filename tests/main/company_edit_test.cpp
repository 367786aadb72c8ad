// Changing records: overtyping a field by level, blanking it, the save
// prompt, Add (also into a full list), Save and Delete.
#include <gtest/gtest.h>

#include "tests/main/company_fixture.h"

namespace company_test {
namespace {

const std::string kFF = std::string(1, char(255));

// Fills fields 2 to 12 in order, so the ID is field 2, the state field 6, the phone field 8 and
// the fax field 11. The table cases rely on these numbers and on the first characters of these
// texts.
Company Acme() {
  return {"ACME",
          "Acme Valve Works",
          "12 Forge Lane",
          "Springfield",
          "NY",
          "62701",
          "(217)" + kFF + "555-0134",
          "Jo Ames",
          "12",
          "(217)" + kFF + "555-0135",
          "99"};
}

struct OvertypeCase {
  const char* name;
  int level;
  // A field number from 2 to 12, as the form and the record count them.
  int field;
  std::string typed;   // keys typed on the form, before Enter
  bool edits;          // the first key starts the field editor
  std::string stored;  // the field's text afterwards (trailing blanks aside)
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const OvertypeCase& c, std::ostream* os) {
  *os << c.name;
}

class CompanyOvertype : public CompanyScenario,
                        public ::testing::WithParamInterface<OvertypeCase> {};

// Makes one edit on record 1 and looks at it twice, on the form before leaving and in the file
// after Run.
TEST_P(CompanyOvertype, StartsTheEditOnTheSecondCharacter) {
  const OvertypeCase& c = GetParam();
  state.level = c.level;
  WriteList("MANUFACT.LST", {UsedRecord(Acme()), UsedRecord(NumberedCompany(2))});
  // The form opens on field 2, so field 8 takes six Downs.
  for (int f = 2; f < c.field; ++f) Keys({kDown});
  Type(c.typed);
  // Enter closes the field editor. A refused key opens none, so there is nothing to close.
  if (c.edits) Keys({kEnter});
  Check([this, &c] {
    // Forty columns can reach past a short field, so the text is cut to the expected length before
    // it is compared.
    EXPECT_EQ(common::TrimRight(Shown(c.field, 40)).substr(0, c.stored.size()), c.stored);
  });
  Keys({kEsc, "y"});  // "y" answers the save prompt when there is one
  Run();
  EXPECT_EQ(common::TrimRight(ReadRecord("MANUFACT.LST", 1).get(c.field)), c.stored);
  // The answer is used up only when a change asked for the prompt.
  EXPECT_EQ(console.script.size(), c.edits ? 0u : 1u);
}

// The first key replaces the first character and the editor goes on behind it: "zq" turns ACME
// into ZQME. In the phone "5" replaces the bracket, "x" is dropped and "9" replaces the 2, so
// "(217)" becomes "5917)". A first key which the field does not take, or a level too low for it,
// leaves the text alone.
INSTANTIATE_TEST_SUITE_P(
    ByFieldAndLevel, CompanyOvertype,
    ::testing::Values(
        OvertypeCase{"LetterOnIdAtLevel3IsUpperCased", 3, 2, "z", true, "ZCME"},
        OvertypeCase{"TheCursorGoesOnAtTheSecondCharacter", 3, 2, "zq", true, "ZQME"},
        OvertypeCase{"LetterOnIdAtLevel2IsIgnored", 2, 2, "z", false, "ACME"},
        OvertypeCase{"NameKeepsTheCase", 3, 3, "x", true, "xcme Valve Works"},
        OvertypeCase{"StateIsUpperCased", 4, 6, "o", true, "OY"},
        OvertypeCase{"ZeroOnThePhoneIsIgnored", 4, 8, "0", false, "(217)" + kFF + "555-0134"},
        OvertypeCase{"LetterOnTheFaxIsIgnored", 4, 11, "a", false, "(217)" + kFF + "555-0135"},
        OvertypeCase{"FiveOnThePhoneStartsEditing", 4, 8, "5", true, "5217)" + kFF + "555-0134"},
        OvertypeCase{"DigitsOnlyGoOnInThePhone", 4, 8, "5x9", true, "5917)" + kFF + "555-0134"}),
    [](const ::testing::TestParamInfo<OvertypeCase>& info) {
      return std::string(info.param.name);
    });

struct PromptCase {
  const char* name;
  plat::KeyString answer;
  bool saves;
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const PromptCase& c, std::ostream* os) {
  *os << c.name;
}

class CompanySavePrompt : public CompanyScenario,
                          public ::testing::WithParamInterface<PromptCase> {};

// PgDn with an unsaved change has to ask first and then still move on, whichever answer is given.
TEST_P(CompanySavePrompt, ComesBeforeTheNextRecord) {
  const PromptCase& c = GetParam();
  WriteList("MANUFACT.LST", {UsedRecord(Acme()), UsedRecord(NumberedCompany(2))});
  const std::string before = ListBytes("MANUFACT.LST");
  Type("b");
  Keys({kEnter, kPgDn});
  Check([this] {
    EXPECT_TRUE(console.contains("Do You Want To Save Changes Made To This File? (Y/n)"));
  });
  Keys({c.answer});
  Check([this] {
    EXPECT_FALSE(console.contains("Do You Want To Save"));
    EXPECT_EQ(Shown(2, 10), common::Fit("C02", 10));
  });
  // Going back reads the record again, so a declined change must be gone from the form as well.
  Keys({kPgUp});
  Check([this, &c] { EXPECT_EQ(Shown(2, 10), common::Fit(c.saves ? "BCME" : "ACME", 10)); });
  // The prompt has been answered, so ESC needs no second answer.
  Keys({kEsc});
  Run();
  common::Record expected = UsedRecord(Acme());
  if (c.saves) expected.set(2, "BCME");
  EXPECT_EQ(RecordBytes("MANUFACT.LST", 1), expected.bytes());
  // Record 1 takes the first 200 bytes; all that follows must be as before, whether the change was
  // saved or not.
  EXPECT_EQ(ListBytes("MANUFACT.LST").substr(200), before.substr(200));
}

// Only "n" and "N" decline. Enter stands for the other keys, which save like "y".
INSTANTIATE_TEST_SUITE_P(Answers, CompanySavePrompt,
                         ::testing::Values(PromptCase{"LowerN", "n", false},
                                           PromptCase{"UpperN", "N", false},
                                           PromptCase{"LowerY", "y", true},
                                           PromptCase{"AnyOtherKeyMeansYes", kEnter, true}),
                         [](const ::testing::TestParamInfo<PromptCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(CompanyScenario, EscAsksBeforeLeavingAndDelBlanksTheField) {
  WriteList("MANUFACT.LST", {UsedRecord(Acme())});
  // Del acts on the current field, here field 3, and needs no Enter to count as a change.
  Keys({kDown, kDel});
  Check([this] { EXPECT_EQ(Shown(3, 40), std::string(40, ' ')); });
  Keys({kEsc});
  Check([this] { EXPECT_TRUE(console.contains("Do You Want To Save Changes")); });
  Keys({"Y"});
  Run();
  common::Record expected = UsedRecord(Acme());
  expected.set(3, "");
  EXPECT_EQ(ListBytes("MANUFACT.LST"), expected.bytes());
}

TEST_F(CompanyScenario, DelNeedsLevel3) {
  state.level = 2;
  WriteList("MANUFACT.LST", {UsedRecord(Acme())});
  // No answer is queued: at level 2 Del changes nothing, so ESC must leave without asking.
  Keys({kDel, kEsc});
  Run();
  EXPECT_EQ(ListBytes("MANUFACT.LST"), UsedRecord(Acme()).bytes());
  EXPECT_TRUE(console.script.empty());
}

// A new record typed field by field; the phone numbers as their ten digits.
const std::vector<std::string> kNewCompany = {"newco", "New Company", "1 Main St",  "Albany",
                                              "ny",    "12207",       "5185550100", "Pat Doe",
                                              "7",     "5185550101",  "8"};

// What the typed values turn into: ID and state in upper case, and ten digits such as 5185550100
// set into the phone template with its brackets, character 255 and dash.
common::Record NewCompanyRecord() {
  return UsedRecord({"NEWCO", "New Company", "1 Main St", "Albany", "NY", "12207",
                     "(518)" + kFF + "555-0100", "Pat Doe", "7", "(518)" + kFF + "555-0101", "8"});
}

TEST_F(CompanyScenario, AddIntoAFullListOf50WritesRecord51AndRaisesTheCapacity) {
  const auto list = NumberedList(50);
  WriteList("MANUFACT.LST", list);
  // Menu takes the title and the item, both counted from 1; this is the first item under TOOLS.
  Menu(2, 1);
  Check([this] { EXPECT_TRUE(console.contains("Add Record Menu")); });
  TypeFields(kNewCompany);
  Check([this] { EXPECT_EQ(Shown(2, 10), common::Fit("NEWCO", 10)); });
  // Add has written the record once its last field is entered, so no save prompt follows.
  Keys({kEsc});
  Run();
  EXPECT_EQ(ListBytes("MANUFACT.LST"), Bytes(list) + NewCompanyRecord().bytes());
  const auto cfg = ConfigLines();
  // An assertion that stops the test, since the lines below index into the list.
  ASSERT_EQ(cfg.size(), 35u);
  // A raised capacity is written with a leading blank. The next line belongs to another list and
  // must keep its old text.
  EXPECT_EQ(cfg[15], " 51");
  EXPECT_EQ(cfg[16], "50");
  // The running editor must know the new capacity too, or the next Add would work from the old
  // one.
  EXPECT_EQ(state.cfg[common::kCapManufact], " 51");
}

TEST_F(CompanyScenario, AddTakesTheFirstFreeRecordAndKeepsTheCapacity) {
  WriteList("MANUFACT.LST", NumberedList(5, {2, 4}));
  Menu(2, 1);
  TypeFields(kNewCompany);
  Keys({kEsc});
  Run();
  // Records 2 and 4 are both free; the lower one is taken and the other stays free.
  EXPECT_EQ(RecordBytes("MANUFACT.LST", 2), NewCompanyRecord().bytes());
  EXPECT_EQ(RecordBytes("MANUFACT.LST", 4), FreeRecord().bytes());
  EXPECT_EQ(ConfigLines()[15], "50");
}

// Each record added past the capacity raises it again, so the second
// one does not go over the first.
TEST_F(CompanyScenario, TwoAddsIntoAFullListKeepBoth) {
  // A capacity of 3 with three used records leaves no room, so the two adds go to records 4 and 5.
  state.cfg[common::kCapManufact] = "3";
  WriteList("MANUFACT.LST", NumberedList(3));
  Menu(2, 1);
  TypeFields(kNewCompany);
  Menu(2, 1);
  std::vector<std::string> second = kNewCompany;
  second[0] = "second";
  TypeFields(second);
  Keys({kEsc});
  Run();
  common::Record secondRecord = NewCompanyRecord();
  secondRecord.set(2, "SECOND");
  EXPECT_EQ(ListBytes("MANUFACT.LST"),
            Bytes(NumberedList(3)) + NewCompanyRecord().bytes() + secondRecord.bytes());
  EXPECT_EQ(ConfigLines()[15], " 5");
}

TEST_F(CompanyScenario, AddNeedsLevel3AndShowsTheMenuAgain) {
  state.level = 2;
  WriteList("MANUFACT.LST", NumberedList(2));
  Menu(2, 1);
  Check([this] {
    EXPECT_TRUE(console.contains("Press ESC to Quit"));
    EXPECT_FALSE(console.contains("Add Record Menu"));
  });
  // The refused Add brings the menu back, so one ESC closes the menu and the next leaves the form.
  Keys({kEsc, kEsc});
  Run();
  EXPECT_EQ(ListBytes("MANUFACT.LST"), Bytes(NumberedList(2)));
  EXPECT_TRUE(console.script.empty());
}

TEST_F(CompanyScenario, DeletingTheOnlyRecordLeavesABlankFormPastTheCapacity) {
  // Builds the numbers 2 to 50, so that record 1 is the only one in use.
  WriteList("MANUFACT.LST", NumberedList(50, [] {
              std::vector<int> v;
              for (int n = 2; n <= 50; ++n) v.push_back(n);
              return v;
            }()));
  Menu(2, 3);
  Check([this] { EXPECT_TRUE(console.contains("Should Record Be Deleted. [Yes / No]")); });
  Keys({"y"});
  Check([this] {
    for (int field = 2; field <= 12; ++field)
      EXPECT_EQ(Shown(field, 10), std::string(10, ' ')) << "field " << field;
  });
  // The form now stands on record 51: a change saved there goes to 51.
  Type("z");
  Keys({kEnter, kEsc, "y"});
  Run();
  EXPECT_EQ(RecordBytes("MANUFACT.LST", 1), FreeRecord().bytes());
  // Built from the bare layout: the mark of use "F" in field 1, the typed letter in upper case in
  // field 2 and the rest blank.
  common::Record saved(common::kCompanyLayout);
  saved.set(1, "F");
  saved.set(2, "Z");
  EXPECT_EQ(RecordBytes("MANUFACT.LST", 51), saved.bytes());
  // A plain save past the capacity raises it just as Add does.
  EXPECT_EQ(ConfigLines()[15], " 51");
}

TEST_F(CompanyScenario, DeleteAnsweredNoKeepsTheRecord) {
  WriteList("MANUFACT.LST", NumberedList(3));
  Keys({kPgDn});
  Menu(2, 3);
  Keys({"n"});
  // A declined delete stays on the current record; only a confirmed one moves to the first used
  // record.
  Check([this] { EXPECT_EQ(Shown(2, 10), common::Fit("C02", 10)); });
  Keys({kEsc});
  Run();
  EXPECT_EQ(ListBytes("MANUFACT.LST"), Bytes(NumberedList(3)));
}

TEST_F(CompanyScenario, DeleteGoesToTheFirstUsedRecord) {
  WriteList("MANUFACT.LST", NumberedList(4, {1}));
  // With record 1 free the form opens on 2, so two PgDn reach record 4, which is then deleted.
  Keys({kPgDn, kPgDn});
  Menu(2, 3);
  Keys({"Y"});
  Check([this] { EXPECT_EQ(Shown(2, 10), common::Fit("C02", 10)); });
  Keys({kEsc});
  Run();
  EXPECT_EQ(ListBytes("MANUFACT.LST"), Bytes(NumberedList(4, {1, 4})));
}

TEST_F(CompanyScenario, SaveThisRecordWritesTheChange) {
  WriteList("MANUFACT.LST", NumberedList(2));
  Keys({kDown});
  // Replaces the first letter of "Company 01" in field 3, which gives "Xompany 01".
  Type("X");
  Keys({kEnter});
  Menu(2, 2);
  Keys({kEsc});  // nothing left to ask about
  Run();
  common::Record expected = UsedRecord(NumberedCompany(1));
  expected.set(3, "Xompany 01");
  EXPECT_EQ(RecordBytes("MANUFACT.LST", 1), expected.bytes());
  EXPECT_TRUE(console.script.empty());
}

TEST_F(CompanyScenario, SaveThisRecordNeedsLevel3) {
  // No record in use: the form stands on record 3, which Save would
  // turn into a blank record in use.
  state.level = 2;
  state.cfg[common::kCapManufact] = "2";
  WriteList("MANUFACT.LST", NumberedList(2, {1, 2}));
  Menu(2, 2);
  Keys({kEsc, kEsc});
  Run();
  // A blank record 3 would make the file longer, so comparing the whole file also catches a save
  // past its end.
  EXPECT_EQ(ListBytes("MANUFACT.LST"), Bytes(NumberedList(2, {1, 2})));
  EXPECT_TRUE(console.script.empty());
}

}  // namespace
}  // namespace company_test
