// The history log of an item: the ".HST" file the task program's posting
// writes, in the modes of the LOG menu with the equipment labels.
#include <gtest/gtest.h>

#include <memory>

#include "common/history_log.h"
#include "tests/equip/equip_fixture.h"
#include "tests/support/held_elsewhere.h"
#include "tests/support/record_holder.h"

namespace equip_test {
namespace {

using common::kHistoryCompletedBy;
using common::kHistoryCost;
using common::kHistoryDate;
using common::kHistoryExtra;
using common::kHistoryHours;
using common::kHistoryOwner;
using common::kHistoryPriority;
using common::kHistoryTask;

// An entry as the posting writes it: owner number, Task 1, date, cost,
// meter reading, man-hours, completed by, "U".
struct Entry {
  // The record's status byte. Rows given 'U' or 'S' here are entries in use. A row given 'T' is a
  // free slot, which the print and the sort below leave out even when it still holds text.
  char status;
  // The order follows the equipment form, so meter comes before hours. WriteHistory puts these
  // texts into history fields whose constants carry other names.
  std::string task, date, cost, meter, hours, by;
};

class EquipHistory : public EquipScenario {
 public:
  // P-101 comes first in the register, so it is the record on screen when the LOG menu is chosen,
  // and its number names the history file.
  void InstallItem() {
    Install();
    WriteEquipment({Item("P-101", {{kDescription, "FEED PUMP"}}), Item("X-9")});
  }
  // The equipment history reuses the task history's field numbers with shifted meanings: meter
  // goes to kHistoryHours, hours to kHistoryCompletedBy and by to kHistoryPriority. The status is
  // stored twice, as the status byte and as text in kHistoryExtra.
  void WriteHistory(const std::vector<Entry>& entries) {
    std::vector<Row> rows;
    for (const Entry& e : entries)
      rows.push_back({e.status,
                      {{kHistoryOwner, "P-101"},
                       {kHistoryTask, e.task},
                       {kHistoryDate, e.date},
                       {kHistoryCost, e.cost},
                       {kHistoryHours, e.meter},
                       {kHistoryCompletedBy, e.hours},
                       {kHistoryPriority, e.by},
                       {kHistoryExtra, std::string(1, e.status)}}});
    WriteRecords("P-101.HST", common::kEquipmentHistoryLayout, rows);
  }
  std::vector<common::Record> History() {
    return RecordsOf("P-101.HST", common::kEquipmentHistoryLayout);
  }
  // Names come back in file order, so one comparison checks both which entries are there and how
  // they are ordered.
  std::vector<std::string> Tasks() {
    std::vector<std::string> out;
    for (const auto& r : History()) out.push_back(Field(r, kHistoryTask));
    return out;
  }
  // Trims on the right alone, so the leading blank of a stored number stays visible to the test: "
  // 18420", not "18420".
  std::string ShownEntry(int field) {
    return common::TrimRight(
        console.text(common::HistoryFieldRow(field), common::kHistoryValueColumn, 20));
  }
  // LOG is the sixth menu. Its items as used here are 1 add, 2 edit, 3 delete by date, 4 view, 5
  // print and 7 sort.
  void Log(int mode) { Choose(6, mode); }
};

TEST_F(EquipHistory, AddWritesTheNumberAndTheFieldsUnderTheEquipmentLabels) {
  InstallItem();
  Log(1);
  // Keys and checks are queued and take effect inside Run(), so this check sees the screen as it
  // is after the menu choice and before the typing that follows.
  Then([this] {
    EXPECT_TRUE(console.contains("Meter Reading."));
    EXPECT_TRUE(console.contains("Completed By.."));
    EXPECT_FALSE(console.contains("Priority [1-5]"));
  });
  // Six fields are typed, in form order. The owner number is not among them, yet the stored entry
  // must carry P-101, so the program has to fill it in.
  for (const char* text : {"REPACK PUMP", "03-15-26", "240", "18500", "6", "Morales"}) {
    Type(text);
    Key(kEnter);
  }
  // The answer given here becomes the status of the stored entry: "s" gives 'S'.
  Key("s");
  Key(kEsc);
  Run();
  const auto entries = History();
  ASSERT_EQ(entries.size(), 1u);
  const common::Record& e = entries[0];
  EXPECT_EQ(e.status(), 'S');
  EXPECT_EQ(Field(e, kHistoryOwner), "P-101");
  EXPECT_EQ(Field(e, kHistoryTask), "REPACK PUMP");
  EXPECT_EQ(Field(e, kHistoryDate), "03-15-26");
  EXPECT_EQ(Field(e, kHistoryCost), "240");
  EXPECT_EQ(Field(e, kHistoryHours), "18500");       // meter reading
  EXPECT_EQ(Field(e, kHistoryCompletedBy), "6");     // man-hours
  EXPECT_EQ(Field(e, kHistoryPriority), "Morales");  // completed by
}

TEST_F(EquipHistory, ViewShowsAPostedEntryUnderItsLabels) {
  InstallItem();
  WriteHistory({{'U', "REPLACE SEAL", "01-05-26", " 310", " 18420", " 3", "MORALES"},
                {'S', "LUBE", "02-01-26", " 20", " 18900", " 1", "KOWALSKI"}});
  Log(4);
  Then([this] {
    EXPECT_EQ(ShownEntry(kHistoryTask), "REPLACE SEAL");
    EXPECT_EQ(ShownEntry(kHistoryHours), " 18420");
    EXPECT_EQ(ShownEntry(kHistoryPriority), "MORALES");
    EXPECT_NE(console.rowText(8).find("P-101, FEED PUMP"), std::string::npos);
  });
  Key(kPgDn);
  Then([this] { EXPECT_EQ(ShownEntry(kHistoryTask), "LUBE"); });
  Key(kEsc);
  Key(kEsc);
  Run();
}

TEST_F(EquipHistory, PrintListsTheEntriesUnderTheItemsTitle) {
  InstallItem();
  // The free row keeps a text in its task field on purpose. A printout that skipped rows for being
  // blank, and not for their status, would show "FREE".
  WriteHistory({{'U', "REPLACE SEAL", "01-05-26", " 310", " 18420", " 3", "MORALES"},
                {'T', "FREE", "", "", "", "", ""}});
  Log(5);
  Key(kEsc);
  Run();
  EXPECT_NE(printer.output.find("EQUIPMENT HISTORY FOR #P-101"), std::string::npos);
  EXPECT_NE(printer.output.find("REPLACE SEAL"), std::string::npos);
  EXPECT_NE(printer.output.find("Meter Reading"), std::string::npos);
  EXPECT_EQ(printer.output.find("FREE"), std::string::npos);
}

TEST_F(EquipHistory, SortOrdersTheEntriesByDate) {
  InstallItem();
  // The entries stand as March, January, free, February, so the expected result needs entries
  // moved both ways and the free slot dropped.
  WriteHistory({{'S', "MAR", "03-01-26", "", "", "", ""},
                {'U', "JAN", "01-10-26", "", "", "", ""},
                {'T', "FREE", "", "", "", "", ""},
                {'S', "FEB", "02-20-26", "", "", "", ""}});
  Log(7);
  Key(kEsc);
  Run();
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"JAN", "FEB", "MAR"}));
  // The sort goes through one external command. "/+1" compares from the first column, so the sort
  // key has to stand at the start of each line of the input file.
  EXPECT_EQ(commands.commands, (std::vector<std::string>{"SORT /+1 <HISSORT.DAT >HISSORT.001"}));
}

