// Whole-file rewrites and the setup screens with several real programs on
// one copy of the demo installation, each in a tmux session of its own:
// a work-order reset and a restore wait for no other program and are
// refused while one has the files open, then go through once it has
// ended; two rux users in the setup screens keep each other's changes;
// the second administrator at a user record may only view it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/terminal/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using tmux_session::FileText;

constexpr int kWorkOrderLength = 712;

class SharedInstallation : public tmux_session::RuxInTmux {
 protected:
  void SetUp() override {
    RuxInTmux::SetUp();
    if (IsSkipped()) return;
    fs::remove(install_ / "make_demo.cpp");
    waitLimit_ = std::chrono::seconds(15);  // a backup or restore is slower than a key
  }
  // A program of the build (with its arguments) for one user, in a
  // session of that name.
  void Start(const std::string& user, const std::string& commandLine) {
    LaunchIn(user, install_, commandLine);
  }
  // rux to its main menu (security off in the demo).
  void RuxMainMenu(const std::string& user) {
    Start(user, "rux");
    ASSERT_TRUE(WaitFor(user, "Version : 5.00")) << Screen(user);
    Send(user, "x");
    ASSERT_TRUE(WaitFor(user, "Press F1 for Menu - Press ESC to Quit")) << Screen(user);
  }
  // The menu of the program shown: title t, item i.
  void Choose(const std::string& user, int title, int item) {
    std::string keys = "F1";
    for (int t = 1; t < title; ++t) keys += " Right";
    keys += " Enter";
    for (int i = 1; i < item; ++i) keys += " Down";
    Send(user, keys + " Enter");
  }
  std::uintmax_t WorkOrders() {
    return fs::file_size(install_ / "DATA" / "USWORK.LST") / kWorkOrderLength;
  }
};

// Both sides' offplan have USWORK.LST open: the reset of one is refused
// with nothing changed, and goes through once the other has quit.
TEST_F(SharedInstallation, AWorkOrderResetWaitsForTheOtherOffplanToQuit) {
  SetConfigLine(24, "PW");  // the system password the reset asks for
  const std::string before = FileText(install_ / "DATA" / "USWORK.LST");
  ASSERT_GT(WorkOrders(), 0u);
  Start("pumps", "offplan 1");
  Start("valves", "offplan 2");
  ASSERT_TRUE(WaitFor("pumps", "P-101")) << Screen("pumps");
  ASSERT_TRUE(WaitFor("valves", "V-1002")) << Screen("valves");
  auto reset = [&] {
    Choose("pumps", 5, 2);  // WORK ORDERS / Reset Work Orders
    ASSERT_TRUE(WaitFor("pumps", "Should Records Be Reset?")) << Screen("pumps");
    Send("pumps", "Y");
    ASSERT_TRUE(WaitFor("pumps", ">>>Enter Password<<<")) << Screen("pumps");
    Send("pumps", "p w Enter");
    ASSERT_TRUE(WaitFor("pumps", "All Completed Work Orders For Year")) << Screen("pumps");
    Send("pumps", "9 5 Enter");
  };
  reset();
  ASSERT_TRUE(WaitFor("pumps", "USWORK.LST IS IN USE BY ANOTHER PROGRAM")) << Screen("pumps");
  EXPECT_EQ(FileText(install_ / "DATA" / "USWORK.LST"), before);
  Send("pumps", "x");

  Send("valves", "Escape");
  ASSERT_TRUE(WaitForEnd("valves")) << Screen("valves");
  reset();
  // Every demo work order carries a date: none is kept.
  ASSERT_TRUE(tmux_session::WaitUntil([&] { return WorkOrders() == 0; })) << Screen("pumps");
  EXPECT_EQ(Screen("pumps").find("IN USE BY ANOTHER PROGRAM"), std::string::npos);
  Send("pumps", "Escape");
  ASSERT_TRUE(WaitForEnd("pumps")) << Screen("pumps");
}

