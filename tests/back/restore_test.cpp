// Restores: a backup restored into a new directory gives back every file
// as it was; names that would leave the directory are refused; existing
// files are replaced only at level 4, after a question, and the live data
// only after a fresh backup.
#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <ostream>

#include "tests/back/back_fixture.h"

namespace {

using namespace back_test;

using RestoreTest = BackScenario;

TEST_F(RestoreTest, BackupAndRestoreGiveBackIdenticalFiles) {
  fs::create_directory("BACKUP");
  fs::permissions("DATA/PARTS.LST",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  Tree atBackup;
  Then([&] { atBackup = Installation(); });  // as the backup will see it
  Menu(1, 1);
  Keys("k");
  Menu(2, 2);  // RESTORE / Restore Archive
  bool listed = false;
  Then([&] { listed = console.contains("RUX-19950105-080000.TGZ   01-05-1995 08:00:00"); });
  Key(kEnter);  // the newest archive
  Key(kEnter);  // into RESTORE\ as offered
  bool told = false;
  Then([&] { told = console.contains("Restored 9 files of RUX-19950105-080000.TGZ"); });
  Keys("k");
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(listed);
  EXPECT_TRUE(told);
  ASSERT_EQ(atBackup.size(), 9u);
  EXPECT_EQ(TreeOf("RESTORE"), atBackup);
  EXPECT_EQ(fs::status("RESTORE/DATA/PARTS.LST").permissions(),
            fs::status("DATA/PARTS.LST").permissions());
}

// The restore that brings back a lost data directory: the backup taken
// first keeps what is still there.
TEST_F(RestoreTest, LiveRestoreBringsBackALostDataDirectory) {
  fs::create_directory("BACKUP");
  back::BackupSettings settings = back::ReadBackupSettings();
  back::MakeBackup(Session(4).cfg, settings);
  const Tree data = TreeOf("DATA");
  fs::remove_all("DATA");
  clock.advance(60);
  Menu(2, 2);
  Key(kEnter);
  Key(kCtrlEnd);
  Keys(".\\");
  Key(kEnter);
  bool asked = false;
  Then([&] { asked = console.contains("This replaces the LIVE data.  Back it up and restore?"); });
  Keys("y");
  Keys("k");  // the fresh backup's message
  Keys("k");  // the restore's
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(asked);
  EXPECT_EQ(TreeOf("DATA"), data);
  ASSERT_EQ(Archives().size(), 2u);
  for (const auto& f : back::ReadArchiveContents("BACKUP/" + Archives()[0].name))
    EXPECT_NE(f.archivePath.rfind("DATA/", 0), 0u) << f.archivePath;
}

// An archive cut short after its first files: the restore into a new
// directory stops with its error and leaves no directory half filled,
// under its name or hidden beside it.
TEST_F(RestoreTest, ACutOffArchiveLeavesNoHalfRestoredDirectory) {
  std::string noise(300000, ' ');
  unsigned seed = 7;
  for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
  WriteFile("DATA/ZZNOISE.BIN", noise);  // late in the archive, hardly compressible
  fs::create_directory("BACKUP");
  back::BackupSettings settings = back::ReadBackupSettings();
  const std::string name = back::MakeBackup(Session(4).cfg, settings).archiveName;
  const std::string whole = ReadFile("BACKUP/" + name);
  WriteFile("BACKUP/" + name, whole.substr(0, whole.size() / 2));
  Menu(2, 2);
  Key(kEnter);
  Key(kCtrlEnd);
  Keys("NEWDIR\r");
  bool told = false;
  Then([&] { told = console.contains("RESTORE NOT COMPLETE"); });
  Keys("k");
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(told);
  EXPECT_FALSE(fs::exists("NEWDIR"));
  for (const auto& e : fs::directory_iterator("."))
    EXPECT_EQ(e.path().filename().string().find(".NEWDIR"), std::string::npos) << e.path();
}

// The archive's BACKUP.CFG is older than the backups it tells of: after a
// restore over the installation it still names the fresh backup of the
// live data, so the reminder at exit counts from that one.
TEST_F(RestoreTest, LiveRestoreKeepsTheRecordOfTheFreshBackup) {
  fs::create_directory("BACKUP");
  back::BackupSettings settings = back::ReadBackupSettings();
  back::MakeBackup(Session(4).cfg, settings);
  WriteBackupCfg({"01-04-1995", "7", "BACKUP\\", ""});  // as the archive holds it
  clock.advance(60);
  Menu(2, 2);
  Key(kEnter);
  Key(kCtrlEnd);
  Keys(".\\");
  Key(kEnter);
  Keys("y");
  Keys("k");  // the fresh backup's message
  Keys("k");  // the restore's
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(Archives().size(), 2u);
  EXPECT_EQ(ReadFile("BACKUP.CFG"), CrLf({"01-05-1995", "7", "BACKUP\\", Archives()[0].name}));
}

TEST_F(RestoreTest, TheListShowsArchivesNewestFirst) {
  fs::create_directory("BACKUP");
  WriteFile("BACKUP/RUX-19941201-100000.TGZ", "x");
  WriteFile("BACKUP/RUX-19950101-090000.TGZ", "x");
  WriteFile("BACKUP/NOTES.TXT", "not an archive");
  std::vector<std::string> rows;
  Menu(2, 1);  // RESTORE / List Archives, level 0 is enough
  Then([&] { rows = {console.text(7, 13, 23), console.text(8, 13, 23), console.text(9, 13, 23)}; });
  Key(kEsc);
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(rows, (std::vector<std::string>{"RUX-19950101-090000.TGZ", "RUX-19941201-100000.TGZ",
                                            std::string(23, ' ')}));
}

// An archive made by hand, with names of our choosing.
void WriteTar(const std::string& path, const std::vector<std::string>& names) {
  std::unique_ptr<archive, int (*)(archive*)> a(archive_write_new(), archive_write_free);
  archive_write_add_filter_gzip(a.get());
  archive_write_set_format_pax_restricted(a.get());
  ASSERT_EQ(archive_write_open_filename(a.get(), path.c_str()), ARCHIVE_OK);
  for (const std::string& name : names) {
    std::unique_ptr<archive_entry, void (*)(archive_entry*)> e(archive_entry_new(),
                                                               archive_entry_free);
    archive_entry_set_pathname(e.get(), name.c_str());
    archive_entry_set_filetype(e.get(), AE_IFREG);
    archive_entry_set_perm(e.get(), 0644);
    archive_entry_set_size(e.get(), 4);
    archive_write_header(a.get(), e.get());
    archive_write_data(a.get(), "evil", 4);
  }
  archive_write_close(a.get());
}

struct NameCase {
  const char* name;
  std::string entry;
};
void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.name;
}
class HostileArchive : public BackScenario, public ::testing::WithParamInterface<NameCase> {};

TEST_P(HostileArchive, NamesLeavingTheTargetAreRefused) {
  fs::create_directories("jail");
  WriteTar("hostile.tgz", {GetParam().entry});
  const Tree before = TreeOf(dir.path());
  EXPECT_EQ(ErrorOf([] { back::ExtractArchive("hostile.tgz", "jail/inner"); }),
            plat::kPathFileAccessError);
  EXPECT_EQ(TreeOf(dir.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Names, HostileArchive,
                         ::testing::Values(NameCase{"ParentDirectory", "../evil.txt"},
                                           NameCase{"ParentInTheMiddle", "DATA/../../evil.txt"},
                                           NameCase{"AbsoluteName", "/tmp/evil.txt"},
                                           NameCase{"DotComponent", "./evil.txt"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Restoring into a directory that holds files.
struct OverCase {
  const char* name;
  std::string levelText;
  std::string target;  // typed into the target field
  std::string answer;  // to the question, "" when none is asked
  bool restored;
  size_t archivesAfter;
};
void PrintTo(const OverCase& c, std::ostream* os) {
  *os << c.name;
}
class RestoreOver : public BackScenario, public ::testing::WithParamInterface<OverCase> {};

TEST_P(RestoreOver, ExistingFilesNeedLevelFourAndAYes) {
  const OverCase& c = GetParam();
  SetLevel(c.levelText);
  fs::create_directory("BACKUP");
  back::BackupSettings settings = back::ReadBackupSettings();
  back::MakeBackup(Session(4).cfg, settings);
  // After the backup the live parts file and an older copy elsewhere change.
  const std::string backedUp = ReadFile("DATA/PARTS.LST");
  WriteFile("DATA/PARTS.LST", "changed since the backup");
  WriteFile("OLDCOPY/DATA/PARTS.LST", "an older restore");
  clock.advance(60);  // the fresh backup gets a name of its own

  Menu(2, 2);
  Key(kEnter);
  Key(kCtrlEnd);
  Keys(c.target);
  Key(kEnter);
  if (!c.answer.empty()) Keys(c.answer);
  Keys("k");  // the message of the fresh backup, the outcome or the refusal
  if (c.restored && c.target == ".\\") Keys("k");
  Key(kEsc);
  EXPECT_EQ(Run(), 0);

  const std::string restoredFile = c.target == ".\\" ? "DATA/PARTS.LST" : "OLDCOPY/DATA/PARTS.LST";
  const std::string untouched = c.target == ".\\" ? "changed since the backup" : "an older restore";
  EXPECT_EQ(ReadFile(restoredFile), c.restored ? backedUp : untouched);
  EXPECT_EQ(Archives().size(), c.archivesAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreOver,
    ::testing::Values(OverCase{"LevelThreeIsRefused", "3", "OLDCOPY", "", false, 1},
                      OverCase{"LevelFourAnsweringNo", "4", "OLDCOPY", "n", false, 1},
                      OverCase{"LevelFourOverAnOlderCopy", "4", "OLDCOPY", "y", true, 1},
                      OverCase{"LiveDataRefusedAtLevelThree", "3", ".\\", "", false, 1},
                      OverCase{"LiveDataLeftAloneOnNo", "4", ".\\", "n", false, 1},
                      OverCase{"LiveDataBackedUpFirstThenRestored", "4", ".\\", "y", true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