// The gates of the LOG items: a refused item leaves the history as it is.
struct LogGateCase {
  const char* name;
  // The user's level as text, the form in which Install takes it.
  std::string level;
  int mode;
};
void PrintTo(const LogGateCase& c, std::ostream* os) {
  *os << c.name;
}
class EquipHistoryGates : public EquipHistory, public ::testing::WithParamInterface<LogGateCase> {};

TEST_P(EquipHistoryGates, RefuseBelowTheirLevel) {
  const LogGateCase& c = GetParam();
  Install({.capacities = {}, .security = "Y", .levelText = c.level});
  WriteEquipment({Item("P-101")});
  // The dates are out of order on purpose: a sort that got past the gate would change the file and
  // fail the comparison below.
  WriteHistory(
      {{'S', "MAR", "03-01-26", "", "", "", ""}, {'U', "JAN", "01-10-26", "", "", "", ""}});
  const std::string before = ReadFile("DATA/P-101.HST");
  Log(c.mode);
  Key(kEsc);
  Run();
  EXPECT_EQ(ReadFile("DATA/P-101.HST"), before);
  // The file comparison cannot notice a print, which leaves the history alone, so the command list
  // and the printer are checked as well.
  EXPECT_TRUE(commands.commands.empty());
  EXPECT_TRUE(printer.output.empty());
}

INSTANTIATE_TEST_SUITE_P(Levels, EquipHistoryGates,
                         ::testing::Values(LogGateCase{"AddAtLevel2", "2", 1},
                                           LogGateCase{"EditAtLevel2", "2", 2},
                                           LogGateCase{"DeleteByDateAtLevel3", "3", 3},
                                           LogGateCase{"PrintAtLevel0", "0", 5},
                                           LogGateCase{"SortAtLevel1", "1", 7}),
                         [](const auto& info) { return std::string(info.param.name); });

// A record without a number (an empty register, a deleted item) has no
// history: every mode says so and no nameless ".HST" file is made.
class EquipHistoryWithoutNumber : public EquipHistory, public ::testing::WithParamInterface<int> {};

