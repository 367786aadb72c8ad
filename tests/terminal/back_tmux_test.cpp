// The real rux in an 80x25 tmux session on a copy of the demo: FILES /
// Backup Data Files starts back, which makes a backup and restores it into
// a new directory; every restored file equals the installation's file as
// it was when the backup was made (the running programs' own files
// apart).  HELP / INDEX starts the help program.
#include "tests/support/file_tree.h"
#include "tests/terminal/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Tree;
using testing_support::TreeOf;
using tmux_session::FileText;

class CompanionsInTmux : public tmux_session::RuxInTmux {
 protected:
  void SetUp() override {
    RuxInTmux::SetUp();
    if (IsSkipped()) return;
    fs::remove(install_ / "make_demo.cpp");
  }
  // The backup and the restore take their time: twenty seconds by default.
  bool WaitFor(const std::string& text, int tenths = 200) {
    return RuxInTmux::WaitFor(text, std::chrono::milliseconds(tenths * 100));
  }
};

TEST_F(CompanionsInTmux, BackupFromRuxMenuRestoresEveryFile) {
  Start();
  ASSERT_TRUE(WaitFor("Version : 5.00")) << Screen();
  Send("x");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();
  Send("F1 Left Enter Down Down Enter");  // FILES / Backup Data Files
  ASSERT_TRUE(WaitFor("Backup Data Files")) << Screen();
  ASSERT_TRUE(WaitFor("Archives kept there")) << Screen();
  // The installation as the backup will find it: from here on only the
  // backup writes, until BACKUP.CFG after the archive is verified.
  // The files of the programs running now are not the data and are left
  // out: the lock file, the session file and the session's own file.
  Tree atBackup = TreeOf(install_, {"BACKUP", "RESTORE"});
  std::erase_if(atBackup, [](const auto& file) {
    return file.first == "RUX.LCK" || file.first == "USER.TMP" || file.first.starts_with(".");
  });

  Send("F1 Enter Enter");  // BACKUP / Back Up Now
  ASSERT_TRUE(WaitFor("does not exist.  Create it?")) << Screen();
  Send("y");
  ASSERT_TRUE(WaitFor("Backup complete and verified")) << Screen();
  Send("k");
  Send("F1 Right Enter Down Enter");  // RESTORE / Restore Archive
  ASSERT_TRUE(WaitFor("Up/Down Choose   Enter Restore")) << Screen();
  Send("Enter");
  ASSERT_TRUE(WaitFor("into the directory:")) << Screen();
  Send("Enter");  // RESTORE\ as offered
  ASSERT_TRUE(WaitFor("Restored ")) << Screen();
  Send("k");
  ASSERT_TRUE(WaitFor("Archives kept there")) << Screen();
  Send("Escape");  // back to rux's main screen
  ASSERT_TRUE(WaitFor("Kestrelon")) << Screen();
  // The backup is fresh: no reminder, straight to the closing screen.  A
  // key typed while rux takes the terminal back may be dropped, so ESC is
  // sent again until the program has ended.
  bool closed = false;
  for (int attempt = 0; attempt < 5 && !closed; ++attempt) {
    Send("Escape");
    closed = WaitFor("Session closed", 10);
  }
  ASSERT_TRUE(closed) << Screen();
  EXPECT_EQ(Screen().find("Backup Now?"), std::string::npos);

  const Tree restored = TreeOf(install_ / "RESTORE", {});
  EXPECT_GT(atBackup.size(), 20u);
  EXPECT_EQ(restored.size(), atBackup.size());
  for (const auto& [name, bytes] : atBackup) {
    ASSERT_TRUE(restored.count(name)) << name << " was not restored";
    EXPECT_TRUE(restored.at(name) == bytes) << name << " differs";
  }
  // BACKUP.CFG names the archive, and rux's reminder took it as fresh.
  std::ifstream cfg(install_ / "BACKUP.CFG");
  std::string date, interval, directory, archive;
  std::getline(cfg, date);
  std::getline(cfg, interval);
  std::getline(cfg, directory);
  std::getline(cfg, archive);
  if (!archive.empty() && archive.back() == '\r') archive.pop_back();
  EXPECT_TRUE(fs::exists(install_ / "BACKUP" / archive)) << archive;
  const std::string log = FileText(install_ / "USER.LOG");
  EXPECT_NE(log.find("  SHELL to Backup Program At "), std::string::npos) << log;
  EXPECT_NE(log.find("  EXIT From Backup Program At "), std::string::npos) << log;
}

TEST_F(CompanionsInTmux, HelpIndexFromRuxMenu) {
  Start();
  ASSERT_TRUE(WaitFor("Version : 5.00")) << Screen();
  Send("x");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();
  Send("F1 Left Left Left Enter Enter");  // HELP / INDEX
  ASSERT_TRUE(WaitFor("Help Index")) << Screen();
  ASSERT_TRUE(WaitFor("How To Use This Help")) << Screen();
  Send("End Enter");  // the last topic
  ASSERT_TRUE(WaitFor("Errors And Logs")) << Screen();
  ASSERT_TRUE(WaitFor("Page 1 of 1")) << Screen();
  Send("Escape");
  ASSERT_TRUE(WaitFor("Topics")) << Screen();
  Send("Escape");
  ASSERT_TRUE(WaitFor("Kestrelon")) << Screen();
  const std::string log = FileText(install_ / "USER.LOG");
  EXPECT_NE(log.find("  SHELL to Help Index At "), std::string::npos) << log;
  EXPECT_NE(log.find("  EXIT From Help Index At "), std::string::npos) << log;
}

}  // namespace
