// The data paths screen: selection, directory and capacity edits, the
// growth of the data files, the directory question and the error window.
#include <filesystem>
#include <iterator>

#include "main/setup.h"
#include "tests/main/setup_fixture.h"
#include "tests/support/record_holder.h"

namespace setup_test {
namespace {

namespace fs = std::filesystem;

class PathScreen : public SetupScenario {
 protected:
  // Every directory entry is "DATA\", every capacity "50".
  void SetUp() override {
    Install();
    fs::create_directory("DATA");
  }
  // From the screen's first item, select item n and open it.
  void OpenItem(int n) {
    for (int i = 1; i < n; ++i) Key(kDown);
    Key(kEnter);
  }
  void KeepDirectory() { Key(kEnter); }
  void Run(int level = 4) {
    state = Session(level);
    rux::PathSetup(state);
  }
  rux::RuxState state;
};

// Vendor records 1..count with distinct field values.
std::vector<common::Record> Vendors(int count) {
  std::vector<common::Record> out;
  for (int n = 1; n <= count; ++n)
    out.push_back(RecordOf(common::kCompanyLayout,
                           {"F", "V" + std::to_string(n), "Vendor " + std::to_string(n),
                            std::to_string(n) + " Mill Road", "Milltown", "OH"}));
  return out;
}

TEST_F(PathScreen, ShowsDirectoriesCapacitiesAndTotals) {
  SetEntries({{18, "7"}});
  Then([&] {
    EXPECT_EQ(console.text(3, 22, 37), "Program Path/Record Length Setup Menu");
    EXPECT_EQ(console.text(10, 7, 20), "[1] Manufacturer.. :");
    EXPECT_EQ(console.text(17, 7, 20), "[8] Valve Data.....:");
    EXPECT_EQ(console.text(10, 28, 5), "DATA\\");
    EXPECT_EQ(console.text(10, 58, 2), "50");
    EXPECT_EQ(console.text(10, 66, 6), " 10000");
    EXPECT_EQ(console.text(12, 66, 6), " 2912 ");  // 7 x 416
    EXPECT_EQ(console.text(14, 66, 6), " 39550");  // 50 x 791
    EXPECT_EQ(console.text(16, 66, 6), "      ");  // work orders: no total
    EXPECT_EQ(console.text(17, 66, 6), " 15450");
    EXPECT_EQ(console.text(23, 8, 68),
              "Enter [#] Number To Change.....[S] To Save Changes.....[ESC] To Quit");
  });
  Key(kEsc);
  Run();
  EXPECT_EQ(UserLog().back(), "  Jump To Path Setup Menu at 08:00:00");
}

TEST_F(PathScreen, UpAndDownMoveTheSelectionRoundTheEightItems) {
  const int highlight = 4 * 16 + 15, windowText = 1 * 16 + 14;
  auto selected = [&](int row) {
    Then([&, row] {
      for (int r = 10; r <= 17; ++r)
        EXPECT_EQ(console.attr(r, 28), r == row ? highlight : windowText) << "row " << r;
    });
  };
  selected(10);
  Key(kUp);
  selected(17);
  Key(kDown);
  selected(10);
  Key(kDown);
  selected(11);
  Key("x");  // ignored: the selection stays
  selected(11);
  Key(kEsc);
  Run();
}

TEST_F(PathScreen, CapacityAboveFiftyIsStoredAsFiftyWithAWord) {
  SetEntries({{16, "40"}});
  OpenItem(1);
  KeepDirectory();
  TypeField("75");
  Then([&] {
    EXPECT_EQ(console.text(19, 17, 44), " CAPACITY ABOVE 50 IS STORED AS 50 - HIT KEY");
    EXPECT_EQ(console.text(10, 58, 5), "50   ");
  });
  Key(" ");
  Key(kEsc);
  Run();
  EXPECT_EQ(state.cfg[common::kCapManufact], "50");
  EXPECT_EQ(ConfigLines()[15], "50");
  EXPECT_EQ(RecordBytes("DATA/MANUFACT.LST", 200).size(), 50u);
}

TEST_F(PathScreen, RaisingVendorsAppendsFreeRecordsAndLeavesTheLastOneAlone) {
  SetEntries({{17, "40"}});
  WriteRecords("DATA/VENDOR.LST", Vendors(40));
  const std::vector<std::string> before = RecordBytes("DATA/VENDOR.LST", 200);
  OpenItem(2);
  KeepDirectory();
  TypeField("50");
  Key(kEsc);
  Run();
  const std::vector<std::string> after = RecordBytes("DATA/VENDOR.LST", 200);
  ASSERT_EQ(after.size(), 50u);
  for (int n = 1; n <= 40; ++n) EXPECT_EQ(after[n - 1], before[n - 1]) << "record " << n;
  const std::string freeRecord = "T" + std::string(199, ' ');
  for (int n = 41; n <= 50; ++n) EXPECT_EQ(after[n - 1], freeRecord) << "record " << n;
  EXPECT_EQ(ConfigLines()[16], "50");
}

// Beyond 50 a capacity is raised by the record editors, one record at a
// time, through the same file extension.
TEST_F(PathScreen, ExtendingVendorsFromFiftyToSixtyLeavesRecordFiftyAsItWas) {
  WriteRecords("DATA/VENDOR.LST", Vendors(50));
  const std::vector<std::string> before = RecordBytes("DATA/VENDOR.LST", 200);
  rux::ExtendRecordFile("DATA\\VENDOR.LST", common::kCompanyLayout, 50, 60);
  const std::vector<std::string> after = RecordBytes("DATA/VENDOR.LST", 200);
  ASSERT_EQ(after.size(), 60u);
  EXPECT_EQ(after[49], before[49]);
  for (int n = 51; n <= 60; ++n) {
    EXPECT_EQ(after[n - 1][0], 'T') << "record " << n;
    EXPECT_EQ(after[n - 1].substr(1), std::string(199, ' ')) << "record " << n;
  }
}

// A record another user's add holds while the file is extended is theirs
// to fill: the extension passes over it.
TEST_F(PathScreen, ExtendingPassesOverARecordAnotherUsersAddHolds) {
  WriteRecords("DATA/VENDOR.LST", Vendors(50));
  {
    testing_support::RecordHeldElsewhere add("DATA\\VENDOR.LST", 200, 55);
    rux::ExtendRecordFile("DATA\\VENDOR.LST", common::kCompanyLayout, 50, 60);
  }
  const std::vector<std::string> after = RecordBytes("DATA/VENDOR.LST", 200);
  ASSERT_EQ(after.size(), 60u);
  EXPECT_EQ(after[54], std::string(200, '\0'));
  EXPECT_EQ(after[53][0], 'T');
  EXPECT_EQ(after[55][0], 'T');
}

TEST_F(PathScreen, LoweringACapacityChangesOnlyTheEntry) {
  WriteRecords("DATA/EQUIP.LST",
               std::vector<common::Record>(50, RecordOf(common::kEquipmentLayout, {"F", "P-101"})));
  const std::string before = ReadFile("DATA/EQUIP.LST");
  OpenItem(4);
  KeepDirectory();
  TypeField("30");
  Key(kEsc);
  Run();
  EXPECT_EQ(ReadFile("DATA/EQUIP.LST"), before);
  EXPECT_EQ(state.cfg[common::kCapEquip], "30");
  // The lowered capacity is a change like any other: ESC saves it.
  EXPECT_EQ(ConfigLines()[18], "30");
}

// Records 46 to 50 are left from an earlier, larger capacity of 50: the
// free and never written ones become free records (their bytes outside
// the fields kept), the ones in use come back as they were.
TEST_F(PathScreen, RaisingOverOldRecordsFreesOnlyThoseWithoutData) {
  struct Case {
    int item;
    const char* file;
    const common::Layout* layout;
    const char* otherStatusInUse;
  };
  for (const Case& c : {Case{3, "DATA/PARTS.LST", &common::kPartLayout, "R"},
                        Case{4, "DATA/EQUIP.LST", &common::kEquipmentLayout, "C"}}) {
    SCOPED_TRACE(c.file);
    Install();
    const int covered = c.layout->covered();
    const int tail = c.layout->length - covered;
    ASSERT_GT(tail, 0);
    // Statuses of records 46..49; record 50 was never written.
    const std::vector<std::string> oldStatus = {"T", "F", c.otherStatusInUse, " "};
    const std::vector<bool> kept = {false, true, true, false};
    std::vector<common::Record> records;
    for (int n = 1; n <= 49; ++n) {
      const std::string status = n <= 45 ? "F" : oldStatus[n - 46];
      common::Record r = RecordOf(*c.layout, {status, "ID" + std::to_string(n), "Description"});
      r.bytes().replace(covered, tail, std::string(tail, char('a' + n % 26)));
      records.push_back(r);
    }
    WriteRecords(c.file, records);
    const std::vector<std::string> before = RecordBytes(c.file, c.layout->length);
    SetEntries({{c.item + 15, "45"}});
    OpenItem(c.item);
    KeepDirectory();
    TypeField("50");
    Key(kEsc);
    Run();
    const std::vector<std::string> after = RecordBytes(c.file, c.layout->length);
    ASSERT_EQ(after.size(), 50u);
    for (int n = 1; n <= 45; ++n) EXPECT_EQ(after[n - 1], before[n - 1]) << "record " << n;
    for (int n = 46; n <= 49; ++n) {
      SCOPED_TRACE("record " + std::to_string(n) + " status '" + oldStatus[n - 46] + "'");
      if (kept[n - 46]) {
        EXPECT_EQ(after[n - 1], before[n - 1]);
        continue;
      }
      common::Record expected = records[n - 1];
      expected.makeFree();
      EXPECT_EQ(after[n - 1], expected.bytes());
      EXPECT_EQ(after[n - 1].substr(covered), before[n - 1].substr(covered));
    }
    EXPECT_EQ(after[49].substr(0, covered), "T" + std::string(covered - 1, ' '));
  }
}

// The record editors take a capacity past 50 when they append; going
// through the capacity field (as after a directory change) must not cut
// it back and hide their last records.  A typed capacity is still capped.
TEST_F(PathScreen, CapacityAboveFiftyIsKeptUnlessRetyped) {
  struct Case {
    std::string entry;
    std::vector<plat::KeyString> keys;
    std::string stored;
    bool written;
  };
  const std::vector<Case> cases = {
      {" 51", {kEnter}, " 51", false},
      {"55", {kEnter}, "55", false},
      {"55", {kHome, kCtrlEnd, "7", "5", kEnter, " "}, "50", true},
      {"55", {kHome, kCtrlEnd, "5", "4", kEnter, " "}, "50", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.entry + "'");
    Install();
    fs::create_directory("DATA");
    SetEntries({{17, c.entry}, {36, "kept unless written"}});
    OpenItem(2);
    KeepDirectory();
    for (const plat::KeyString& k : c.keys) Key(k);
    Key(kEsc);
    Run();
    EXPECT_EQ(state.cfg[common::kCapVendor], c.stored);
    EXPECT_EQ(ConfigLines().size(), c.written ? 35u : 36u);
    EXPECT_EQ(ConfigLines()[16], c.stored);
  }
}

// A capacity the record editors raised is written with a leading blank;
// it is shown in line with the others and typing starts on its first
// digit.
TEST_F(PathScreen, ABlankLedCapacityIsShownAndEditedFromItsDigits) {
  SetEntries({{16, " 51"}});
  Then([&] { EXPECT_EQ(console.text(10, 58, 3), "51 "); });
  OpenItem(1);
  KeepDirectory();
  Then([&] { EXPECT_EQ(console.text(10, 58, 5), "51   "); });
  Keys("45");
  Key(kEnter);
  Then([&] { EXPECT_EQ(console.text(10, 58, 5), "45   "); });
  Key(kEsc);
  Run();
  EXPECT_EQ(state.cfg[common::kCapManufact], "45");
  EXPECT_EQ(ConfigLines()[15], "45");
}

TEST_F(PathScreen, EachItemGrowsItsOwnFiles) {
  struct Case {
    int item;
    std::vector<std::string> files;
    int length;
  };
  const std::vector<Case> cases = {
      {1, {"MANUFACT.LST"}, 200},
      {2, {"VENDOR.LST"}, 200},
      {3, {"PARTS.LST"}, 416},
      {4, {"EQUIP.LST"}, 359},
      {5, {"TASKS.LST", "TASKS.VLV"}, 791},
      {6, {"OFFPLAN.LST", "OFFPLAN.VLV"}, 780},
      {8, {"VALVE.LST"}, 309},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Install();
    fs::remove_all("DATA");
    fs::create_directory("DATA");
    SetEntries({{c.item + 15, "48"}});
    OpenItem(c.item);
    KeepDirectory();
    TypeField("50");
    Key(kEsc);
    Run();
    for (const std::string& name : c.files) {
      SCOPED_TRACE(name);
      const std::vector<std::string> records = RecordBytes("DATA/" + name, c.length);
      ASSERT_EQ(records.size(), 50u);
      EXPECT_EQ(records[48][0], 'T');
      EXPECT_EQ(records[49].substr(0, 2), "T ");
      EXPECT_EQ(records[47][0], '\0');  // up to the old capacity: not written
    }
    EXPECT_EQ(std::distance(fs::directory_iterator("DATA"), fs::directory_iterator()),
              long(c.files.size()));
  }
}

TEST_F(PathScreen, WorkOrdersHaveNoCapacityToEdit) {
  fs::create_directory("WORK");
  OpenItem(7);
  TypeField("work\\");
  // The edit ends with the directory: this ESC leaves the screen.
  Key(kEsc);
  Run();
  EXPECT_EQ(state.cfg[common::kDirWork], "WORK\\");
  EXPECT_EQ(state.cfg[common::kCapWork], "50");
  EXPECT_EQ(ConfigLines()[13], "WORK\\");
}

TEST_F(PathScreen, EscAfterAChangeWritesTheThirtyFiveLines) {
  SetEntries({{36, "dropped"}});
  fs::create_directory("VALVES");
  OpenItem(8);
  TypeField("valves\\");
  Key(kEnter);
  Key(kEsc);
  Run();
  const std::vector<std::string> lines = ConfigLines();
  ASSERT_EQ(lines.size(), 35u);
  EXPECT_EQ(lines[14], "VALVES\\");
  EXPECT_EQ(lines[0], "Test Plant");
  EXPECT_EQ(lines[34], "N");
}

TEST_F(PathScreen, EscWithoutAChangeDoesNotWrite) {
  SetEntries({{36, "kept"}});
  const std::string before = ReadFile("MASTER.CFG");
  OpenItem(1);
  KeepDirectory();
  Key(kEnter);
  Key(kEsc);
  Run();
  EXPECT_EQ(ReadFile("MASTER.CFG"), before);
}

TEST_F(PathScreen, SaveWritesAtOnce) {
  fs::create_directory("PARTS");
  OpenItem(3);
  TypeField("PARTS\\");
  Key(kEnter);
  Key("S");
  Then([&] { EXPECT_EQ(ConfigLines()[9], "PARTS\\"); });
  Key(kEsc);
  Run();
}

TEST_F(PathScreen, MissingDirectoryIsCreatedOnYes) {
  OpenItem(1);
  TypeField("newdir\\");
  Then([&] {
    EXPECT_TRUE(console.contains("Directory Create Menu"));
    EXPECT_EQ(console.text(17, 23, 34), "Directory Does Not Exist.  Create?");
  });
  Key("y");
  Then([&] {
    EXPECT_FALSE(console.contains("Directory Create Menu"));
    EXPECT_EQ(console.attr(10, 58), 4 * 16 + 15);  // on to the capacity
  });
  Key(kEnter);
  Key(kEsc);
  Run();
  EXPECT_TRUE(fs::is_directory("NEWDIR"));
  EXPECT_EQ(ConfigLines()[7], "NEWDIR\\");
}

TEST_F(PathScreen, DirectoryTypedWithoutItsBackslashGetsOne) {
  fs::create_directory("PLANT");
  OpenItem(2);
  TypeField("plant");
  Key(kEnter);
  Key(kEsc);
  Run();
  EXPECT_EQ(ConfigLines()[8], "PLANT\\");
}

TEST_F(PathScreen, DecliningGoesBackToTheDirectoryUntilItIsAccepted) {
  OpenItem(2);
  TypeField("first\\");
  Key("n");
  Then([&] {
    EXPECT_FALSE(console.contains("Directory Create Menu"));
    EXPECT_EQ(console.text(19, 17, 30), " ENTER IN DRIVE AND DIRECTORY ");
    EXPECT_EQ(console.text(11, 28, 7), "FIRST\\ ");
  });
  TypeField("second\\");
  Then([&] { EXPECT_TRUE(console.contains("Directory Create Menu")); });
  Key("x");  // any key but Y declines
  // The same text again is taken without another question.
  Key(kEnter);
  Then([&] { EXPECT_FALSE(console.contains("Directory Create Menu")); });
  Key(kEnter);
  Key(kEsc);
  Run();
  EXPECT_FALSE(fs::exists("FIRST"));
  EXPECT_FALSE(fs::exists("SECOND"));
  EXPECT_EQ(state.cfg[common::kDirVendor], "SECOND\\");
  EXPECT_EQ(ConfigLines()[8], "SECOND\\");
}

TEST_F(PathScreen, ExtensionFailureShowsTheErrorWindowAndKeepsTheCapacity) {
  fs::remove_all("DATA");
  SetEntries({{17, "40"}});
  OpenItem(2);
  KeepDirectory();
  TypeField("45");
  Then([&] {
    EXPECT_TRUE(console.contains("Error Window"));
    EXPECT_EQ(console.text(17, 23, 34), "File Not Found, File Not Copied!!!");
  });
  Key("x");
  Then([&] {
    EXPECT_FALSE(console.contains("Error Window"));
    EXPECT_TRUE(console.contains("File Locations"));
  });
  Key(kEsc);
  Run();
  EXPECT_EQ(state.cfg[common::kCapVendor], "40");
  EXPECT_FALSE(fs::exists("DATA"));
}

TEST_F(PathScreen, DirectoryThatCannotBeCreatedShowsTheErrorWindow) {
  OpenItem(1);
  TypeField("no\\such\\");
  Key("y");
  Then([&] { EXPECT_TRUE(console.contains("Error Window")); });
  Key("x");
  Key(kEsc);
  Run();
  EXPECT_FALSE(fs::exists("NO"));
  // The entry was taken before the check; the capacity was never reached.
  EXPECT_EQ(ConfigLines()[7], "NO\\SUCH\\");
}

}  // namespace
}  // namespace setup_test
