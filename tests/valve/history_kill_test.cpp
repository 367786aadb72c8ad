// The real valve program killed at every step of a history rewrite
// (delete by date, sort) of a large history file: whenever it dies, the
// history file is the old one or the new one, and a run afterwards makes
// exactly the new one.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/valve/history_fixture.h"

namespace valve_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Terminal key sequences.
const std::string kTermF1 = "\x1bOP";
const std::string kTermRight = "\x1b[C";
const std::string kTermDown = "\x1b[B";
const std::string kTermEsc = "\x1b";

// The valve program on a pseudo-terminal of its own, in a directory.
class ValveOnPty {
 public:
  ValveOnPty(const fs::path& dir, long killStep) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    ioctl(master_, TIOCSWINSZ, &ws);
    const std::string slave = ptsname(master_);
    const std::string program = std::string(RUX_BIN_DIR) + "/valve";
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      const int fd = open(slave.c_str(), O_RDWR);
      for (int target = 0; target <= 2; ++target) dup2(fd, target);
      if (fd > 2) close(fd);
      if (chdir(dir.c_str()) != 0) _exit(126);
      setenv("TERM", "xterm-256color", 1);
      unsetenv("RUX_INSERT_STATE");
      if (killStep > 0) setenv("RUX_TEST_HISTORY_KILL_STEP", std::to_string(killStep).c_str(), 1);
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~ValveOnPty() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  // Reads what the program drew until `text` shows or the time is up.
  bool waitFor(const std::string& text, std::chrono::milliseconds limit = 5000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      if (seen_.find(text) != std::string::npos) return true;
      if (!readSome(50)) {
        if (exited()) return seen_.find(text) != std::string::npos;
      }
    }
    return false;
  }
  void send(const std::string& bytes) {
    if (write(master_, bytes.data(), bytes.size()) < 0) {
    }
    readSome(40);
  }
  // Waits for the end; true when the program was killed by SIGKILL.
  bool killedAtEnd(std::chrono::milliseconds limit = 20000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!exited() && std::chrono::steady_clock::now() < end) readSome(50);
    return ended_ && WIFSIGNALED(status_) && WTERMSIG(status_) == SIGKILL;
  }

 private:
  bool readSome(int ms) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0 || !(p.revents & POLLIN)) return false;
    char buf[4096];
    const ssize_t n = read(master_, buf, sizeof buf);
    if (n <= 0) return false;
    seen_.append(buf, static_cast<size_t>(n));
    return true;
  }
  bool exited() {
    if (ended_) return true;
    if (waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
    return ended_;
  }

  int master_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = 0;
  std::string seen_;
};

struct RewriteCase {
  const char* name;
  int logItem;
  std::vector<std::string> dialogue;  // keys after the menu choice
  long steps;                         // kill points of the rewrite
};
void PrintTo(const RewriteCase& c, std::ostream* os) {
  *os << c.name;
}

// A history of 3000 entries over several years, some free.
std::vector<Entry> LargeHistory() {
  std::vector<Entry> entries;
  for (int n = 1; n <= 3000; ++n) {
    char date[16];
    std::snprintf(date, sizeof date, "%02d-%02d-%02d", n % 12 + 1, n % 28 + 1, 90 + n % 6);
    const char status = n % 7 == 0 ? 'T' : "SUF"[n % 3];
    entries.push_back(
        {status, "TASK " + std::to_string(n), date, std::to_string(n), std::to_string(n % 40)});
  }
  return entries;
}

class HistoryKill : public HistoryScenario, public ::testing::WithParamInterface<RewriteCase> {
 public:
  // The installation and its history in `dir`, Backups on.
  void Prepare(const fs::path& dir) {
    fs::create_directories(dir);
    fs::current_path(dir);
    InstallValve();
    SetEntry(common::kBackups, "1");
    WriteHistory(LargeHistory());
    fs::current_path(this->dir.path());
  }
  // Runs the rewrite; true when it was cut off.
  bool RunRewrite(const fs::path& dir, long killStep) {
    ValveOnPty valve(dir, killStep);
    if (!valve.waitFor("Hit F1 for Menu")) {
      ADD_FAILURE() << "the valve form did not appear";
      return false;
    }
    std::this_thread::sleep_for(100ms);
    valve.send(kTermF1);
    for (int t = 1; t < 5; ++t) valve.send(kTermRight);
    valve.send("\r");
    for (int i = 1; i < GetParam().logItem; ++i) valve.send(kTermDown);
    valve.send("\r");
    for (const std::string& k : GetParam().dialogue) valve.send(k);
    // Esc waits in the keyboard's queue until the rewrite is back at the
    // form, where it ends the program, unless the program died first.
    std::this_thread::sleep_for(100ms);
    valve.send(kTermEsc);
    return valve.killedAtEnd();
  }
  static std::string History(const fs::path& dir) { return ReadFile(dir / "DATA" / "V01.HST"); }
  // The work files a later run could take for data.
  static bool NoWorkFiles(const fs::path& dir) {
    return !fs::exists(dir / "DATA" / "V01.000") && !fs::exists(dir / "HISSORT.DAT") &&
           !fs::exists(dir / "HISSORT.001");
  }
};

TEST_P(HistoryKill, LeavesTheOldOrTheNewFileAtEveryStep) {
  const fs::path reference = dir.path() / "reference";
  Prepare(reference);
  const std::string before = History(reference);
  ASSERT_FALSE(RunRewrite(reference, 0));
  const std::string after = History(reference);
  ASSERT_NE(after, before);
  ASSERT_EQ(ReadFile(reference / "DATA" / "V01.BAK"), before);
  ASSERT_TRUE(NoWorkFiles(reference));

  bool sawOld = false, sawNew = false;
  for (long k = 1; k <= GetParam().steps; ++k) {
    SCOPED_TRACE("killed at step " + std::to_string(k));
    const fs::path run = dir.path() / ("run" + std::to_string(k));
    Prepare(run);
    ASSERT_TRUE(RunRewrite(run, k));
    const std::string cut = History(run);
    EXPECT_TRUE(cut == before || cut == after) << "history of " << cut.size() << " bytes";
    sawOld |= cut == before;
    sawNew |= cut == after;
    // Whatever the kill left, the next run makes exactly the new file.
    if (cut == before) {
      ASSERT_FALSE(RunRewrite(run, 0));
      EXPECT_EQ(History(run), after);
      EXPECT_EQ(ReadFile(run / "DATA" / "V01.BAK"), before);
    }
    std::error_code ec;
    fs::remove_all(run, ec);
  }
  // The steps reach from before the replacement to after it.
  EXPECT_TRUE(sawOld);
  EXPECT_TRUE(sawNew);
  // A kill after the last step is no kill: the run goes to its end.
  const fs::path last = dir.path() / "last";
  Prepare(last);
  EXPECT_FALSE(RunRewrite(last, GetParam().steps + 1));
  EXPECT_EQ(History(last), after);
  EXPECT_TRUE(NoWorkFiles(last));
}

const std::vector<std::string> kDeleteDialogue = {"01\r", "01\r", "93\r", "31\r",
                                                  "12\r", "94\r", "y"};

INSTANTIATE_TEST_SUITE_P(Rewrites, HistoryKill,
                         ::testing::Values(RewriteCase{"DeleteByDate", 3, kDeleteDialogue, 8},
                                           RewriteCase{"SortByDate", 7, {}, 11}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace valve_test