// A restore over the live installation while valve runs on it: refused
// before any question; after valve has quit the same restore brings the
// backed-up files back.
TEST_F(SharedInstallation, ARestoreWaitsForTheProgramsOnTheFilesToQuit) {
  Start("valve", "valve");
  ASSERT_TRUE(WaitFor("valve", "V-1001")) << Screen("valve");
  Start("admin", "back");
  ASSERT_TRUE(WaitFor("admin", "Archives kept there")) << Screen("admin");
  Choose("admin", 1, 1);  // BACKUP / Back Up Now
  ASSERT_TRUE(WaitFor("admin", "does not exist.  Create it?")) << Screen("admin");
  Send("admin", "y");
  ASSERT_TRUE(WaitFor("admin", "Backup complete and verified")) << Screen("admin");
  Send("admin", "k");
  ASSERT_TRUE(WaitFor("admin", "Archives kept there   1")) << Screen("admin");
  const std::string plant = ConfigLine(1);
  SetConfigLine(1, "CHANGED AFTER THE BACKUP");

  auto restore = [&] {
    Choose("admin", 2, 2);  // RESTORE / Restore Archive
    ASSERT_TRUE(WaitFor("admin", "Up/Down Choose   Enter Restore")) << Screen("admin");
    Send("admin", "Enter");
    ASSERT_TRUE(WaitFor("admin", "into the directory:")) << Screen("admin");
    Send("admin", "C-End . '\\' Enter");
  };
  restore();
  ASSERT_TRUE(WaitFor("admin", "IS IN USE BY ANOTHER PROGRAM - NOT RESTORED")) << Screen("admin");
  EXPECT_EQ(Screen("admin").find("Back it up and restore?"), std::string::npos);
  Send("admin", "k");
  ASSERT_TRUE(WaitFor("admin", "Archives kept there")) << Screen("admin");
  EXPECT_EQ(ConfigLine(1), "CHANGED AFTER THE BACKUP");

  Send("valve", "Escape");
  ASSERT_TRUE(WaitForEnd("valve")) << Screen("valve");
  restore();
  ASSERT_TRUE(WaitFor("admin", "This replaces the LIVE data.")) << Screen("admin");
  Send("admin", "y");
  ASSERT_TRUE(WaitFor("admin", "The live data is in")) << Screen("admin");
  Send("admin", "k");
  ASSERT_TRUE(WaitFor("admin", "Restored ", std::chrono::seconds(30))) << Screen("admin");
  EXPECT_EQ(ConfigLine(1), plant);
  EXPECT_FALSE(fs::exists(install_ / "BACKUP" / "RUX.LCK"));
}

// Two rux users in the setup screens at once: the one who saves last
// keeps the other's change, and the second sees the first's saved change
// when the screen opens.
TEST_F(SharedInstallation, TwoSetupScreensKeepEachOthersChanges) {
  RuxMainMenu("ann");
  RuxMainMenu("bob");
  Choose("ann", 4, 6);  // UTILITIES / General Program Setup
  ASSERT_TRUE(WaitFor("ann", "Program General Configuration Menu")) << Screen("ann");
  Choose("bob", 4, 6);
  ASSERT_TRUE(WaitFor("bob", "Program General Configuration Menu")) << Screen("bob");
  Send("ann", "3 Home C-End A n n t o w n Enter S");  // City
  ASSERT_TRUE(tmux_session::WaitUntil([&] { return ConfigLine(3) == "Anntown"; }));
  Send("bob", "7 Home C-End B o b Enter S");  // Manager
  ASSERT_TRUE(tmux_session::WaitUntil([&] { return ConfigLine(7) == "Bob"; }));
  EXPECT_EQ(ConfigLine(3), "Anntown");
  Send("bob", "Escape");
  ASSERT_TRUE(WaitFor("bob", "Press F1 for Menu")) << Screen("bob");
  Choose("bob", 4, 6);
  ASSERT_TRUE(WaitFor("bob", "Anntown")) << Screen("bob");
  Send("bob", "Escape");
  Send("ann", "Escape");
}

// Two administrators in the security clearances editor on the same user.
TEST_F(SharedInstallation, TheSecondAdministratorAtAUserMayOnlyView) {
  const std::string blanks(15, ' ');
  std::ofstream(install_ / "USER.DAT", std::ios::binary)
      << "BOSS" + std::string(11, ' ') + blanks + "52";
  RuxMainMenu("ann");
  RuxMainMenu("bob");
  Choose("ann", 4, 7);  // UTILITIES / Security Clearances
  ASSERT_TRUE(WaitFor("ann", "RUX Security Menu")) << Screen("ann");
  ASSERT_TRUE(WaitFor("ann", "BOSS")) << Screen("ann");
  Choose("bob", 4, 7);
  ASSERT_TRUE(WaitFor("bob", "IN USE BY ANOTHER USER - VIEW ONLY")) << Screen("bob");
  Send("bob", "e");
  ASSERT_TRUE(WaitFor("bob", "IN USE BY ANOTHER USER - VIEW ONLY")) << Screen("bob");
  Send("bob", "x");
  Send("ann", "e A N N Enter Enter Enter");
  ASSERT_TRUE(tmux_session::WaitUntil(
      [&] { return FileText(install_ / "USER.DAT").substr(0, 4) == "ANN "; }));
  Send("ann", "Escape");  // ann leaves: bob's editor may take the user now
  ASSERT_TRUE(WaitFor("ann", "Press F1 for Menu")) << Screen("ann");
  Send("bob", "b");  // shows the record again, reading it afresh
  ASSERT_TRUE(WaitFor("bob", "ANN")) << Screen("bob");
  EXPECT_EQ(Screen("bob").find("VIEW ONLY"), std::string::npos) << Screen("bob");
  Send("bob", "Escape");
}

}  // namespace
