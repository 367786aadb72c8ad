// The real back program killed while it writes the archive: no archive
// under its final name, BACKUP.CFG as it was, and the next backup clears
// what the cut-off one left.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

#include "tests/back/back_fixture.h"

namespace {

using namespace back_test;
using Clock = std::chrono::steady_clock;

const std::string kBackBinary = std::string(RUX_BIN_DIR) + "/back";

// A data file that does not compress, so the archive takes a while.
std::string Incompressible(size_t bytes) {
  std::mt19937_64 random(42);
  std::string s(bytes, '\0');
  for (size_t i = 0; i + 8 <= bytes; i += 8) {
    const std::uint64_t v = random();
    std::memcpy(&s[i], &v, 8);
  }
  return s;
}

class CutOffBackup : public BackScenario {
 protected:
  ~CutOffBackup() override {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  void Start() {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      setenv("TERM", "xterm", 1);
      execl(kBackBinary.c_str(), kBackBinary.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  // Reads what the program sends; true when `text` has come within the time.
  bool WaitForOutput(const std::string& text, double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
      Drain(50);
      if (output_.find(text) != std::string::npos) return true;
    }
    return false;
  }
  void Drain(int timeoutMs) {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return;
    char buf[4096];
    const ssize_t n = read(master_, buf, sizeof buf);
    if (n > 0) output_.append(buf, static_cast<size_t>(n));
  }
  void Type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // The temporary archive of a backup in progress, once it holds data.
  bool ArchiveBeingWritten() {
    for (const auto& e : fs::directory_iterator("BACKUP")) {
      const std::string name = e.path().filename();
      std::error_code ec;
      if (name.rfind(".RUX-", 0) == 0 && fs::file_size(e.path(), ec) > 0) return true;
    }
    return false;
  }

  pid_t pid_ = -1;
  int master_ = -1;
  std::string output_;
};

TEST_F(CutOffBackup, KilledDuringTheArchiveWrite) {
  fs::create_directory("BACKUP");
  WriteFile("DATA/SCANS.DAT", Incompressible(64u << 20));
  const std::string cfg = ReadFile("BACKUP.CFG");
  Start();
  ASSERT_TRUE(WaitForOutput("Press F1 for Menu", 10)) << output_;
  Type("\x1bOP");  // F1
  ASSERT_TRUE(WaitForOutput("BACKUP", 5));
  Type("\r\r");  // BACKUP / Back Up Now

  const auto end = Clock::now() + std::chrono::seconds(30);
  bool writing = false;
  while (!writing && Clock::now() < end) {
    Drain(2);
    writing = ArchiveBeingWritten();
  }
  ASSERT_TRUE(writing) << "the archive was never seen being written";
  ASSERT_EQ(kill(pid_, SIGKILL), 0);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  ASSERT_TRUE(WIFSIGNALED(status));

  EXPECT_TRUE(Archives().empty());
  EXPECT_EQ(ReadFile("BACKUP.CFG"), cfg);

  // The next backup removes the cut-off one's work file.
  back::BackupSettings settings = back::ReadBackupSettings();
  const auto done = back::MakeBackup(Session(4).cfg, settings);
  EXPECT_EQ(BackupDirectory(), std::vector<std::string>{done.archiveName});
}

}  // namespace
