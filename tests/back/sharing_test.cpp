// Backups and restores while other programs run on the installation: a
// backup copies the files between two updates, never in the middle of
// one; a restore replaces no file another program has open; the lock
// file, the session files and the temporaries of replaced files are
// neither archived nor restored; journals go with the data they belong to.
#include <archive.h>
#include <archive_entry.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <ostream>
#include <thread>
#include <utility>

#include "platform/replacefile.h"
#include "platform/updatelock.h"
#include "tests/back/back_fixture.h"
#include "tests/support/held_elsewhere.h"

namespace {

using namespace back_test;
using testing_support::FileOpen;
using testing_support::HeldElsewhere;
using testing_support::UpdateUnderWay;

// An archive made by hand: each name with its bytes.
void WriteTar(const std::string& path,
              const std::vector<std::pair<std::string, std::string>>& files) {
  std::unique_ptr<archive, int (*)(archive*)> a(archive_write_new(), archive_write_free);
  archive_write_add_filter_gzip(a.get());
  archive_write_set_format_pax_restricted(a.get());
  ASSERT_EQ(archive_write_open_filename(a.get(), path.c_str()), ARCHIVE_OK);
  for (const auto& [name, bytes] : files) {
    std::unique_ptr<archive_entry, void (*)(archive_entry*)> e(archive_entry_new(),
                                                               archive_entry_free);
    archive_entry_set_pathname(e.get(), name.c_str());
    archive_entry_set_filetype(e.get(), AE_IFREG);
    archive_entry_set_perm(e.get(), 0644);
    archive_entry_set_size(e.get(), static_cast<la_int64_t>(bytes.size()));
    archive_write_header(a.get(), e.get());
    archive_write_data(a.get(), bytes.data(), bytes.size());
  }
  archive_write_close(a.get());
}

// Polls until done() holds, ten seconds at the most.
bool Within10s(const std::function<bool()>& done) {
  for (int i = 0; i < 10000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// The name of a temporary of `of` written by process `pid` of this host
// (by default one that runs: this test).
std::string Temporary(const std::string& of, long pid = getpid()) {
  std::string name = plat::TemporaryName(of, plat::TemporaryHostName(), pid);
  name.replace(name.size() - 6, 6, "abcdef");
  return name;
}

class BackSharing : public BackScenario {
 protected:
  BackSharing() { fs::create_directory("BACKUP"); }
  std::string Backup() {
    back::BackupSettings settings = back::ReadBackupSettings();
    const std::string name = back::MakeBackup(Session(4).cfg, settings).archiveName;
    clock.advance(60);  // the next archive gets a name of its own
    return name;
  }
  std::vector<std::string> ArchivedNames(const std::string& archiveName) {
    std::vector<std::string> names;
    for (const auto& f : back::ReadArchiveContents("BACKUP/" + archiveName))
      names.push_back(f.archivePath);
    return names;
  }
  // RESTORE / Restore Archive, the newest, over the live installation.
  void RestoreOverLiveData() {
    Menu(2, 2);
    Key(kEnter);
    Key(kCtrlEnd);
    Keys(".\\");
    Key(kEnter);
  }
  void ExpectShown(const std::string& text) {
    Then([this, text] { EXPECT_TRUE(console.contains(text)) << text; });
  }
  // Files beside the data whose names are those of replaced files'
  // temporaries.
  std::vector<std::string> TemporariesIn(const std::string& dir) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir))
      if (plat::WriterOfTemporary(e.path().filename().string()).pid != 0)
        found.push_back(e.path().filename().string());
    return found;
  }
};

TEST_F(BackSharing, TheLockSessionAndTemporaryFilesAreLeftOutJournalsKept) {
  WriteFile("RUX.LCK", "");
  WriteFile("USER.TMP", CrLf({"4", "ANN"}));
  WriteFile(Temporary("USER.TMP"), CrLf({"3", "BOB"}));  // a session's own file
  WriteFile("DATA/" + Temporary("PARTS.LST"), "half a rewrite");
  WriteFile("POSTING.JNL", "a posting cut off half way");
  WriteFile("DATA/VALVENUM.JRN", "a number change cut off half way");
  const std::vector<std::string> names = ArchivedNames(Backup());
  for (const std::string& left : {std::string("RUX.LCK"), std::string("USER.TMP"),
                                  Temporary("USER.TMP"), "DATA/" + Temporary("PARTS.LST")})
    EXPECT_EQ(std::count(names.begin(), names.end(), left), 0) << left;
  for (const char* kept : {"POSTING.JNL", "DATA/VALVENUM.JRN", "DATA/PARTS.LST", "USER.DAT"})
    EXPECT_EQ(std::count(names.begin(), names.end(), kept), 1) << kept;
}

