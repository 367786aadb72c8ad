// The terminal is given back on every ending: the key probe runs on a
// pseudo-terminal of its own, is ended in each way a program can end, and
// the terminal's modes and the last bytes it was sent are checked.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class ProbeOnPty {
 public:
  // asJob: the probe runs as a shell's foreground job (its own process
  // group under a session leader), so a stop signal really stops it.
  explicit ProbeOnPty(bool asJob = false) {
    char tmpl[] = "/tmp/ruxpty.XXXXXX";
    dir_ = mkdtemp(tmpl);
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    ioctl(master_, TIOCSWINSZ, &ws);
    const std::string slave = ptsname(master_);
    const std::string probe = std::string(RUX_BIN_DIR) + "/keyprobe";
    const std::string keys = keyFile().string();
    int jobPipe[2];
    if (pipe(jobPipe) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      const int fd = open(slave.c_str(), O_RDWR);  // becomes the controlling terminal
      for (int target = 0; target <= 2; ++target) dup2(fd, target);
      if (fd > 2) close(fd);
      rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      setenv("TERM", "xterm-256color", 1);
      if (asJob) RunAsJob(probe, keys, jobPipe[1]);
      execl(probe.c_str(), probe.c_str(), keys.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(jobPipe[1]);
    probePid_ = pid_;
    if (asJob && read(jobPipe[0], &probePid_, sizeof probePid_) != sizeof probePid_) probePid_ = -1;
    close(jobPipe[0]);
  }
  ~ProbeOnPty() {
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  bool started() const { return pid_ > 0 && probePid_ > 0; }
  pid_t pid() const { return probePid_; }
  fs::path keyFile() const { return dir_ / "keys.txt"; }

  // Collects what the probe sends until `done` holds or time runs out.
  bool readUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 5000ms) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p{master_, POLLIN, 0};
      const int ready = poll(&p, 1, std::min<int>(20, int(left.count())));
      if (ready > 0 && (p.revents & POLLIN)) {
        char buf[4096];
        const ssize_t n = read(master_, buf, sizeof buf);
        if (n > 0) output.append(buf, static_cast<std::size_t>(n));
      } else if (ready > 0) {
        std::this_thread::sleep_for(10ms);  // hung up: nothing more to read
      }
    }
    return true;
  }
  bool outputShowsAfter(std::size_t from, const std::string& text) {
    return readUntil([&] { return output.find(text, from) != std::string::npos; });
  }
  bool keyFileHas(const std::string& line) {
    return readUntil([&] {
      std::ifstream in(keyFile());
      std::string text(1, '\n');
      text.append(std::istreambuf_iterator<char>(in), {});
      return text.find("\n" + line + "\n") != std::string::npos;
    });
  }
  void type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  // The pseudo-terminal's modes (master and slave share them).
  termios modes() const {
    termios t{};
    tcgetattr(master_, &t);
    return t;
  }
  void setModes(const termios& t) { tcsetattr(master_, TCSANOW, &t); }
  // Waits for the probe to end, reading its last output meanwhile.
  int waitForEnd() {
    int status = -1;
    readUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; });
    reaped_ = true;
    readUntil([] { return false; }, 100ms);
    return status;
  }
  // The probe's run state from /proc: 'T' when stopped.
  char runState() const {
    std::ifstream in("/proc/" + std::to_string(probePid_) + "/stat");
    const std::string stat(std::istreambuf_iterator<char>(in), {});
    const std::size_t close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() ? '?' : stat[close + 2];
  }
  bool waitForStop() {
    return readUntil([&] { return runState() == 'T'; });
  }

  std::string output;

 private:
  // In the session leader: the probe in a foreground process group of its
  // own; its pid goes to the test, its end becomes the leader's.
  [[noreturn]] static void RunAsJob(const std::string& probe, const std::string& keys,
                                    int pidPipe) {
    const pid_t job = fork();
    if (job == 0) {
      setpgid(0, 0);
      signal(SIGTTOU, SIG_IGN);
      tcsetpgrp(STDIN_FILENO, getpid());
      signal(SIGTTOU, SIG_DFL);
      execl(probe.c_str(), probe.c_str(), keys.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    setpgid(job, job);
    ssize_t sent = write(pidPipe, &job, sizeof job);
    (void)sent;
    int status = 0;
    while (waitpid(job, &status, 0) < 0 && errno == EINTR) {
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  }

  fs::path dir_;
  int master_ = -1;
  pid_t pid_ = -1;       // the process the test waits for
  pid_t probePid_ = -1;  // the probe itself
  bool reaped_ = false;
};

bool IsRaw(const termios& t) {
  return !(t.c_lflag & (ICANON | ECHO | ISIG)) && !(t.c_iflag & (ICRNL | IXON));
}
bool IsNormal(const termios& t) {
  return (t.c_lflag & (ICANON | ECHO | ISIG)) == (ICANON | ECHO | ISIG) && (t.c_iflag & ICRNL);
}

// The bytes that give the terminal back: plain colours, wrap, cursor.
void ExpectHandedBack(const std::string& tail) {
  EXPECT_NE(tail.find("\x1b[0m"), std::string::npos);
  EXPECT_NE(tail.find("\x1b[?7h"), std::string::npos);
  EXPECT_NE(tail.find("\x1b[?25h"), std::string::npos);
}

struct Ending {
  const char* name;
  const char* key;  // typed, or
  int signal;       // sent
  bool bySignal;    // the probe dies of `signal`
  int exitCode;
};

const Ending kEndings[] = {
    {"normal_end", "Q", 0, false, 0},
    {"exit_without_shutdown", "X", 0, false, 3},
    {"uncaught_exception", "T", 0, true, SIGABRT},
    {"sigterm", nullptr, SIGTERM, true, SIGTERM},
    {"sighup", nullptr, SIGHUP, true, SIGHUP},
    {"sigint", nullptr, SIGINT, true, SIGINT},
    {"sigquit", nullptr, SIGQUIT, true, SIGQUIT},
    {"sigsegv", nullptr, SIGSEGV, true, SIGSEGV},
};

void PrintTo(const Ending& e, std::ostream* os) {
  *os << e.name;
}

class EndingTest : public ::testing::TestWithParam<Ending> {};

TEST_P(EndingTest, TerminalIsGivenBack) {
  const Ending& e = GetParam();
  ProbeOnPty probe;
  ASSERT_TRUE(probe.started());
  ASSERT_TRUE(probe.outputShowsAfter(0, "READY"));
  ASSERT_TRUE(IsRaw(probe.modes()));
  const std::size_t before = probe.output.size();
  if (e.key) {
    probe.type(e.key);
  } else {
    kill(probe.pid(), e.signal);
  }
  const int status = probe.waitForEnd();
  if (e.bySignal) {
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), e.exitCode);
  } else {
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), e.exitCode);
  }
  EXPECT_TRUE(IsNormal(probe.modes()));
  const std::string tail = probe.output.substr(before);
  ExpectHandedBack(tail);
  EXPECT_EQ(tail.find("\x1b[2J"), std::string::npos) << "the last screen is not cleared";
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingTest, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HandOver, SuspendGivesTheNormalModeAndResumeRepaints) {
  ProbeOnPty probe;
  ASSERT_TRUE(probe.started());
  ASSERT_TRUE(probe.outputShowsAfter(0, "READY"));
  probe.type("S");
  ASSERT_TRUE(probe.keyFileHas("SUSPENDED"));
  EXPECT_TRUE(IsNormal(probe.modes()));
  const std::size_t before = probe.output.size();
  probe.type("go\n");
  ASSERT_TRUE(probe.keyFileHas("RESUMED"));
  EXPECT_TRUE(IsRaw(probe.modes()));
  // repainted from scratch: cleared, the window drawn again
  ASSERT_TRUE(probe.outputShowsAfter(before, "READY"));
  EXPECT_NE(probe.output.find("\x1b[2J", before), std::string::npos);
  probe.type("a");
  EXPECT_TRUE(probe.keyFileHas("97"));
  probe.type("Q");
  EXPECT_EQ(probe.waitForEnd(), 0);
}