TEST_P(EquipHistoryWithoutNumber, IsRefusedWithAMessage) {
  Install();
  WriteEquipment({FreeItem()});
  Log(GetParam());
  Then([this] { EXPECT_TRUE(console.contains("NO EQUIPMENT NUMBER, NO HISTORY")); });
  Key("x");
  Key(kEsc);
  Run();
  EXPECT_FALSE(plat::FileExists("DATA\\.HST"));
  EXPECT_TRUE(commands.commands.empty());
  EXPECT_TRUE(printer.output.empty());
}

// The end of Range is exclusive, so this runs modes 1 to 7.
INSTANTIATE_TEST_SUITE_P(Modes, EquipHistoryWithoutNumber, ::testing::Range(1, 8),
                         [](const auto& info) { return "Mode" + std::to_string(info.param); });

// Another user at the same item's history.
class EquipHistoryLock : public EquipHistory {
 public:
  // Slot 1 is in use, slot 2 is free and slot 3 is in use. The free slot in the middle is what the
  // add test fills from outside and what the sort test expects to disappear.
  void SetUp() override {
    InstallItem();
    WriteHistory({{'U', "REPLACE SEAL", "01-05-26", " 310", " 18420", " 3", "MORALES"},
                  {'T', "", "", "", "", "", ""},
                  {'S', "LUBE", "02-01-26", " 20", " 18900", " 1", "KOWALSKI"}});
    before = ReadFile("DATA/P-101.HST");
  }
  void ExpectTold(const std::string& text) {
    // The text is captured by value because the check runs later, inside Run(), when the caller's
    // temporary string is gone.
    Then([this, text] { EXPECT_TRUE(console.contains(text)) << text; });
    Key("x");  // the message box's key
  }
  static constexpr const char* kFile = "DATA\\P-101.HST";
  // Has to agree with the record length of the equipment history layout, or the outside locks and
  // writes would cover other bytes than the entry meant.
  static constexpr int kLength = 162;
  std::string before;
};

TEST_F(EquipHistoryLock, AnEntryAnotherUserEditsIsOnlyViewed) {
  // Lives to the end of the test, so record 1 stays held during the whole of Run().
  testing_support::RecordHeldElsewhere other(kFile, kLength, 1);
  ASSERT_TRUE(other.held());
  Log(2);
  Key(kEnter);
  ExpectTold("IN USE BY ANOTHER USER - VIEW ONLY");
  // Tries to save although the entry is view only. The message must come a second time and the
  // file must keep its bytes.
  Key("s");
  ExpectTold("IN USE BY ANOTHER USER - VIEW ONLY");
  Key(kEsc);
  Key(kEsc);
  Run();
  EXPECT_EQ(ReadFile("DATA/P-101.HST"), before);
}

TEST_F(EquipHistoryLock, AnAddGoesPastTheSlotAPostingFilledMeanwhile) {
  common::Record posted(common::kEquipmentHistoryLayout);
  posted.bytes()[0] = 'S';
  posted.set(kHistoryOwner, "P-101");
  posted.set(kHistoryTask, "POSTED");
  Log(1);
  // Runs once the add has been chosen but before its fields are typed and saved, so slot 2 is free
  // when the add begins and taken when it ends.
  Then([&] { testing_support::WriteRecordElsewhere(kFile, 2, posted.bytes()); });
  for (const char* text : {"REPACK PUMP", "03-15-26", "240", "18500", "6", "Morales"}) {
    Type(text);
    Key(kEnter);
  }
  Key("u");
  Key(kEsc);
  Run();
  // The new entry lands in slot 4, behind LUBE. Had the add kept to slot 2, "POSTED" would be
  // missing from this list.
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"REPLACE SEAL", "POSTED", "LUBE", "REPACK PUMP"}));
}

TEST_F(EquipHistoryLock, TheSortWaitsForTheOtherProgramToCloseTheHistory) {
  // Held through a pointer so that a queued step can release the file halfway through the run.
  auto viewer =
      std::make_unique<testing_support::HeldElsewhere>(testing_support::FileOpen(kFile, kLength));
  ASSERT_TRUE(viewer->held());
  Log(7);
  ExpectTold("IN USE BY ANOTHER USER - NOT SORTED");
  // The unchanged file is checked before the release, and the second sort is queued after it, so
  // the same menu item is seen both refused and carried out.
  Then([&] {
    EXPECT_EQ(ReadFile("DATA/P-101.HST"), before);
    viewer.reset();
  });
  Log(7);
  Key(kEsc);
  Run();
  // The two entries were already in date order, so the visible effect of the second sort is that
  // the free slot between them is gone.
  EXPECT_EQ(Tasks(), (std::vector<std::string>{"REPLACE SEAL", "LUBE"}));
}

}  // namespace
}  // namespace equip_test
