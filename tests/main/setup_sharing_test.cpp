// The setup screens with other users on the installation: a screen shows
// MASTER.CFG as it is when it opens, not as it was at login, and its save
// writes only the entries it changed, so another user's change to any
// other entry is kept; a raised capacity waits for no other user's update.

#include <filesystem>
#include <memory>
#include <ostream>

#include "common/record_lock.h"
#include "tests/main/setup_fixture.h"
#include "tests/support/held_elsewhere.h"
#include "tests/support/processes.h"

namespace setup_test {
namespace {

namespace fs = std::filesystem;

// Another user's rux saving one entry, in a program of its own.
void AnotherUserSaves(int entry, const std::string& text) {
  ASSERT_TRUE(testing_support::InProcesses(1, [&](int) {
    common::MasterConfig cfg;
    common::LoadMasterConfig(cfg);
    cfg[entry] = text;
    common::SaveMasterConfig(cfg);
  }));
}

struct Shown {
  int row, col;
  std::string text;
};

struct SharingCase {
  const char* name;
  void (*screen)(rux::RuxState&);
  // Changed by the other user after this one logged in, and where this
  // screen shows it.
  int theirEarlierEntry;
  std::string theirEarlierText;
  Shown shown;
  // This user's change on the screen, ended before the save.
  std::vector<plat::KeyString> myKeys;
  int myEntry;
  std::string myText;
  // Changed by the other user while the screen is open: an entry of the
  // same screen that this user does not touch.
  int theirLaterEntry;
  std::string theirLaterText;
};
void PrintTo(const SharingCase& c, std::ostream* os) {
  *os << c.name;
}

class SetupSharing : public SetupScenario, public ::testing::WithParamInterface<SharingCase> {
 protected:
  void SetUp() override {
    Install();
    fs::create_directory("DATA");
    state = Session(4);  // the login, which read MASTER.CFG
  }
  std::string Entry(int n) { return ConfigLines().at(n - 1); }
  rux::RuxState state;
};

TEST_P(SetupSharing, ShowsTheFileAsItIsWhenOpened) {
  const SharingCase& c = GetParam();
  AnotherUserSaves(c.theirEarlierEntry, c.theirEarlierText);
  const std::string file = ReadFile("MASTER.CFG");
  Then([&] {
    EXPECT_EQ(console.text(c.shown.row, c.shown.col, int(c.shown.text.size())), c.shown.text);
  });
  Key(kEsc);
  c.screen(state);
  EXPECT_EQ(ReadFile("MASTER.CFG"), file);  // looked at, not written
}

TEST_P(SetupSharing, KeepsAnotherUsersChangeMadeWhileItWasOpen) {
  const SharingCase& c = GetParam();
  AnotherUserSaves(c.theirEarlierEntry, c.theirEarlierText);
  Then([&] { AnotherUserSaves(c.theirLaterEntry, c.theirLaterText); });
  for (const plat::KeyString& k : c.myKeys) Key(k);
  Key("S");
  Key(kEsc);
  c.screen(state);
  EXPECT_EQ(Entry(c.myEntry), c.myText);
  EXPECT_EQ(Entry(c.theirEarlierEntry), c.theirEarlierText);
  EXPECT_EQ(Entry(c.theirLaterEntry), c.theirLaterText);
  EXPECT_EQ(ConfigLines().size(), 35u);
}

const SharingCase kScreens[] = {
    {"ColourSetup",
     rux::ColourSetup,
     common::kColBackground,
     "2",
     {8, 65, "2"},
     {"4", "1", "2", kEnter},
     common::kColEdit,
     "12",
     common::kColHighlight,
     "10"},
    {"PathSetup",
     rux::PathSetup,
     common::kCapVendor,
     "30",
     {11, 58, "30"},
     {kDown, kDown, kEnter, kEnter, kHome, kCtrlEnd, "2", "0", kEnter},
     common::kCapParts,
     "20",
     common::kDirValve,
     "VALVES\\"},
    {"GeneralSetup",
     rux::GeneralSetup,
     common::kPlantName,
     "Other Plant",
     {9, 28, "Other Plant"},
     {"3", kHome, kCtrlEnd, "N", "e", "w", "t", "o", "w", "n", kEnter},
     common::kCity,
     "Newtown",
     common::kAddress,
     "2 Other Road"},
};
INSTANTIATE_TEST_SUITE_P(Screens, SetupSharing, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

// An unsaved change of this program (a save that failed) is not lost by
// opening a screen again; the file's other entries are taken afresh.
TEST_F(SetupSharing, AChangeNotYetSavedSurvivesTheReread) {
  state.cfg[common::kCity] = "Unsaved Town";
  AnotherUserSaves(common::kPlantName, "Other Plant");
  Key("S");
  Key(kEsc);
  rux::GeneralSetup(state);
  EXPECT_EQ(Entry(common::kCity), "Unsaved Town");
  EXPECT_EQ(Entry(common::kPlantName), "Other Plant");
}

// A capacity raised while another program's update holds the files for
// the whole wait: told, the capacity stays, no record is written.
TEST_F(SetupSharing, ARaisedCapacityWaitsForNoOtherUsersUpdate) {
  SetEntries({{common::kCapVendor, "1"}});
  state = Session(4);
  WriteRecords("DATA\\VENDOR.LST", {RecordOf(common::kCompanyLayout, {"F", "V1"})});
  const std::string vendors = ReadFile("DATA/VENDOR.LST");
  testing_support::HeldElsewhere posting(testing_support::UpdateUnderWay());
  ASSERT_TRUE(posting.held());
  for (const plat::KeyString& k :
       {plat::KeyString(kDown), plat::KeyString(kEnter), plat::KeyString(kEnter),
        plat::KeyString(kHome), plat::KeyString(kCtrlEnd)})
    Key(k);
  Keys("5");
  Key(kEnter);
  bool told = false;
  Then([&] { told = console.contains(common::kUpdateBusyText); });
  Key("x");  // the message's key
  Key(kEsc);
  rux::PathSetup(state);
  EXPECT_TRUE(told);
  EXPECT_EQ(Entry(common::kCapVendor), "1");
  EXPECT_EQ(ReadFile("DATA/VENDOR.LST"), vendors);
}

}  // namespace
}  // namespace setup_test
