// The real valve binary killed half way through carrying a valve number
// over into a large task file: the next start finishes the change, so no
// file is left naming the old number while another names the new one.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

constexpr long kTaskRecords = 60000;
constexpr int kTaskLength = 791;
constexpr int kValveLength = 309;

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string Record(int length, const std::string& number, const std::string& text) {
  std::string r(length, ' ');
  r[0] = 'F';
  r.replace(1, number.size(), number);
  r.replace(9, text.size(), text);
  return r;
}

// Records of a file whose bytes 2-9 hold `number` padded to 8.
long Naming(const fs::path& file, int length, std::string number) {
  number.resize(8, ' ');
  std::ifstream in(file, std::ios::binary);
  std::string record(length, '\0');
  long count = 0;
  while (in.read(record.data(), length)) count += record.compare(1, 8, number) == 0;
  return count;
}

class ValveKilled : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "no tmux";
    std::string tmpl = (fs::temp_directory_path() / "valvekill.XXXXXX").string();
    root_ = mkdtemp(tmpl.data());
    fs::create_directories(root_ / "DATA");
    std::ofstream cfg(root_ / "MASTER.CFG", std::ios::binary);
    const char* lines[] = {"Plant", "", "", "", "", "", ""};
    for (const char* l : lines) cfg << l << "\r\n";
    for (int e = 8; e <= 15; ++e) cfg << "DATA\\\r\n";
    for (int e = 16; e <= 23; ++e)
      cfg << (e == 20 ? std::to_string(kTaskRecords) : std::string("50")) << "\r\n";
    for (const char* l : {"", "0", "1", "15", "15", "15", "14", "15", "14", "4", "Y", "N"})
      cfg << l << "\r\n";
    cfg.close();
    {
      std::ofstream v(root_ / "DATA/VALVE.LST", std::ios::binary);
      v << Record(kValveLength, "V100", "FEED VALVE") << Record(kValveLength, "V300", "DRAIN");
    }
    {
      std::ofstream t(root_ / "DATA/TASKS.VLV", std::ios::binary);
      const std::string task = Record(kTaskLength, "V100", "EXERCISE");
      for (long n = 0; n < kTaskRecords; ++n) t << task;
    }
    std::ofstream(root_ / "DATA/V100.HST", std::ios::binary) << std::string(162, 'S');
    socket_ = "valvekill" + std::to_string(getpid());
    std::ofstream(root_ / "tmux.conf") << "set -g status off\nset -g remain-on-exit on\n";
  }
  void TearDown() override {
    if (!socket_.empty()) Tmux("kill-server 2>/dev/null");
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }
  std::string Tmux(const std::string& args) {
    return Output("tmux -L " + socket_ + " -f " + Quote((root_ / "tmux.conf").string()) + " " +
                  args);
  }
  void Start(const std::string& session) {
    const std::string run =
        "cd " + Quote(root_.string()) + " && exec " + Quote(std::string(RUX_BIN_DIR) + "/valve");
    Tmux("new-session -d -s " + session + " -x 80 -y 25 " + Quote(run));
  }
  bool WaitFor(const std::string& session, const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      if (Tmux("capture-pane -p -t " + session).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  bool WaitUntil(const std::function<bool()>& done, int tries, int ms) {
    for (int i = 0; i < tries; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }
    return false;
  }
  bool Dead(const std::string& session) {
    return Tmux("display -p -t " + session + " '#{pane_dead}'").substr(0, 1) == "1";
  }

  fs::path root_;
  std::string socket_;
};

TEST_F(ValveKilled, HalfWayThroughTheTaskFileTheNextStartFinishes) {
  Start("first");
  ASSERT_TRUE(WaitFor("first", "FEED VALVE"));
  const pid_t pid = std::stoi(Tmux("display -p -t first '#{pane_pid}'"));
  Tmux("send-keys -t first Enter C-End V200 Enter C-s y");
  const fs::path journal = root_ / "DATA/VALVENUM.JRN";
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(journal); }, 20000, 1));
  // Some of the task records have their new number, not all.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  kill(pid, SIGKILL);
  ASSERT_TRUE(WaitUntil([&] { return Dead("first"); }, 200, 50));
  ASSERT_TRUE(fs::exists(journal)) << "the change ended before the kill";
  EXPECT_GT(Naming(root_ / "DATA/TASKS.VLV", kTaskLength, "V100"), 0);

  Start("second");
  ASSERT_TRUE(WaitFor("second", "Valve Listings"));
  Tmux("send-keys -t second Escape");
  ASSERT_TRUE(WaitUntil([&] { return Dead("second"); }, 200, 50));

  EXPECT_FALSE(fs::exists(journal));
  EXPECT_EQ(Naming(root_ / "DATA/VALVE.LST", kValveLength, "V200"), 1);
  EXPECT_EQ(Naming(root_ / "DATA/VALVE.LST", kValveLength, "V100"), 0);
  EXPECT_EQ(Naming(root_ / "DATA/TASKS.VLV", kTaskLength, "V100"), 0);
  EXPECT_EQ(Naming(root_ / "DATA/TASKS.VLV", kTaskLength, "V200"), kTaskRecords);
  EXPECT_FALSE(fs::exists(root_ / "DATA/V100.HST"));
  EXPECT_TRUE(fs::exists(root_ / "DATA/V200.HST"));
}

}  // namespace
