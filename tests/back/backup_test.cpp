// Backups: what goes into the archive, the archive read back, BACKUP.CFG
// and what rux's reminder makes of it, and failures that must leave no
// archive and BACKUP.CFG as it was.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <ostream>
#include <random>

#include "tests/back/back_fixture.h"

namespace {

using namespace back_test;

// Keeps the order of the list it is given, so a comparison with its result checks the order of the
// files as well as their names.
std::vector<std::string> ArchivePaths(const std::vector<back::SourceFile>& files) {
  std::vector<std::string> paths;
  for (const auto& f : files) paths.push_back(f.archivePath);
  return paths;
}

using BackupTest = BackScenario;

TEST_F(BackupTest, ArchiveHoldsEveryFileAndBackupCfgNamesIt) {
  fs::create_directory("BACKUP");
  // Taken before the backup because the backup rewrites BACKUP.CFG. The archive holds the old one,
  // dated 01-04-1995, and the hashes below are compared with that content.
  const Tree before = Installation();
  back::BackupSettings settings = back::ReadBackupSettings();
  const back::BackupOutcome done = back::MakeBackup(Session(4).cfg, settings);

  ASSERT_EQ(Archives().size(), 1u);
  EXPECT_EQ(Archives()[0].name, done.archiveName);
  EXPECT_EQ(done.archiveName, "RUX-19950105-080000.TGZ");  // the fake clock's date and time
  EXPECT_EQ(BackupDirectory(), std::vector<std::string>{done.archiveName});  // no work file left
  // It holds USER.DAT and the system password: for its owner only.
  EXPECT_EQ(fs::status("BACKUP/" + done.archiveName).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  std::vector<std::string> inArchive;
  for (const auto& f : back::ReadArchiveContents("BACKUP/" + done.archiveName)) {
    inArchive.push_back(f.archivePath);
    // Stops the test at a file the installation does not have; before.at() on the next line would
    // throw for it.
    ASSERT_TRUE(before.count(f.archivePath)) << f.archivePath;
    EXPECT_EQ(f.hash, back::ContentHash(before.at(f.archivePath))) << f.archivePath;
  }
  // The order inside the archive does not matter here, so the names are sorted to match the
  // tree's. The comparison then finds files missing from the archive, while the loop above finds
  // extra or altered ones.
  std::sort(inArchive.begin(), inArchive.end());
  EXPECT_EQ(inArchive, NamesOf(before));

  // Only the first and last lines differ from the fixture's BACKUP.CFG: the date moves from
  // 01-04-1995 to 01-05-1995 and the empty archive name is filled in. The interval and the
  // directory must come through as they were.
  EXPECT_EQ(plat::ReadTextLines("BACKUP.CFG"),
            (std::vector<std::string>{"01-05-1995", "7", "BACKUP\\", done.archiveName}));
}

// What the reminder at rux's exit reads must say the backup is fresh.
TEST_F(BackupTest, TheReminderAtExitIsSatisfied) {
  fs::create_directory("BACKUP");
  back::BackupSettings settings = back::ReadBackupSettings();
  back::MakeBackup(Session(4).cfg, settings);
  clock.set(1995, 1, 12, 9 * 3600.0);  // seven days on: not older than the interval
  rux::RuxState s = Session(4);
  rux::BackupReminder(s);
  EXPECT_FALSE(console.contains("Backup Now?"));
  clock.set(1995, 1, 13, 9 * 3600.0);  // eight days on
  // The answer is queued before the call, since this reminder asks and waits for a key. The first
  // call gets none because no question is expected there.
  Keys("n");
  rux::BackupReminder(s);
  EXPECT_TRUE(console.contains("BACKUP Not Completed Since---> 01-05-1995  Backup Now? [Y/n]"));
}

// The clock is not moved between the two calls, so both arrive at the name
// RUX-19950105-080000.TGZ. The second must fail rather than overwrite, and BACKUP.CFG must go on
// naming the first.
TEST_F(BackupTest, ASecondBackupInTheSameSecondKeepsTheFirst) {
  fs::create_directory("BACKUP");
  back::BackupSettings settings = back::ReadBackupSettings();
  const auto first = back::MakeBackup(Session(4).cfg, settings);
  const std::string cfg = ReadFile("BACKUP.CFG");
  const std::string archive = ReadFile("BACKUP/" + first.archiveName);
  EXPECT_EQ(ErrorOf([&] { back::MakeBackup(Session(4).cfg, settings); }), plat::kFileAlreadyExists);
  EXPECT_EQ(ReadFile("BACKUP/" + first.archiveName), archive);
  EXPECT_EQ(ReadFile("BACKUP.CFG"), cfg);
}

// Failures before or during the archive: no archive, BACKUP.CFG as it was.
struct FailureCase {
  const char* name;
  // A plain function pointer, so the lambdas given here cannot capture anything. They use paths
  // relative to the test's directory and run after BACKUP has been created.
  void (*damage)();
  int error;
};
// GoogleTest finds this by its name and argument type and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class BackupFailure : public BackScenario, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(BackupFailure, NoArchiveAndBackupCfgUnchanged) {
  fs::create_directory("BACKUP");
  GetParam().damage();
  // Read after the damage, so the comparison at the end covers only what the failed backup did.
  const std::string cfg = ReadFile("BACKUP.CFG");
  back::BackupSettings settings = back::ReadBackupSettings();
  EXPECT_EQ(ErrorOf([&] { back::MakeBackup(Session(4).cfg, settings); }), GetParam().error);
  // Two of the cases leave no directory here. BackupDirectory() copes with a missing one, but
  // listing a plain file would throw.
  if (fs::is_directory("BACKUP")) {
    EXPECT_TRUE(BackupDirectory().empty());
  }
  EXPECT_EQ(ReadFile("BACKUP.CFG"), cfg);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackupFailure,
    ::testing::Values(FailureCase{"MissingDataDirectory", [] { fs::remove_all("DATA"); },
                                  plat::kPathNotFound},
                      FailureCase{"MissingBackupDirectory", [] { fs::remove_all("BACKUP"); },
                                  plat::kPathNotFound},
                      FailureCase{"BackupDirectoryIsAFile",
                                  [] {
                                    // The directory has to go first, as a file cannot be written
                                    // under a name that a directory holds.
                                    fs::remove_all("BACKUP");
                                    WriteFile("BACKUP", "not a directory");
                                  },
                                  plat::kPathNotFound}),
    [](const auto& info) { return std::string(info.param.name); });

// A disk that fills up half way through the archive (a file-size limit
// stands for it, in a child process so the limit stays there).
TEST_F(BackupTest, AFullDiskLeavesNoArchiveAndBackupCfgUnchanged) {
  fs::create_directory("BACKUP");
  // The fixed seed gives the same bytes on each run, so the size of the archive does not vary from
  // one run to the next.
  std::mt19937 random(7);
  std::string scans(1 << 20, '\0');
  for (char& c : scans) c = static_cast<char>(random());  // does not compress
  WriteFile("DATA/SCANS.DAT", scans);
  const std::string cfg = ReadFile("BACKUP.CFG");
  // Loaded before the fork, so the child has only the backup settings to read and the backup to
  // make under the limit.
  const common::MasterConfig master = Session(4).cfg;
  const pid_t pid = fork();
  if (pid == 0) {
    // By default this signal kills the process at the first write past the limit. Ignored, the
    // write fails with an error that the backup can report, and the child still exits normally as
    // WIFEXITED requires below.
    std::signal(SIGXFSZ, SIG_IGN);
    // 65,536 bytes, against 1,048,576 random bytes in SCANS.DAT: the archive must cross the limit
    // while it is being written, well after its start.
    const rlimit limit{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    back::BackupSettings settings = back::ReadBackupSettings();
    // The error number travels to the parent as the exit status, which carries only eight bits, so
    // it must stay below 256. _exit also keeps the child from running the test program's own exit
    // handlers and flushing its copied output buffers.
    _exit(ErrorOf([&] { back::MakeBackup(master, settings); }));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), plat::kDiskFull);
  EXPECT_TRUE(BackupDirectory().empty());
  EXPECT_EQ(ReadFile("BACKUP.CFG"), cfg);
}

// The installation's own files, each data directory once, archives left
// out of a backup directory that is also a data directory.
struct SourcesCase {
  const char* name;
  std::vector<std::string> directories;  // entries 8 to 15; "@" the test directory
  const char* backupDirectory;
  std::vector<std::string> expected;  // archive names; "@" the test directory
};
void PrintTo(const SourcesCase& c, std::ostream* os) {
  *os << c.name;
}

class BackupSources : public BackScenario, public ::testing::WithParamInterface<SourcesCase> {};

// Replaces the first "@" only. With the root /tmp/x, the entry "@/ELSEWHERE/" becomes
// "/tmp/x/ELSEWHERE/"; the expected names are given "ROOT/tmp/x" instead, so an absolute path is
// archived below ROOT.
std::string WithRoot(std::string s, const std::string& root) {
  if (const size_t at = s.find('@'); at != std::string::npos) s.replace(at, 1, root);
  return s;
}

TEST_P(BackupSources, FilesOfTheInstallation) {
  fs::create_directories("ELSEWHERE");
  // Present in each case, though only the last one names this directory. In the others its absence
  // from the list shows that a directory outside the configuration is not picked up.
  WriteFile("ELSEWHERE/VALVE.LST", std::string(309, 'v'));
  WriteFile("DATA/RUX-19941231-235959.TGZ", "an older archive");
  const std::string root = dir.path().string();
  common::MasterConfig cfg = Session(4).cfg;
  // Fills eight consecutive entries from kDirManufact on, so each case must give at least eight
  // directories; a shorter list would be read past its end.
  for (int e = 0; e < 8; ++e)
    cfg[common::kDirManufact + e] = WithRoot(GetParam().directories[e], root);
  std::vector<std::string> expected;
  for (const std::string& s : GetParam().expected) expected.push_back(WithRoot(s, "ROOT" + root));
  EXPECT_EQ(ArchivePaths(back::InstallationFiles(cfg, GetParam().backupDirectory)), expected);
}

// The lists are compared in order: first these names, sorted, then the files of the data
// directories. Together with the three of kDataFiles they make the nine files that the menu test
// expects to be reported.
const std::vector<std::string> kTopFiles = {"BACKUP.CFG", "LABOR.LST", "MASTER.CFG",
                                            "USER.DAT",   "USER.LOG",  "WORK.CFG"};
// Takes the first list by value, so the shared constants stay unchanged, and appends without
// sorting; the callers put the parts in the expected order.
std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
const std::vector<std::string> kDataFiles = {"DATA/2026.TRS", "DATA/P-101.HST", "DATA/PARTS.LST"};
const std::vector<std::string> kEight(8, "DATA\\");

// With eight empty entries the data directory is the installation directory itself. Its files must
// then appear once, not again for each entry, and DATA is left out because no entry names it.
INSTANTIATE_TEST_SUITE_P(
    Installations, BackupSources,
    ::testing::Values(
        SourcesCase{"OneDataDirectoryForAll", kEight, "BACKUP",
                    Plus(Plus(kTopFiles, kDataFiles), {"DATA/RUX-19941231-235959.TGZ"})},
        SourcesCase{"SpellingsOfOneDirectoryCountOnce",
                    {"DATA\\", "data\\", "Data/", "DATA\\", "DATA\\", "DATA\\", "DATA\\", "DATA\\"},
                    "BACKUP",
                    Plus(Plus(kTopFiles, kDataFiles), {"DATA/RUX-19941231-235959.TGZ"})},
        SourcesCase{"ArchivesOfTheBackupDirectoryLeftOut", kEight, "DATA",
                    Plus(kTopFiles, kDataFiles)},
        SourcesCase{"DataInTheInstallationDirectory",
                    {"", "", "", "", "", "", "", ""},
                    "BACKUP",
                    kTopFiles},
        SourcesCase{
            "AbsoluteDirectoryUnderRoot",
            {"DATA\\", "DATA\\", "DATA\\", "DATA\\", "DATA\\", "DATA\\", "DATA\\", "@/ELSEWHERE/"},
            "BACKUP",
            Plus(Plus(Plus(kTopFiles, kDataFiles), {"DATA/RUX-19941231-235959.TGZ"}),
                 {"@/ELSEWHERE/VALVE.LST"})}),
    [](const auto& info) { return std::string(info.param.name); });

// The archive is read back completely: a damaged one is refused.
struct DamageCase {
  const char* name;
  void (*damage)(std::string& bytes);
};
void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.name;
}