TEST_F(BackSharing, ABackupWaitsForNoUpdateAndIsRefusedWhileOneGoesOn) {
  const std::string cfg = ReadFile("BACKUP.CFG");
  HeldElsewhere other(UpdateUnderWay());
  ASSERT_TRUE(other.held());
  Menu(1, 1);  // BACKUP / Back Up Now
  ExpectShown(back::kBusyBackupText);
  Keys("k");
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(BackupDirectory().empty());
  EXPECT_EQ(ReadFile("BACKUP.CFG"), cfg);
  EXPECT_FALSE(fs::exists("RUXERR.LOG"));  // a busy installation is not an error
}

// A process of the test's own that ends with the test, however it ends.
class Child {
 public:
  explicit Child(const std::function<void()>& body) {
    pid_ = fork();
    if (pid_ != 0) return;
    try {
      body();
    } catch (...) {
    }
    _exit(0);
  }
  ~Child() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  int wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }
  void kill() {
    ::kill(pid_, SIGKILL);
    wait();
  }

 private:
  pid_t pid_ = -1;
};

// Another program changes two files in one update, again and again, and
// on every odd step also makes a file that the next step removes (as a
// posting makes a new history file); every backup finds the two files at
// the same step, and the third there exactly when that step is odd.
TEST_F(BackSharing, ABackupHoldsNoUpdateHalfMade) {
  WriteFile("DATA/FIRST.DAT", "0");
  WriteFile("DATA/SECOND.DAT", "0");
  const Child writer([] {
    for (int step = 1;; ++step) {
      {
        const plat::UpdateLock update;
        if (!update.held()) continue;
        if (step % 2 == 1)
          WriteFile("DATA/NEW.HST", "made at an odd step");
        else
          fs::remove("DATA/NEW.HST");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        for (const char* file : {"DATA/FIRST.DAT", "DATA/SECOND.DAT"}) {
          const std::string text = std::to_string(step);
          plat::ReplaceFile(
              file, [&](int fd) { return plat::WriteAll(fd, text); }, plat::Durability::WorkFile);
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  for (int i = 0; i < 20; ++i) {
    const std::string name = Backup();
    fs::remove_all("COPY");
    back::ExtractArchive("BACKUP/" + name, "COPY", back::Others::NoOne);
    const std::string step = ReadFile("COPY/DATA/FIRST.DAT");
    EXPECT_EQ(ReadFile("COPY/DATA/SECOND.DAT"), step) << i;
    EXPECT_EQ(fs::exists("COPY/DATA/NEW.HST"), std::stoi(step) % 2 == 1) << i << " at " << step;
  }
}

// Another administrator's back changed the interval after this one read
// BACKUP.CFG: the backup writes its own lines (the date and the archive)
// and keeps that change.
TEST_F(BackSharing, ABackupKeepsAnotherAdministratorsSettings) {
  back::BackupSettings settings = back::ReadBackupSettings();
  WriteBackupCfg({"01-04-1995", "30", "BACKUP\\", ""});
  const std::string name = back::MakeBackup(Session(4).cfg, settings).archiveName;
  EXPECT_EQ(ReadFile("BACKUP.CFG"), CrLf({"01-05-1995", "30", "BACKUP\\", name}));
  EXPECT_EQ(settings.intervalDays, "30");
}

TEST_F(BackSharing, ARestoreOverFilesAnotherProgramHasOpenIsRefusedBeforeAnyQuestion) {
  Backup();
  WriteFile("DATA/PARTS.LST", "changed since the backup");
  HeldElsewhere valve(FileOpen("DATA\\PARTS.LST", common::kPartLayout.length));
  ASSERT_TRUE(valve.held());
  RestoreOverLiveData();
  ExpectShown("PARTS.LST IS IN USE BY ANOTHER PROGRAM - NOT RESTORED");
  Then([this] { EXPECT_FALSE(console.contains("Back it up and restore?")); });
  Keys("k");
  Key(kEsc);
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadFile("DATA/PARTS.LST"), "changed since the backup");
  EXPECT_EQ(Archives().size(), 1u);  // no fresh backup either
}

// A program that opens a file between the question and the restore: the
// restore is refused then, with the fresh backup made and no file changed
// or left half written beside the data.
TEST_F(BackSharing, AProgramStartedDuringTheQuestionStopsTheRestore) {
  Backup();
  WriteFile("DATA/PARTS.LST", "changed since the backup");
  const Tree before = Installation();
  std::unique_ptr<HeldElsewhere> parts;
  RestoreOverLiveData();
  Keys("y");
  Then([&] {  // while the fresh backup's message waits for its key
    parts = std::make_unique<HeldElsewhere>(FileOpen("DATA\\PARTS.LST", 416));
  });
  Keys("k");
  ExpectShown("PARTS.LST IS IN USE BY ANOTHER PROGRAM - NOT RESTORED");
  Keys("k");
  Key(kEsc);
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  ASSERT_TRUE(parts && parts->held());
  EXPECT_EQ(ReadFile("DATA/PARTS.LST"), "changed since the backup");
  EXPECT_EQ(Archives().size(), 2u);
  EXPECT_TRUE(TemporariesIn(".").empty());
  EXPECT_TRUE(TemporariesIn("DATA").empty());
  Tree after = Installation();
  after.erase("BACKUP.CFG");  // names the fresh backup now
  after.erase("USER.LOG");
  Tree expected = before;
  expected.erase("BACKUP.CFG");
  expected.erase("USER.LOG");
  EXPECT_EQ(after, expected);
}

TEST_F(BackSharing, ARestoreWithNoOtherProgramGoesThrough) {
  const std::string backedUp = ReadFile("DATA/PARTS.LST");
  Backup();
  WriteFile("DATA/PARTS.LST", "changed since the backup");
  { HeldElsewhere gone(FileOpen("DATA\\PARTS.LST", 416)); }
  RestoreOverLiveData();
  Keys("y");
  Keys("k");  // the fresh backup's message
  Keys("k");  // the restore's
  Key(kEsc);
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadFile("DATA/PARTS.LST"), backedUp);
}

// A program whose open comes while the restore holds the file waits, and
// then has the restored file, not the one it replaced.
TEST_F(BackSharing, AnOpenDuringTheRestoreGetsTheRestoredFile) {
  const std::string older = std::string(416, 'o');
  WriteFile("DATA/PARTS.LST", std::string(416, 'n'));
  WriteTar("older.tgz", {{"DATA/PARTS.LST", older}});
  int locked[2], seen[2];
  ASSERT_EQ(pipe(locked), 0);
  ASSERT_EQ(pipe(seen), 0);
  // Started before the restore takes the file, so it shares none of its
  // locks.
  Child opener([&] {
    char go;
    (void)!read(locked[0], &go, 1);
    plat::RecordFile f;
    f.open("DATA\\PARTS.LST", 416);  // waits for the restore
    std::string record;
    f.read(1, record);
    (void)!write(seen[1], record.data(), 1);
  });
  close(seen[1]);
  auto alone = std::make_unique<back::FilesAlone>(std::vector<std::string>{"DATA/PARTS.LST"});
  ASSERT_TRUE(alone->had());
  (void)!write(locked[1], "g", 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  WriteFile("DATA/.restored", older);
  ASSERT_EQ(std::rename("DATA/.restored", "DATA/PARTS.LST"), 0);
  alone.reset();
  char c = '?';
  ASSERT_EQ(read(seen[0], &c, 1), 1);
  opener.wait();
  EXPECT_EQ(c, 'o');
}

// A restore killed while it writes the files beside their places: every
// live file is as it was, and what it left are temporaries of a stopped
// process, which the next restore clears away.
TEST_F(BackSharing, ARestoreKilledWhileWritingChangesNoLiveFile) {
  std::vector<std::pair<std::string, std::string>> files = {{"DATA/PARTS.LST", "restored"}};
  std::string noise(2 << 20, ' ');
  unsigned seed = 11;
  for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
  for (const char* name : {"DATA/BIG1.DAT", "DATA/BIG2.DAT", "DATA/BIG3.DAT", "DATA/BIG4.DAT"}) {
    WriteFile(name, "live");
    files.push_back({name, noise});
  }
  WriteTar("older.tgz", files);
  const Tree before = Installation();
  Child restore([] { back::ExtractArchive("older.tgz", "."); });
  ASSERT_TRUE(Within10s([&] { return !TemporariesIn("DATA").empty(); }));
  restore.kill();
  EXPECT_EQ(Installation().size(), before.size() + TemporariesIn("DATA").size());
  for (const auto& [name, bytes] : before) EXPECT_EQ(ReadFile(name), bytes) << name;
  back::ExtractArchive("older.tgz", ".");
  EXPECT_TRUE(TemporariesIn("DATA").empty());
  EXPECT_EQ(ReadFile("DATA/PARTS.LST"), "restored");
}

// Files of the programs running now, which an archive (an older one, or
// one made by hand) may hold: never written by a restore.
struct TransientCase {
  const char* name;
  std::string archivePath;
};
void PrintTo(const TransientCase& c, std::ostream* os) {
  *os << c.name;
}
class TransientRestore : public BackSharing, public ::testing::WithParamInterface<TransientCase> {};

TEST_P(TransientRestore, IsNeverWritten) {
  const std::string path = GetParam().archivePath;
  WriteFile(path, "live");
  WriteTar("BACKUP/RUX-19950101-090000.TGZ",
           {{path, "from the archive"}, {"DATA/PARTS.LST", "restored"}});
  EXPECT_EQ(back::ExtractArchive("BACKUP/RUX-19950101-090000.TGZ", "."), 1u);
  EXPECT_EQ(ReadFile(path), "live");
  EXPECT_EQ(ReadFile("DATA/PARTS.LST"), "restored");
}

INSTANTIATE_TEST_SUITE_P(Files, TransientRestore,
                         ::testing::Values(TransientCase{"TheLockFile", "RUX.LCK"},
                                           TransientCase{"TheLockFileInLowerCase", "rux.lck"},
                                           TransientCase{"TheSessionFile", "USER.TMP"},
                                           TransientCase{"ASessionsOwnFile", Temporary("USER.TMP")},
                                           TransientCase{"AReplacedFilesTemporary",
                                                         "DATA/" + Temporary("PARTS.LST")}),
                         [](const auto& info) { return std::string(info.param.name); });

// A journal left by a change cut off half way belongs to the files it was
// changing: restored with them when the archive holds it, removed when the
// restore replaces those files with an archive that does not (finished
// over the restored files it would write a later state into them).
struct JournalCase {
  const char* name;
  bool inArchive;
};
void PrintTo(const JournalCase& c, std::ostream* os) {
  *os << c.name;
}
class JournalRestore : public BackSharing, public ::testing::WithParamInterface<JournalCase> {};

TEST_P(JournalRestore, GoesWithTheDataOfTheArchive) {
  WriteFile("POSTING.JNL", "live journal");
  WriteFile("DATA/VALVENUM.JRN", "live journal");
  std::vector<std::pair<std::string, std::string>> files = {{"MASTER.CFG", ReadFile("MASTER.CFG")},
                                                            {"DATA/PARTS.LST", "restored"}};
  if (GetParam().inArchive) {
    files.push_back({"POSTING.JNL", "archived journal"});
    files.push_back({"DATA/VALVENUM.JRN", "archived journal"});
  }
  WriteTar("BACKUP/RUX-19950101-090000.TGZ", files);
  back::ExtractArchive("BACKUP/RUX-19950101-090000.TGZ", ".");
  for (const char* journal : {"POSTING.JNL", "DATA/VALVENUM.JRN"}) {
    if (GetParam().inArchive)
      EXPECT_EQ(ReadFile(journal), "archived journal") << journal;
    else
      EXPECT_FALSE(fs::exists(journal)) << journal;
  }
}

INSTANTIATE_TEST_SUITE_P(Archives, JournalRestore,
                         ::testing::Values(JournalCase{"HoldingTheJournals", true},
                                           JournalCase{"WithoutJournals", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
