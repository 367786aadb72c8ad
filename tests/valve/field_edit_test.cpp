// Editing a field with Enter: the unique-number check, the manufacturer
// and vendor look-ups and the date rule.
#include <gtest/gtest.h>

#include "tests/valve/valve_fixture.h"

namespace valve_test {
namespace {

const char* kDuplicate = "NUMBER ALREADY EXISTS";
// Both messages are checked at row 21, starting at the column that centres them on an 80-column
// screen: this one is 27 characters, (80 - 27) / 2 = 26, and the 21 of kDuplicate give 29.
const char* kNoMatch = "NO NUMBER MATCH IN DATABASE";

struct DuplicateCase {
  const char* name;
  std::vector<Valve> valves;  // the form shows record 1
  std::string typed;
  // Also picks the route through the test: a refused case has an extra key to send and a second
  // number to type before the field can be left.
  bool refused;
};

void PrintTo(const DuplicateCase& c, std::ostream* os) {
  *os << c.name;
}

class ValveDuplicateNumber : public ValveScenario,
                             public ::testing::WithParamInterface<DuplicateCase> {};

// Refused: the message, then the field comes back blank for a new try.
TEST_P(ValveDuplicateNumber, IsRefusedAtTheForm) {
  const DuplicateCase& c = GetParam();
  Install();
  WriteValves(c.valves);
  Key(kEnter);
  Key(kCtrlEnd);
  Type(c.typed);
  Key(kEnter);
  // Keys and checks are queued in order and play during Run(), so a Then block sees the screen as
  // the keys before it left it.
  Then([&] {
    EXPECT_EQ(console.contains(kDuplicate), c.refused);
    if (c.refused) {
      EXPECT_EQ(console.text(21, 29, 21), kDuplicate);
    }
  });
  // Any key clears the message and the edit is still open, so FRESH is typed without another Enter
  // to open the field. An accepted number has already closed it, and these keys would go to the
  // form instead.
  if (c.refused) {
    Key("x");
    Then([this] {
      EXPECT_EQ(console.text(valve::FieldRow(valve::kValveNumber), valve::kValueColumn, 8),
                std::string(8, ' '));
    });
    Type("FRESH");
    Key(kEnter);
  }
  Then(
      [&] { EXPECT_EQ(Shown(valve::kValveNumber), c.refused ? "FRESH" : common::Upper(c.typed)); });
  // N declines to save the changed record, then Esc leaves the form; this test judges only what is
  // shown.
  Keys({kCtrlS, "N", kEsc});
  Run();
}

// Record 1, V-1, is the one being edited and the second valve is its rival. Case is ignored on
// both sides, a record with status T does not hold its number, and AB123 does not block AB12
// because the whole number is compared.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValveDuplicateNumber,
    ::testing::Values(
        DuplicateCase{"AnotherLiveValveInLowerCase", {{"V-1"}, {"ab12"}}, "AB12", true},
        DuplicateCase{"TypedInLowerCase", {{"V-1"}, {"AB12"}}, "ab12", true},
        DuplicateCase{"AFreeSlotHoldingTheNumber", {{"V-1"}, {"AB12", "", 'T'}}, "AB12", false},
        DuplicateCase{"ALongerNumber", {{"V-1"}, {"AB123"}}, "AB12", false},
        DuplicateCase{"ValveBeyondTheCapacityIsNotLooked",
                      [] {
                        // Records 1 to 50 fill the capacity, so AB12 lands in record 51, where the
                        // check does not reach.
                        std::vector<Valve> v = ValveScenario::Numbered(50);
                        v.push_back({"AB12"});
                        return v;
                      }(),
                      "AB12", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Another user's add past the capacity this valve program read at start
// raised the capacity entry: their valve's number is taken.
TEST_F(ValveScenario, AValveAnotherUserAddedPastTheCapacityReadAtStartIsADuplicate) {
  Install();
  std::vector<Valve> valves = Numbered(50);
  valves.push_back({"AB12"});
  WriteValves(valves);
  Key(kEnter);
  // This must run inside the script: raising the entry before Run() would let the program read 51
  // at its start. It also has to come before the Enter that ends the edit, since that key sets off
  // the duplicate check.
  Then([] {
    testing_support::MasterCfg raised;
    raised.capacities[common::kCapValve] = "51";
    testing_support::InstallMasterCfg(raised);
  });
  Key(kCtrlEnd);
  Type("AB12");
  Key(kEnter);
  Then([&] { EXPECT_TRUE(console.contains(kDuplicate)); });
  Key("x");
  Type("FRESH");
  Key(kEnter);
  Keys({kCtrlS, "N", kEsc});
  Run();
}

// Typing the number the record already has is no change at all.
TEST_F(ValveScenario, RetypingTheOwnNumberChangesNothing) {
  Install();
  WriteValves({{"V-1"}, {"V-2"}});
  EditField(valve::kValveNumber, "V-1");
  Keys({kPgDn});  // nothing to save: no question
  // Reaching V-2 shows that PgDn moved on at once; a question about saving would have kept V-1 on
  // the form.
  Then([this] { EXPECT_EQ(Shown(valve::kValveNumber), "V-2"); });
  Key(kEsc);
  Run();
  EXPECT_FALSE(console.contains(kDuplicate));
}

struct LookupCase {
  const char* name;
  int field;
  std::vector<ValveScenario::Company> companies;
  // Number of company records the look-up may search, whichever of the two files the case uses.
  long capacity;
  std::string typed;
  std::string stored;  // the field afterwards, trailing blanks removed
};

void PrintTo(const LookupCase& c, std::ostream* os) {
  *os << c.name;
}

class ValveCompanyLookup : public ValveScenario,
                           public ::testing::WithParamInterface<LookupCase> {};

TEST_P(ValveCompanyLookup, StoresNumberAndNameOrTheTypedText) {
  const LookupCase& c = GetParam();
  Install();
  std::vector<std::string> cfg = plat::ReadTextLines("MASTER.CFG");
  // Indexes count from 0, so these are entries 16 and 17. Setting both lets one value serve
  // manufacturer and vendor cases alike. Install() must come first because it provides the file
  // read here.
  cfg[15] = cfg[16] = std::to_string(c.capacity);
  plat::WriteTextLines("MASTER.CFG", cfg);
  WriteValves({{"V-1"}});
  WriteCompanies(c.field == valve::kValveManufacturer ? "MANUFACT.LST" : "VENDOR.LST", c.companies);
  // A hit appends the name, as V140 becomes "V140, TRI-STATE", while a miss leaves the text alone.
  // A new case whose hit stored exactly the typed text would be taken for a miss.
  const bool found = c.stored != c.typed;
  // The highlight starts on the first field, so one Down for each field before the target brings
  // it there.
  for (int f = valve::kFirstFormField; f < c.field; ++f) Key(kDown);
  Keys({kEnter, kCtrlEnd});
  Type(c.typed);
  Key(kEnter);
  Then([&] {
    EXPECT_EQ(console.contains(kNoMatch), !found);
    if (!found) {
      EXPECT_EQ(console.text(21, 26, 27), kNoMatch);
    }
  });
  // Only the no-match message waits for a key; after a hit the x would reach the form.
  if (!found) Key("x");
  // Y saves the record, which the check after Run() reads back from the file.
  Keys({kCtrlS, "Y", kEsc});
  Run();
  EXPECT_EQ(common::TrimRight(ValveAt(1).get(c.field)), c.stored);
}

// At 13 characters the name fits the 36 left after "m7, ", so the trimmed result is "m7, ACME
// VALVE CO".
const std::string kAcme = "ACME VALVE CO";
// The number, ", " and the 40-character name, cut to the 40 of the field.
const std::string kAcmeField = "m7, " + common::Fit(kAcme, 36);

// The stored number keeps the case it was typed in, m7 and not the file's M7. In the last case a
// capacity of 1 ends the search at M1, so M7 in record 2 is not found.
INSTANTIATE_TEST_SUITE_P(Cases, ValveCompanyLookup,
                         ::testing::Values(LookupCase{"ManufacturerFoundWhateverTheCase",
                                                      valve::kValveManufacturer,
                                                      {{"M1", "OTHER"}, {"M7", kAcme}},
                                                      50,
                                                      "m7",
                                                      common::TrimRight(kAcmeField)},
                                           LookupCase{"VendorFound",
                                                      valve::kValveVendor,
                                                      {{"V140", "TRI-STATE"}},
                                                      50,
                                                      "V140",
                                                      "V140, TRI-STATE"},
                                           LookupCase{"UnknownNumberKeptAsTyped",
                                                      valve::kValveManufacturer,
                                                      {{"M1", "OTHER"}},
                                                      50,
                                                      "M9 typed",
                                                      "M9 typed"},
                                           LookupCase{"FreeCompanyRecordIsNoMatch",
                                                      valve::kValveVendor,
                                                      {{"V7", "GONE", 'T'}},
                                                      50,
                                                      "V7",
                                                      "V7"},
                                           LookupCase{"CompanyPastItsCapacityIsNoMatch",
                                                      valve::kValveManufacturer,
                                                      {{"M1", "OTHER"}, {"M7", kAcme}},
                                                      1,
                                                      "M7",
                                                      "M7"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DateCase {
  const char* name;
  // The key that ends the edit, which decides whether the typed date survives.
  plat::KeyString end;
  std::string stored;
};
void PrintTo(const DateCase& c, std::ostream* os) {
  *os << c.name;
}

class ValveDateRule : public ValveScenario, public ::testing::WithParamInterface<DateCase> {};

// The fake clock's day is 01-05-1995.
TEST_P(ValveDateRule, EnterGivesTodayEscKeepsTheText) {
  const DateCase& c = GetParam();
  Install();
  WriteValves({{"V-1"}});
  // Both date fields follow the same rule, so one run edits the two and expects the same text in
  // each.
  for (int field : {valve::kValvePurchaseDate, valve::kValveInService}) {
    EditField(field, "1/2/93", c.end);
  }
  Keys({kCtrlS, "Y", kEsc});
  Run();
  EXPECT_EQ(common::TrimRight(ValveAt(1).get(valve::kValvePurchaseDate)), c.stored);
  EXPECT_EQ(common::TrimRight(ValveAt(1).get(valve::kValveInService)), c.stored);
}

// With Enter the typed 1/2/93 gives way to the clock's day with a two-digit year; Ctrl-C keeps the
// text just as Esc does.
INSTANTIATE_TEST_SUITE_P(Cases, ValveDateRule,
                         ::testing::Values(DateCase{"Enter", kEnter, "01-05-95"},
                                           DateCase{"Esc", kEsc, "1/2/93"},
                                           DateCase{"CtrlC", "\x03", "1/2/93"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The field modes: upper case for the model, as typed for the type.
TEST_F(ValveScenario, FieldsKeepTheirModes) {
  Install();
  WriteValves({{"V-1"}});
  EditField(valve::kValveModel, "gate-9");
  EditField(valve::kValveType, "Gate");
  EditField(valve::kValveLocation, "pump room");
  // Saving first means the case of the letters is judged on the stored record, not on the form.
  Keys({kCtrlS, "Y", kEsc});
  Run();
  EXPECT_EQ(common::TrimRight(ValveAt(1).get(valve::kValveModel)), "GATE-9");
  EXPECT_EQ(common::TrimRight(ValveAt(1).get(valve::kValveType)), "Gate");
  EXPECT_EQ(common::TrimRight(ValveAt(1).get(valve::kValveLocation)), "PUMP ROOM");
}

}  // namespace
}  // namespace valve_test