class DamagedArchive : public BackScenario, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedArchive, ReadingItBackFails) {
  fs::create_directory("BACKUP");
  back::BackupSettings settings = back::ReadBackupSettings();
  const auto done = back::MakeBackup(Session(4).cfg, settings);
  const std::string path = "BACKUP/" + done.archiveName;
  std::string bytes = ReadFile(path);
  GetParam().damage(bytes);
  WriteFile(path, bytes);
  EXPECT_EQ(ErrorOf([&] { back::ReadArchiveContents(path); }), plat::kDeviceIOError);
}

// The changed byte is combined with a nonzero value, so it differs whatever it was before. The
// file keeps its length, and only a check of the content can notice the damage.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedArchive,
    ::testing::Values(DamageCase{"CutInHalf", [](std::string& b) { b.resize(b.size() / 2); }},
                      DamageCase{"OneByteChanged", [](std::string& b) { b[b.size() / 2] ^= 0x55; }},
                      DamageCase{"NotAnArchive", [](std::string& b) { b = "plain text\r\n"; }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------
// The program on the memory console.

TEST_F(BackupTest, BackUpNowFromTheMenuCreatesTheDirectoryWhenAsked) {
  // Keys and looks at the screen are queued first and take place in this order once Run() starts.
  // BACKUP is deliberately not created, which is what brings up the question.
  bool asked = false, done = false;
  Menu(1, 1);  // BACKUP / Back Up Now
  Then([&] {
    asked = console.contains("The directory BACKUP\\ does not exist.  Create it?  [Y/n]");
  });
  Keys("y");
  Then([&] { done = console.contains("Backup complete and verified: 9 files."); });
  Keys("k");
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(asked);
  EXPECT_TRUE(done);
  ASSERT_EQ(Archives().size(), 1u);
  EXPECT_EQ(plat::ReadTextLines("BACKUP.CFG")[3], Archives()[0].name);
  const std::vector<std::string> log = UserLog();
  // The program's two lines follow the one the fixture wrote, so the log has at least three lines
  // when both are present.
  EXPECT_EQ(log[log.size() - 2], "  SHELL to Backup Program At 08:00:00");
  EXPECT_EQ(log.back(), "  EXIT From Backup Program At 08:00:00");
}

TEST_F(BackupTest, AFailedBackupIsToldAndLogged) {
  fs::create_directory("BACKUP");
  fs::remove_all("DATA");
  const std::string cfg = ReadFile("BACKUP.CFG");
  bool told = false;
  Menu(1, 1);
  Then([&] { told = console.contains("BACKUP NOT MADE   ERROR --->  76"); });
  Keys("k");
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(told);
  EXPECT_EQ(ReadFile("BACKUP.CFG"), cfg);
  EXPECT_TRUE(BackupDirectory().empty());
  const auto errors = plat::ReadTextLines("RUXERR.LOG");
  ASSERT_EQ(errors.size(), 1u);
  // rfind with position 0 tests only the start of the line; whatever follows the date is left
  // open.
  EXPECT_EQ(errors[0].rfind("BACK.EXE          Error  =  76 At 08:00:00 On 01-05-1995", 0), 0u);
}

struct GateCase {
  const char* name;
  // Written as the first line of USER.TMP by SetLevel, which also installs again with security
  // switched on.
  std::string levelText;
  bool backsUp;
};
void PrintTo(const GateCase& c, std::ostream* os) {
  *os << c.name;
}
class BackupGate : public BackScenario, public ::testing::WithParamInterface<GateCase> {};

TEST_P(BackupGate, BackUpNowNeedsLevelThree) {
  SetLevel(GetParam().levelText);
  fs::create_directory("BACKUP");
  Menu(1, 1);
  // Only a finished backup shows a message that takes a key. The refused case goes straight on to
  // Esc.
  if (GetParam().backsUp) Keys("k");
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(Archives().size(), GetParam().backsUp ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Levels, BackupGate,
                         ::testing::Values(GateCase{"LevelTwoRefused", "2", false},
                                           GateCase{"LevelThreeBacksUp", "3", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackupTest, SettingsScreenKeepsTheLastBackupLines) {
  WriteBackupCfg({"12-18-1994", "14", "BACKUP\\", "RUX-19941218-170000.TGZ"});
  Menu(1, 2);   // BACKUP / Backup Settings
  Key(kEnter);  // the directory
  Key(kCtrlEnd);
  Keys("SAFE");
  Key(kEnter);
  Key(kDown);
  Key(kEnter);  // the interval
  Key(kCtrlEnd);
  Keys("30");
  Key(kEnter);
  Key(kEsc);
  Keys("y");  // save
  Keys("y");  // create SAFE\ .
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(fs::is_directory("SAFE"));
  EXPECT_EQ(plat::ReadTextLines("BACKUP.CFG"),
            (std::vector<std::string>{"12-18-1994", "30", "SAFE\\", "RUX-19941218-170000.TGZ"}));
}

TEST_F(BackupTest, SettingsLeftWithoutSavingChangeNothing) {
  const std::string cfg = ReadFile("BACKUP.CFG");
  Menu(1, 2);
  Key(kEnter);
  Key(kCtrlEnd);
  Keys("ELSEWHERE");
  Key(kEnter);
  Key(kEsc);
  // Declining to save must also prevent the question about creating the directory, so no second
  // answer is queued and ELSEWHERE must not exist afterwards.
  Keys("n");
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadFile("BACKUP.CFG"), cfg);
  EXPECT_FALSE(fs::exists("ELSEWHERE"));
}

}  // namespace
