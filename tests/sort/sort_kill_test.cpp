// The sort killed at every point of its run: the real program is traced
// and killed as it is about to make its n-th system call, for every n, so
// each state the files pass through is a state a kill can leave.  After
// each kill the valve count must still cover the records it covered, no
// record may be lost or doubled, and the next run must sort and leave no
// stray file behind.
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/replacefile.h"
#include "tests/sort/sort_fixture.h"

namespace sort_test {
namespace {

const auto& kValve = common::kValveLayout;

enum class Traced { Killed, Finished, NoTracing };

constexpr int kNoTracingStatus = 121;

// Runs the real program, stopping it at the entry of its n-th system call
// after the program is loaded and killing it there.
Traced RunKilledAtCall(const std::vector<std::string>& args, long n) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    setenv("RUX_CONSOLE", "memory", 1);
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(kNoTracingStatus);
    raise(SIGSTOP);
    std::vector<char*> argv{const_cast<char*>(kBinary.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(kBinary.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) return Traced::NoTracing;
  ptrace(PTRACE_SETOPTIONS, pid, nullptr,
         PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL);
  bool loaded = false;
  long calls = 0;
  int deliver = 0;
  for (;;) {
    ptrace(PTRACE_SYSCALL, pid, nullptr, deliver);
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) || WIFSIGNALED(status)) return Traced::Finished;
    deliver = 0;
    const int sig = WSTOPSIG(status);
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXEC << 8))) {
      loaded = true;
    } else if (sig == (SIGTRAP | 0x80)) {
      __ptrace_syscall_info info{};
      ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info);
      if (loaded && info.op == PTRACE_SYSCALL_INFO_ENTRY && ++calls == n) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return Traced::Killed;
      }
    } else if (sig != SIGSTOP && sig != SIGTRAP) {
      deliver = sig;
    }
  }
}

struct KillCase {
  const char* name;
  const char* capacity;  // entry 23 at the start
};
void PrintTo(const KillCase& c, std::ostream* os) {
  *os << c.name;
}

class SortKilled : public SortInstallation, public ::testing::WithParamInterface<KillCase> {
 protected:
  // Twelve records, eight in use in reverse order, free ones between.
  static std::vector<common::Record> OldRecords() {
    std::vector<common::Record> records;
    const char* layout = "FFTFFTFTFTFF";
    int number = 8;
    for (const char* s = layout; *s != '\0'; ++s)
      records.push_back(*s == 'F' ? Valve("F", "V-" + std::to_string(number--)) : Valve("T", ""));
    return records;
  }
  static std::vector<common::Record> Sorted(std::vector<common::Record> records) {
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [](const common::Record& r) { return r.get(1) != "F"; }),
                  records.end());
    std::sort(records.begin(), records.end(),
              [](const common::Record& a, const common::Record& b) { return a.get(2) < b.get(2); });
    return records;
  }

  void freshInstallation() {
    for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
    fs::create_directory(kDataDir);
    config = DefaultConfig();
    config[23] = GetParam().capacity;
    config[25] = "1";  // backups, so their copy is cut too
    writeConfig();
    writeRecords("VALVE.LST", OldRecords());
  }

  // Valve numbers of the records in use up to `count` (all when -1).
  std::multiset<std::string> liveNumbers(long count = -1) const {
    std::multiset<std::string> numbers;
    const auto records = readRecords("VALVE.LST", kValve);
    for (size_t i = 0; i < records.size(); ++i) {
      if (count >= 0 && static_cast<long>(i) >= count) break;
      if (records[i].get(1) == "F") numbers.insert(records[i].get(2));
    }
    return numbers;
  }
  long lastLiveRecord() const {
    const auto records = readRecords("VALVE.LST", kValve);
    long last = 0;
    for (size_t i = 0; i < records.size(); ++i)
      if (records[i].get(1) == "F") last = static_cast<long>(i) + 1;
    return last;
  }
  // The configuration is whole, with only the count changed.
  long countIn(const std::string& context) const {
    auto lines = configLines();
    EXPECT_GE(lines.size(), 35u) << context;
    lines.resize(36);
    std::vector<std::string> expected(config.begin() + 1, config.end());
    const std::string count = lines[22];
    lines[22] = expected[22] = "";
    EXPECT_EQ(lines, expected) << context;
    return std::stol(count);
  }
  static std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The target names of the hidden temporaries in the two directories.
  static std::set<std::string> TemporaryTargets() {
    std::set<std::string> targets;
    for (const fs::path& dir : {fs::path("."), fs::path(kDataDir)}) {
      for (const std::string& name : Names(dir)) {
        if (plat::WriterOfTemporary(name).pid == 0) continue;
        targets.insert(name.substr(1, name.find('.', name.find('.', 1) + 1) - 1));
      }
    }
    return targets;
  }
};

