// The locks between programs, tried with real second processes: what
// conflicts, what a bounded wait gives, what a killed holder leaves.
#include "platform/filelock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/recordfile.h"
#include "platform/textfile.h"
#include "platform/updatelock.h"
#include "tests/support/harness.h"
#include "tests/support/processes.h"

namespace {

using namespace std::chrono_literals;
using plat::ByteRange;
using plat::LockKind;
using testing_support::InProcesses;
using testing_support::ReadFile;
using testing_support::WriteFile;

constexpr int kLength = 10;

// What a forked test process does must never return into the test
// runner, which would run the remaining tests a second time.
void RunInChild(const std::function<void()>& body) {
  try {
    body();
  } catch (...) {
    _exit(3);
  }
  if (::testing::Test::HasFailure()) _exit(4);
}

// A second process that runs `hold`, says so through a pipe, then waits
// to be told to go on (or is killed) before it runs `after` and ends.
class OtherProcess {
 public:
  OtherProcess(
      const std::function<void()>& hold, const std::function<void()>& after = [] {}) {
    int ready[2], go[2];
    if (pipe(ready) != 0 || pipe(go) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(go[1]);
      RunInChild(hold);
      char c = 'r';
      (void)!write(ready[1], &c, 1);
      (void)!read(go[0], &c, 1);
      RunInChild(after);
      _exit(0);
    }
    close(ready[1]);
    close(go[0]);
    char c;
    (void)!read(ready[0], &c, 1);
    close(ready[0]);
    go_ = go[1];
  }
  ~OtherProcess() { finish(); }
  void goOn() {
    if (go_ >= 0) close(go_);
    go_ = -1;
  }
  void kill() { ::kill(pid_, SIGKILL); }
  void finish() {
    goOn();
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int go_ = -1;
};

int OpenData() {
  return open("DATA.LST", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
}

struct Conflict {
  const char* name;
  ByteRange held;
  LockKind heldKind;
  ByteRange wanted;
  LockKind wantedKind;
  bool had;
};
std::ostream& operator<<(std::ostream& os, const Conflict& c) {
  return os << c.name;
}

const Conflict kConflicts[] = {
    {"TwoReadersOfARecord", plat::RecordRange(2, kLength), LockKind::Shared,
     plat::RecordRange(2, kLength), LockKind::Shared, true},
    {"AnEditOfARecordBeingRead", plat::RecordRange(2, kLength), LockKind::Shared,
     plat::RecordRange(2, kLength), LockKind::Exclusive, false},
    {"TwoEditsOfOneRecord", plat::RecordRange(2, kLength), LockKind::Exclusive,
     plat::RecordRange(2, kLength), LockKind::Exclusive, false},
    {"EditsOfNeighbouringRecords", plat::RecordRange(2, kLength), LockKind::Exclusive,
     plat::RecordRange(3, kLength), LockKind::Exclusive, true},
    {"AnEditBesideAnotherProgramsUse", plat::kInUseByte, LockKind::Shared,
     plat::RecordRange(7, kLength), LockKind::Exclusive, true},
    {"TwoProgramsUsingTheFile", plat::kInUseByte, LockKind::Shared, plat::kInUseByte,
     LockKind::Shared, true},
    {"ARewriteWhileAnotherUsesTheFile", plat::kInUseByte, LockKind::Shared, plat::kWholeFile,
     LockKind::Exclusive, false},
    {"ARewriteWhileARecordIsEdited", plat::RecordRange(5000, kLength), LockKind::Exclusive,
     plat::kWholeFile, LockKind::Exclusive, false},
    {"AUseWhileTheFileIsRewritten", plat::kWholeFile, LockKind::Exclusive, plat::kInUseByte,
     LockKind::Shared, false},
};

class LockConflict : public ::testing::TestWithParam<Conflict> {
 protected:
  testing_support::TempDir dir;
};

TEST_P(LockConflict, AgainstAnotherProcess) {
  const Conflict& c = GetParam();
  OtherProcess other([&c] {
    const int fd = OpenData();
    ASSERT_TRUE(plat::LockRange(fd, c.held, c.heldKind, 0ms));
  });
  const int fd = OpenData();
  EXPECT_EQ(plat::LockRange(fd, c.wanted, c.wantedKind, 0ms), c.had);
  EXPECT_EQ(plat::RangeLockedByOther(fd, c.wanted, c.wantedKind), !c.had);
  close(fd);
}

INSTANTIATE_TEST_SUITE_P(Locks, LockConflict, ::testing::ValuesIn(kConflicts),
                         [](const auto& info) { return std::string(info.param.name); });

class LockWait : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  // Milliseconds a lock of record 1 took, or -1 when it was not had.
  long TimedLock(std::chrono::milliseconds wait) {
    const int fd = OpenData();
    const auto start = std::chrono::steady_clock::now();
    const bool had = plat::LockRange(fd, plat::RecordRange(1, kLength), LockKind::Exclusive, wait);
    const auto took = std::chrono::steady_clock::now() - start;
    close(fd);
    return had ? std::chrono::duration_cast<std::chrono::milliseconds>(took).count() : -1;
  }
  static void HoldRecordOne() {
    ASSERT_TRUE(plat::LockRange(OpenData(), plat::RecordRange(1, kLength), LockKind::Exclusive));
  }
};

TEST_F(LockWait, GivesUpAfterTheWait) {
  OtherProcess other(HoldRecordOne);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(TimedLock(300ms), -1);
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, 300ms);
  EXPECT_LT(took, 1500ms);
}

TEST_F(LockWait, GetsALockGivenBackDuringTheWait) {
  OtherProcess other(HoldRecordOne, [] { std::this_thread::sleep_for(200ms); });
  other.goOn();
  EXPECT_GE(TimedLock(3000ms), 0);
}

TEST_F(LockWait, AKilledHoldersLockIsGoneAtOnce) {
  OtherProcess other(HoldRecordOne);
  other.kill();
  other.finish();
  const long took = TimedLock(0ms);
  EXPECT_GE(took, 0);
}

// A program that opens a file while another rewrites it as a whole waits,
// and then has the new file, not the one that was replaced.
TEST(RecordFileSharing, AnOpenDuringARewriteGetsTheNewFile) {
  testing_support::TempDir dir;
  WriteFile("DATA.LST", "OLD-RECORD");
  OtherProcess rewrite(
      [] {
        plat::RecordFile file;
        file.open("DATA.LST", kLength);
        ASSERT_TRUE(file.takeWhole(0ms));
        static plat::RecordFile held = std::move(file);  // kept to the end
      },
      [] {
        std::this_thread::sleep_for(300ms);
        WriteFile("NEW.LST", "NEW-RECORD");
        rename("NEW.LST", "DATA.LST");
      });
  rewrite.goOn();
  plat::RecordFile file;
  file.open("DATA.LST", kLength);
  std::string record;
  file.read(1, record);
  EXPECT_EQ(record, "NEW-RECORD");
}

TEST(RecordFileSharing, ARewriteIsRefusedWhileAnotherProgramHasTheFileOpen) {
  testing_support::TempDir dir;
  OtherProcess user([] {
    static plat::RecordFile file;
    file.open("DATA.LST", kLength);
  });
  plat::RecordFile file;
  file.open("DATA.LST", kLength);
  EXPECT_FALSE(file.takeWhole(100ms));
  user.finish();
  EXPECT_TRUE(file.takeWhole(100ms));
}

TEST(RecordFileSharing, AnOpenWhileARewriteHoldsOnIsErrorPermissionDenied) {
  testing_support::TempDir dir;
  OtherProcess rewrite([] {
    static plat::RecordFile file;
    file.open("DATA.LST", kLength);
    ASSERT_TRUE(file.takeWhole(0ms));
  });
  plat::RecordFile file;
  EXPECT_EQ(testing_support::ErrorOf([&] { file.open("DATA.LST", kLength); }),
            plat::kPermissionDenied);
}

TEST(RecordFileSharing, ARecordEditedByAnotherProgramCannotBeLocked) {
  testing_support::TempDir dir;
  OtherProcess editor([] {
    static plat::RecordFile file;
    file.open("DATA.LST", kLength);
    ASSERT_TRUE(file.lockRecord(3));
  });
  plat::RecordFile file;
  file.open("DATA.LST", kLength);
  EXPECT_FALSE(file.lockRecord(3));
  EXPECT_TRUE(file.lockRecord(4));
  editor.kill();
  editor.finish();
  EXPECT_TRUE(file.lockRecord(3));
}

// Several processes counting in one file at once: no update is lost.
TEST(TextFileSharing, UpdatesAtOnceAreEachKept) {
  testing_support::TempDir dir;
  plat::WriteTextLines("COUNT.TXT", {"0"});
  constexpr int kProcesses = 4, kEach = 25;
  EXPECT_TRUE(InProcesses(kProcesses, [](int) {
    for (int i = 0; i < kEach; ++i)
      plat::UpdateTextFile("COUNT.TXT", [](const plat::TextContent& now) {
        return std::vector<std::string>{std::to_string(std::stoi(now.lines.at(0)) + 1)};
      });
  }));
  EXPECT_EQ(plat::ReadTextLines("COUNT.TXT"),
            std::vector<std::string>{std::to_string(kProcesses * kEach)});
}

TEST(TextFileSharing, AnUpdateOfAMissingFileCreatesIt) {
  testing_support::TempDir dir;
  plat::UpdateTextFile("NEW.TXT", [](const plat::TextContent& now) {
    EXPECT_TRUE(now.missing);
    return std::vector<std::string>{"made"};
  });
  EXPECT_EQ(ReadFile("NEW.TXT"), "made\r\n");
}

TEST(TextFileSharing, LinesAppendedAtOnceStayWhole) {
  testing_support::TempDir dir;
  constexpr int kProcesses = 4, kEach = 200;
  const std::string line(300, 'x');
  EXPECT_TRUE(InProcesses(kProcesses, [&line](int) {
    for (int i = 0; i < kEach; ++i) plat::AppendTextLines("USER.LOG", {line, line});
  }));
  const std::vector<std::string> lines = plat::ReadTextLines("USER.LOG");
  EXPECT_EQ(lines.size(), static_cast<size_t>(kProcesses * kEach * 2));
  for (const std::string& l : lines) ASSERT_EQ(l, line);
}

// The installation's update lock: one program's check-and-write at a
// time, a bounded wait, nothing left behind by a killed holder, and a
// holder that takes it again inside its own update.
TEST(UpdateLock, AnotherProgramsUpdateKeepsItOutForTheWait) {
  testing_support::TempDir dir;
  OtherProcess other([] {
    static plat::UpdateLock held;  // kept by the other process until it ends
    if (!held.held()) _exit(5);
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(plat::UpdateLock(200ms).held());
  EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
  other.kill();
  other.finish();
  EXPECT_TRUE(plat::UpdateLock(0ms).held());
}

TEST(UpdateLock, IsTakenAgainInsideItsOwnUpdateAndGivenBackByTheOutermost) {
  testing_support::TempDir dir;
  {
    const plat::UpdateLock outer;
    ASSERT_TRUE(outer.held());
    {
      const plat::UpdateLock inner(0ms);
      EXPECT_TRUE(inner.held());
    }
    // Still held after the inner one let go.
    EXPECT_TRUE(InProcesses(1, [](int) {
      if (plat::UpdateLock(0ms).held()) _exit(6);
    }));
  }
  EXPECT_TRUE(InProcesses(1, [](int) {
    if (!plat::UpdateLock(0ms).held()) _exit(6);
  }));
}

// Several processes counting in one record, each check-and-write under
// the lock: no count is lost.
TEST(UpdateLock, CountsOfProcessesAtOnceAreEachKept) {
  testing_support::TempDir dir;
  {
    plat::RecordFile file;
    file.open("COUNT.LST", kLength);
    file.write(1, "0");
  }
  constexpr int kProcesses = 4, kEach = 50;
  EXPECT_TRUE(InProcesses(kProcesses, [](int) {
    plat::RecordFile file;
    file.open("COUNT.LST", kLength);
    for (int i = 0; i < kEach; ++i) {
      const plat::UpdateLock update;
      if (!update.held()) _exit(7);
      std::string now;
      file.read(1, now);
      file.write(1, std::to_string(std::stoi(now) + 1));
    }
  }));
  plat::RecordFile file;
  file.open("COUNT.LST", kLength);
  std::string now;
  file.read(1, now);
  EXPECT_EQ(std::stoi(now), kProcesses * kEach);
}

// The sort lock and the update lock share RUX.LCK but not a byte: a sort
// in one program keeps out only another program's sort, an update only
// another update, and a killed sort leaves nothing behind.
enum class InstallationLock { Update, Sort };

const char* NameOf(InstallationLock which) {
  return which == InstallationLock::Update ? "Update" : "Sort";
}
void PrintTo(InstallationLock which, std::ostream* os) {
  *os << NameOf(which);
}

struct LockPair {
  const char* name;
  InstallationLock held;
  InstallationLock wanted;
  bool had;
};

void PrintTo(const LockPair& c, std::ostream* os) {
  *os << c.name;
}

bool TakeInstallationLock(InstallationLock which, std::chrono::milliseconds wait) {
  // Kept until the process ends.
  if (which == InstallationLock::Update) return (new plat::UpdateLock(wait))->held();
  return (new plat::SortLock(wait))->held();
}

class InstallationLocks : public ::testing::TestWithParam<LockPair> {};

TEST_P(InstallationLocks, AnotherProgramsLockKeepsOutOnlyItsOwnKind) {
  testing_support::TempDir dir;
  const LockPair& c = GetParam();
  OtherProcess other([&c] {
    if (!TakeInstallationLock(c.held, 0ms)) _exit(5);
  });
  EXPECT_TRUE(InProcesses(1, [&c](int) {
    if (TakeInstallationLock(c.wanted, 100ms) != c.had) _exit(6);
  }));
  other.kill();
  other.finish();
  EXPECT_TRUE(InProcesses(1, [&c](int) {
    if (!TakeInstallationLock(c.wanted, 0ms)) _exit(6);
  }));
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, InstallationLocks,
    ::testing::Values(
        LockPair{"SortKeepsOutSort", InstallationLock::Sort, InstallationLock::Sort, false},
        LockPair{"UpdateKeepsOutUpdate", InstallationLock::Update, InstallationLock::Update, false},
        LockPair{"SortLetsUpdateIn", InstallationLock::Sort, InstallationLock::Update, true},
        LockPair{"UpdateLetsSortIn", InstallationLock::Update, InstallationLock::Sort, true}),
    [](const auto& info) { return std::string(info.param.name); });

// An installation directory nobody may write, without RUX.LCK, as a
// single user runs it with the data directories elsewhere: each lock is
// had at once, as before there was a lock, and no file is made.
class ReadOnlyInstallation : public ::testing::TestWithParam<InstallationLock> {
 protected:
  void SetUp() override { ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0); }
  void TearDown() override { chmod(dir.path().c_str(), 0755); }
  testing_support::TempDir dir;
};

TEST_P(ReadOnlyInstallation, HasTheLockWithoutALockFile) {
  const InstallationLock which = GetParam();
  EXPECT_TRUE(InProcesses(1, [which](int) {
    // Permissions do not bind root: the process runs as nobody then.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(5);
    try {
      if (!TakeInstallationLock(which, 0ms)) _exit(6);
      // A save that leads into a posting takes the update lock again.
      if (which == InstallationLock::Update && !plat::UpdateLock(0ms).held()) _exit(7);
    } catch (...) {
      _exit(8);
    }
  }));
  EXPECT_NE(access("RUX.LCK", F_OK), 0);
}

INSTANTIATE_TEST_SUITE_P(Locks, ReadOnlyInstallation,
                         ::testing::Values(InstallationLock::Update, InstallationLock::Sort),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// Whoever may change the installation may take its lock: the lock file is
// made with MASTER.CFG's permissions, whatever the umask of the first
// program to make it.
TEST(UpdateLock, TheLockFileIsMadeWithThePermissionsOfTheConfiguration) {
  testing_support::TempDir dir;
  WriteFile("MASTER.CFG", "x\r\n");
  ASSERT_EQ(chmod("MASTER.CFG", 0664), 0);
  const mode_t before = umask(077);
  EXPECT_TRUE(plat::UpdateLock(0ms).held());
  umask(before);
  struct stat made {};
  ASSERT_EQ(stat("RUX.LCK", &made), 0);
  EXPECT_EQ(made.st_mode & 0777, 0664u);
}

TEST(SortLock, WaitsForAnotherProgramsSortThenHasIt) {
  testing_support::TempDir dir;
  OtherProcess other([] { new plat::SortLock(0ms); }, [] { usleep(300000); });
  other.goOn();  // the other sort ends 300 ms from now
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(plat::SortLock(2000ms).held());
  EXPECT_GE(std::chrono::steady_clock::now() - start, 250ms);
}

}  // namespace