TEST(HandOver, EndingWhileAChildHoldsTheTerminalLeavesItToTheChild) {
  ProbeOnPty probe;
  ASSERT_TRUE(probe.started());
  ASSERT_TRUE(probe.outputShowsAfter(0, "READY"));
  probe.type("S");
  ASSERT_TRUE(probe.keyFileHas("SUSPENDED"));
  // the child takes the terminal in raw mode of its own
  termios childModes = probe.modes();
  cfmakeraw(&childModes);
  probe.setModes(childModes);
  probe.readUntil([] { return false; }, 100ms);
  const std::size_t before = probe.output.size();
  kill(probe.pid(), SIGTERM);
  const int status = probe.waitForEnd();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_TRUE(IsRaw(probe.modes())) << "the child's modes are kept";
  EXPECT_EQ(probe.output.substr(before), "") << "nothing is sent into the child's screen";
}

TEST(HandOver, StopAndContinueTakeTheTerminalAgain) {
  ProbeOnPty probe(/*asJob=*/true);
  ASSERT_TRUE(probe.started());
  ASSERT_TRUE(probe.outputShowsAfter(0, "READY"));
  kill(probe.pid(), SIGTSTP);
  ASSERT_TRUE(probe.waitForStop());
  EXPECT_TRUE(IsNormal(probe.modes()));
  const std::size_t before = probe.output.size();
  kill(probe.pid(), SIGCONT);
  ASSERT_TRUE(probe.outputShowsAfter(before, "READY"));
  EXPECT_TRUE(IsRaw(probe.modes()));
  probe.type("b");
  EXPECT_TRUE(probe.keyFileHas("98"));
  probe.type("Q");
  EXPECT_EQ(probe.waitForEnd(), 0);
}

TEST(HandOver, LoneEscAndSequencesOverThePty) {
  ProbeOnPty probe;
  ASSERT_TRUE(probe.started());
  ASSERT_TRUE(probe.outputShowsAfter(0, "READY"));
  probe.type("\x1b");
  ASSERT_TRUE(probe.keyFileHas("27"));
  probe.type("\x1b[6;5~");
  EXPECT_TRUE(probe.keyFileHas("0 118"));
  probe.type("\x7f\r");
  EXPECT_TRUE(probe.keyFileHas("8"));
  EXPECT_TRUE(probe.keyFileHas("13"));
  probe.type("Q");
  EXPECT_EQ(probe.waitForEnd(), 0);
}

}  // namespace