TEST_P(SortKilled, AtEveryCallTheCountCoversTheRecordsAndTheNextRunCleansUp) {
  freshInstallation();
  const std::string oldBytes = ReadFile(data("VALVE.LST"));
  const std::multiset<std::string> allLive = liveNumbers();
  const long oldCount = std::stol(GetParam().capacity);
  const std::multiset<std::string> coveredAtStart = liveNumbers(oldCount);
  // What a whole run makes of the file: sorted within the count, the
  // records beyond it carried after them.
  ASSERT_EQ(runSort({"VALVE1"}), 0);
  const std::string newBytes = ReadFile(data("VALVE.LST"));
  if (oldCount >= static_cast<long>(OldRecords().size())) {
    ASSERT_EQ(newBytes, Bytes(Sorted(OldRecords())));
  }
  std::set<std::string> temporariesSeen;
  long n = 1;
  for (;; ++n) {
    freshInstallation();
    const Traced traced = RunKilledAtCall({"VALVE1"}, n);
    if (traced == Traced::NoTracing) GTEST_SKIP() << "processes cannot be traced here";
    if (traced == Traced::Finished) break;
    const std::string context = "killed at call " + std::to_string(n);

    const std::string bytes = ReadFile(data("VALVE.LST"));
    ASSERT_TRUE(bytes == oldBytes || bytes == newBytes) << context;
    const long count = countIn(context);
    EXPECT_EQ(liveNumbers(), allLive) << context;
    const std::multiset<std::string> covered = liveNumbers(count);
    EXPECT_TRUE(
        std::includes(covered.begin(), covered.end(), coveredAtStart.begin(), coveredAtStart.end()))
        << context << ": count " << count;
    if (bytes == newBytes) {
      EXPECT_GE(count, lastLiveRecord()) << context;
    }
    const std::set<std::string> temporaries = TemporaryTargets();
    temporariesSeen.insert(temporaries.begin(), temporaries.end());

    ASSERT_EQ(runSort({"VALVE1"}), 0) << context;
    EXPECT_EQ(liveNumbers(), allLive) << context;
    EXPECT_EQ(countIn(context), static_cast<long>(allLive.size())) << context;
    EXPECT_EQ(ReadFile(data("VALVE.LST")).size(), allLive.size() * kValve.length) << context;
    // RUX.LCK is the installation's lock file, never written.
    EXPECT_EQ(Names("."), (std::vector<std::string>{"DATA", "MASTER.CFG", "RUX.LCK", "USER.LOG"}))
        << context;
    EXPECT_EQ(Names(kDataDir), (std::vector<std::string>{"EQUIP.LST", "PARTS.LST", "VALVE.BAK",
                                                         "VALVE.HST", "VALVE.LST"}))
        << context;
    if (HasFailure()) break;
  }
  if (HasFailure()) return;
  EXPECT_GT(n, 100) << "the run made too few calls to be traced";
  // Each replacement of the run was cut while its temporary existed.
  EXPECT_EQ(temporariesSeen, (std::set<std::string>{"MASTER.CFG", "SORT.001", "VALVE.BAK",
                                                    "VALVE.HST", "VALVE.LST"}));
}

INSTANTIATE_TEST_SUITE_P(Counts, SortKilled,
                         ::testing::Values(KillCase{"CountCoversEveryRecord", "20"},
                                           KillCase{"RecordsBeyondTheCount", "6"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The id of a process that has ended (and been waited for).
long EndedPid() {
  const pid_t pid = fork();
  if (pid == 0) _exit(0);
  waitpid(pid, nullptr, 0);
  return pid;
}

std::string TemporaryOf(const std::string& file, const std::string& host, long pid) {
  std::string name = plat::TemporaryName(file, host, pid);
  return name.replace(name.size() - 6, 6, "k1LLed");
}

using StrayTemporaries = SortInstallation;

// Temporaries that killed runs left beside the valve file and MASTER.CFG
// go at the next sort; those of a process still running (here the test's
// own, which the sort, run as another user, may not even signal), of
// another host, and files of other names stay.
TEST_F(StrayTemporaries, ThoseOfEndedProcessesGoAtTheNextSort) {
  const std::string host = plat::TemporaryHostName();
  const long ended = EndedPid();
  const long running = getpid();
  fs::create_directory("V");
  config[15] = "V\\";
  writeConfig();
  WriteFile("V/VALVE.LST", Bytes({Valve("F", "B"), Valve("F", "A")}));
  std::vector<fs::path> stale;
  for (const char* file : {"VALVE.LST", "VALVE.BAK", "VALVE.HST", "SORT.001"})
    stale.push_back(fs::path("V") / TemporaryOf(file, host, ended));
  stale.push_back(TemporaryOf("MASTER.CFG", host, ended));
  for (const fs::path& p : stale) WriteFile(p, "half a copy");
  const std::vector<fs::path> kept = {
      fs::path("V") / TemporaryOf("VALVE.LST", host, running),
      fs::path("V") / TemporaryOf("VALVE.LST", "other-host", ended),
      TemporaryOf("MASTER.CFG", host, running),
      fs::path("V") / ".VALVE.LST.k1LLed",
  };
  for (const fs::path& p : kept) WriteFile(p, "in use");

  ASSERT_EQ(runSort({"VALVE1"}, {.asUnprivilegedUser = true}), 0);
  for (const fs::path& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
  for (const fs::path& p : kept) EXPECT_EQ(ReadFile(p), "in use") << p;
  EXPECT_EQ(ReadFile("V/VALVE.LST"), Bytes({Valve("F", "A"), Valve("F", "B")}));
}

// A run that sorts nothing removes nothing either.
TEST_F(StrayTemporaries, StayWhenTheKeyWordIsUnknown) {
  const fs::path valves = data(TemporaryOf("VALVE.LST", plat::TemporaryHostName(), EndedPid()));
  const fs::path settings = TemporaryOf("MASTER.CFG", plat::TemporaryHostName(), EndedPid());
  WriteFile(valves, "half a copy");
  WriteFile(settings, "half a copy");
  ASSERT_EQ(runSort({"VALVE9"}), 0);
  EXPECT_TRUE(fs::exists(valves));
  EXPECT_TRUE(fs::exists(settings));
}

}  // namespace
}  // namespace sort_test
