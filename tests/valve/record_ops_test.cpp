// Add, Copy and Notes: the free slot, the number list lines, the raised
// capacity, and a full disk while adding.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "tests/valve/valve_fixture.h"

namespace valve_test {
namespace {

using valve::kValveDesc1;
using valve::kValveNumber;
using valve::kValveSerial;
using valve::kValveType;

// Fields are stored padded with blanks to their full width, so trimming lets the expectations
// below be written without the padding.
std::string Field(const common::Record& r, int field) {
  return common::TrimRight(r.get(field));
}

TEST_F(ValveScenario, AddFillsTheFirstFreeSlotAndListsTheNumber) {
  Install();
  // Slots 2 and 4 are free. The new valve must land in slot 2, which leaves V-3 where it is.
  WriteValves({{"V-1"}, FreeSlot(), {"V-3"}, FreeSlot()});
  Key(kCtrlA);
  Then([this] { EXPECT_TRUE(console.contains("Add Record to Database")); });
  // The number is typed in lower case and comes back as NEW-2, while the description keeps its
  // mixed case: only the number is upper-cased.
  AddKeys({{kValveNumber, "new-2"}, {kValveDesc1, "Added Valve"}, {kValveType, "Ball"}});
  Then([this] {
    EXPECT_EQ(Shown(kValveNumber), "NEW-2");
    EXPECT_TRUE(console.contains("Hit F1 for Menu  -  Hit <ESC> to Quit"));
  });
  Key(kEsc);  // already saved: no question
  Run();
  EXPECT_FALSE(console.contains("Should Record Be Saved."));
  const common::Record r = ValveAt(2);
  EXPECT_EQ(r.status(), 'F');
  EXPECT_EQ(Field(r, kValveNumber), "NEW-2");
  EXPECT_EQ(Field(r, kValveDesc1), "Added Valve");
  EXPECT_EQ(Field(r, kValveType), "Ball");
  // The new number stands last although its record lies before V-3: adding appends a line to the
  // list and does not rebuild it in slot order. Each line is padded to eight characters.
  EXPECT_EQ(NumberList(), (std::vector<std::string>{"V-1     ", "V-3     ", "NEW-2   "}));
}

// The status alone makes a record live. A blank number is stored as eight blanks and gets no line
// in the number list, so the list can be shorter than the count of live records.
TEST_F(ValveScenario, AddWithEveryFieldBlankCreatesALiveRecord) {
  Install();
  WriteValves({{"V-1"}, FreeSlot()});
  Key(kCtrlA);
  AddKeys({});
  Key(kEsc);
  Run();
  EXPECT_EQ(ValveAt(2).status(), 'F');
  EXPECT_EQ(ValveAt(2).get(kValveNumber), std::string(8, ' '));
  EXPECT_EQ(NumberList(), (std::vector<std::string>{"V-1     "}));
}

TEST_F(ValveScenario, AddRefusesADuplicateAndAsksAgain) {
  Install();
  // The existing number is given in lower case and typed in capitals, so the refusal has to ignore
  // case.
  WriteValves({{"ab12"}, FreeSlot()});
  Key(kCtrlA);
  Type("AB12");
  Key(kEnter);
  Then([this] { EXPECT_TRUE(console.contains("NUMBER ALREADY EXISTS")); });
  Key("x");
  Then([this] {
    // Once a key has dismissed the message, the refused number is gone from the field and the form
    // waits for another one.
    EXPECT_EQ(console.text(valve::FieldRow(kValveNumber), valve::kValueColumn, 8),
              std::string(8, ' '));
  });
  Key(kCtrlEnd);
  AddKeys({{kValveNumber, "AB13"}});
  Key(kEsc);
  Run();
  EXPECT_EQ(Field(ValveAt(2), kValveNumber), "AB13");
  EXPECT_EQ(NumberList(), (std::vector<std::string>{"AB12    ", "AB13    "}));
}

TEST_F(ValveScenario, AddToAFullFileRaisesTheCapacityInTheSignedForm) {
  Install();
  // Fifty live valves fill the capacity of 50, so there is no free slot and the new valve has to
  // become record 51.
  WriteValves(Numbered(50));
  Key(kCtrlA);
  AddKeys({{kValveNumber, "V51"}});
  // Paging back to V50 and forward to V51 shows that the running program uses the raised capacity
  // too, not just the configuration file.
  Keys({kPgUp});
  Then([this] { EXPECT_EQ(Shown(kValveNumber), "V50"); });
  Key(kPgDn);
  Then([this] { EXPECT_EQ(Shown(kValveNumber), "V51"); });
  Key(kEsc);
  Run();
  const std::vector<std::string> cfg = plat::ReadTextLines("MASTER.CFG");
  EXPECT_EQ(cfg.size(), 36u);
  // The capacity is the 23rd line of the file. The leading blank is the place of the sign, and the
  // count of 36 lines above shows that the rewrite dropped none of the others.
  EXPECT_EQ(cfg.at(22), " 51");
  EXPECT_EQ(Field(ValveAt(51), kValveNumber), "V51");
}

// A capacity lowered below valves in use (the data paths screen takes
// any value up to 50): the raised capacity passes over them rather than
// writing the new valve over one, and brings them back into view.
TEST_F(ValveScenario, AddAboveALoweredCapacityOverwritesNoValve) {
  Install({.valveCapacity = "5"});
  WriteValves(Numbered(8));
  Key(kCtrlA);
  AddKeys({{kValveNumber, "NEW"}});
  Key(kEsc);
  Run();
  const auto valves = Valves();
  // Fatal on purpose: the loop and valves[8] below index the vector and would read past its end if
  // the new record were missing.
  ASSERT_EQ(valves.size(), 9u);
  for (int n = 1; n <= 8; ++n)
    EXPECT_EQ(Field(valves[n - 1], kValveNumber), Numbered(8)[n - 1].number);
  EXPECT_EQ(Field(valves[8], kValveNumber), "NEW");
  // Raising 5 by one would give slot 6, which is in use, as are 7 and 8. The first slot that can
  // be taken is 9, and that becomes the capacity.
  EXPECT_EQ(plat::ReadTextLines("MASTER.CFG").at(22), " 9");
}

TEST_F(ValveScenario, AddLooksUpTheCompanies) {
  Install();
  WriteValves({{"V-1"}, FreeSlot()});
  WriteCompanies("MANUFACT.LST", {{"M7", "ACME VALVE CO"}});
  WriteCompanies("VENDOR.LST", {{"S1", "SUPPLY HOUSE"}});
  Key(kCtrlA);
  AddKeys({{kValveNumber, "V-2"}, {valve::kValveManufacturer, "M7"}, {valve::kValveVendor, "S1"}},
          true);
  Key(kEsc);
  Run();
  // Only the code M7 was typed. The record stores the code, a comma and the name found in the
  // company list, not the code alone.
  EXPECT_EQ(Field(ValveAt(2), valve::kValveManufacturer), "M7, ACME VALVE CO");
  EXPECT_EQ(Field(ValveAt(2), valve::kValveVendor), "S1, SUPPLY HOUSE");
}

// The copy keeps every field but the number and the serial number.
TEST_F(ValveScenario, CopyTakesANewNumberAndSerialIntoAFreeSlot) {
  Install();
  WriteValves({{"V-1", "FEED VALVE", 'F', "SN-1", "M7, ACME"}, FreeSlot()});
  // The source valve has a history file. The check for V-2.HST at the end shows that copying a
  // record does not copy its history.
  WriteFile("DATA/V-1.HST", std::string(162, 'S'));
  Key(kCtrlC);
  Then([this] {
    EXPECT_TRUE(console.contains("Copy Record to Database"));
    // The source's fields are already on the form before a number is typed; the serial number is
    // blanked because it must not be carried over.
    EXPECT_EQ(Shown(kValveDesc1), "FEED VALVE");
    EXPECT_EQ(Shown(kValveSerial), "");
  });
  Type("V-2");
  Key(kEnter);
  Type("SN-2");
  Key(kEnter);
  Then([this] { EXPECT_TRUE(console.contains("Should Record Be Saved.")); });
  Key("y");
  // After the save the copy, not the source, is the current record.
  Then([this] { EXPECT_EQ(Shown(kValveNumber), "V-2"); });
  Key(kEsc);
  Run();
  const common::Record copy = ValveAt(2);
  EXPECT_EQ(copy.status(), 'F');
  EXPECT_EQ(Field(copy, kValveNumber), "V-2");
  EXPECT_EQ(Field(copy, kValveSerial), "SN-2");
  EXPECT_EQ(Field(copy, kValveDesc1), "FEED VALVE");
  EXPECT_EQ(Field(copy, valve::kValveManufacturer), "M7, ACME");
  EXPECT_EQ(Field(ValveAt(1), kValveSerial), "SN-1");
  EXPECT_FALSE(plat::FileExists("DATA\\V-2.HST"));
  EXPECT_EQ(NumberList(), (std::vector<std::string>{"V-1     ", "V-2     "}));
}

// One way of giving up a copy, with the keys that lead there and what is left in the number list
// afterwards.
struct CopyEnd {
  const char* name;
  std::vector<plat::KeyString> keys;  // after Ctrl-C
  // True when the new number has its line in the list although the record was not saved. Answering
  // No does not take that line out again.
  bool numberListed;
};
// GoogleTest finds this by its name and prints the case name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const CopyEnd& c, std::ostream* os) {
  *os << c.name;
}

class ValveCopyAbandoned : public ValveScenario, public ::testing::WithParamInterface<CopyEnd> {};

TEST_P(ValveCopyAbandoned, LeavesTheSourceCurrentAndTheSlotFree) {
  Install();
  WriteValves({{"V-1", "FEED VALVE"}, FreeSlot()});
  Key(kCtrlC);
  Keys(GetParam().keys);
  Then([this] {
    EXPECT_EQ(Shown(kValveNumber), "V-1");
    EXPECT_EQ(Shown(kValveDesc1), "FEED VALVE");
  });
  Key(kEsc);
  Run();
  // Status T marks a free slot and F a live record, so the slot can still be taken by a later add
  // or copy.
  EXPECT_EQ(ValveAt(2).status(), 'T');
  EXPECT_EQ(NumberList().size(), GetParam().numberListed ? 2u : 1u);
}

// In the second case V-1 is refused because the source itself holds it; x dismisses the message
// and Enter then leaves the number blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValveCopyAbandoned,
    ::testing::Values(
        CopyEnd{"NumberLeftBlank", {kEnter}, false},
        CopyEnd{"DuplicateThenBlank", {"V", "-", "1", kEnter, "x", kCtrlEnd, kEnter}, false},
        CopyEnd{"SaveAnsweredNo", {"V", "-", "2", kEnter, kEnter, "n"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ValveScenario, NotesAreKeptUnderTheValveNumberAndDescription) {
  Install();
  WriteValves({{"V-1", "FEED VALVE"}, {"V-2", "DRAIN VALVE"}});
  // Moving to the second valve first shows that the notes belong to the current record and not to
  // record 1.
  Key(kPgDn);
  Key(kCtrlN);
  Then([this] {
    // Only fifteen columns are read, which cuts the last letter of "V-2, DRAIN VALVE".
    EXPECT_EQ(console.text(8, 29, 15), "V-2, DRAIN VALV");
    EXPECT_TRUE(console.contains("Hit <ENTER> to Edit Field - Hit ESC to Save & Quit"));
  });
  // Down moves to the second note line, which is shown on row 11 and stored in field 5. The first
  // line is on row 10 and in field 4, as the next test uses it.
  Keys({kDown, kEnter});
  Type("Check the stem packing.");
  Keys({kEnter, kEsc});
  Key(kCtrlN);  // read again from the file
  Then([this] { EXPECT_EQ(console.text(11, 3, 23), "Check the stem packing."); });
  Key(kEsc);
  Key(kEsc);
  Run();
  const auto notes = RecordsOf("DATA\\NOTES.VLV", common::kTaskNotesLayout);
  // The notes were opened twice but there is one record: the second opening found it again by
  // number and description.
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].status(), 'F');
  EXPECT_EQ(Field(notes[0], 2), "V-2");
  EXPECT_EQ(Field(notes[0], 3), "DRAIN VALVE");
  EXPECT_EQ(Field(notes[0], 5), "Check the stem packing.");
}

// A changed description line 1 starts new, empty notes; the old stay.
TEST_F(ValveScenario, NotesOfAChangedDescriptionAppearEmpty) {
  Install();
  WriteValves({{"V-1", "FEED VALVE"}});
  Key(kCtrlN);
  Keys({kEnter});
  Type("Old note.");
  Keys({kEnter, kEsc});
  EditField(kValveDesc1, "NEW NAME");
  Keys({kCtrlS, "y", kCtrlN});
  Then([this] { EXPECT_EQ(console.text(10, 3, 9), std::string(9, ' ')); });
  Keys({kEsc, kEsc});
  Run();
  const auto notes = RecordsOf("DATA\\NOTES.VLV", common::kTaskNotesLayout);
  // The second record exists although nothing was typed into it: opening and leaving the notes is
  // enough to write one under the new description.
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(Field(notes[0], 4), "Old note.");
  EXPECT_EQ(Field(notes[1], 3), "NEW NAME");
}

// Files cannot grow: the new record cannot be written.  The error handler
// ends the program and the valve file is as it was.
TEST_F(ValveScenario, FullDiskWhileAddingLosesNothing) {
  Install();
  WriteValves(Numbered(50));
  const std::string before = ReadFile("DATA/VALVE.LST");
  // By default this signal ends the process when a write passes the size limit. Ignored, the write
  // just fails, and the program gets an error it can handle.
  auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  Key(kCtrlA);
  // The limit is set as a step, after the start-up has written its files. It holds for each file
  // separately, so RUXERR.LOG, being smaller than the valve file, can still be written.
  Then([&] {
    rlimit lim = old;
    // Just the soft limit is lowered. The hard one stays as it was, so the old value can be put
    // back below.
    lim.rlim_cur = before.size();
    setrlimit(RLIMIT_FSIZE, &lim);
  });
  AddKeys({{kValveNumber, "V51"}});
  Then([this] { EXPECT_TRUE(console.contains("ERROR --->  61")); });
  Key("x");
  const int status = Run();
  // Limit and signal handler belong to the whole process and would otherwise carry over into the
  // tests that follow.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(ReadFile("DATA/VALVE.LST"), before);
  EXPECT_NE(ReadFile("RUXERR.LOG").find("VALVE.EXE         Error  =  61 At "), std::string::npos);
}

}  // namespace
}  // namespace valve_test
