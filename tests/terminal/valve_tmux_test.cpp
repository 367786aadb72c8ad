// The real rux and valve binaries in an 80x25 tmux session on a copy of the
// demo installation: VALVE from the main menu, a valve number changed and
// saved, and the files on disk after Esc has led back to rux.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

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

std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// How many records of a file hold `number` (8 bytes, blank-padded) at
// bytes 2-9, as VALVE.LST and the task files do.
int RecordsNaming(const fs::path& file, int length, std::string number) {
  number.resize(8, ' ');
  const std::string bytes = Bytes(file);
  int count = 0;
  for (size_t at = 0; at + length <= bytes.size(); at += length)
    count += bytes.compare(at + 1, 8, number) == 0;
  return count;
}

class ValveInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "no tmux";
    std::string tmpl = (fs::temp_directory_path() / "valvetmux.XXXXXX").string();
    root_ = mkdtemp(tmpl.data());
    install_ = root_ / "plant";
    fs::copy(fs::path(RUX_SOURCE_DIR) / "demo", install_, fs::copy_options::recursive);
    socket_ = "valvetest" + std::to_string(getpid());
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
  void Start() {
    const std::string bin = RUX_BIN_DIR;
    const std::string run = "cd " + Quote(install_.string()) + " && PATH=" + Quote(bin) +
                            ":\"$PATH\" exec " + Quote(bin + "/rux");
    Tmux("new-session -d -s rux -x 80 -y 25 " + Quote(run));
  }
  std::string Screen() { return Tmux("capture-pane -p -t rux"); }
  void Send(const std::string& keys) { Tmux("send-keys -t rux " + keys); }
  bool WaitFor(const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  fs::path Data(const std::string& name) { return install_ / "DATA" / name; }

  fs::path root_, install_;
  std::string socket_;
};

TEST_F(ValveInTmux, NumberChangedInValveFollowsIntoTasksAndHistory) {
  const int offplanBefore = RecordsNaming(Data("OFFPLAN.VLV"), 780, "V-1002");
  const int tasksBefore = RecordsNaming(Data("TASKS.VLV"), 791, "V-1002");
  ASSERT_GT(offplanBefore + tasksBefore, 0);
  const std::string history = Bytes(Data("V-1002.HST"));
  ASSERT_FALSE(history.empty());

  Start();
  ASSERT_TRUE(WaitFor("Version : 5.00")) << Screen();
  Send("x");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();
  Send("F1 Right Right Enter Enter");  // VALVE / Listings
  ASSERT_TRUE(WaitFor("Valve Listings")) << Screen();
  ASSERT_TRUE(WaitFor("V-1001")) << Screen();
  EXPECT_NE(Screen().find("M150, CRANE VALVE"), std::string::npos) << Screen();

  Send("PageDown");
  ASSERT_TRUE(WaitFor("MAIN STEAM HEADER STOP")) << Screen();
  Send("Enter C-End v-2002 Enter");
  ASSERT_TRUE(WaitFor("V-2002")) << Screen();
  Send("Escape");
  ASSERT_TRUE(WaitFor("Should Record Be Saved.   [YES / No]")) << Screen();
  Send("y");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();

  EXPECT_EQ(RecordsNaming(Data("VALVE.LST"), 309, "V-2002"), 1);
  EXPECT_EQ(RecordsNaming(Data("VALVE.LST"), 309, "V-1002"), 0);
  EXPECT_EQ(RecordsNaming(Data("OFFPLAN.VLV"), 780, "V-2002"), offplanBefore);
  EXPECT_EQ(RecordsNaming(Data("OFFPLAN.VLV"), 780, "V-1002"), 0);
  EXPECT_EQ(RecordsNaming(Data("TASKS.VLV"), 791, "V-2002"), tasksBefore);
  EXPECT_EQ(RecordsNaming(Data("TASKS.VLV"), 791, "V-1002"), 0);
  EXPECT_FALSE(fs::exists(Data("V-1002.HST")));
  EXPECT_EQ(Bytes(Data("V-2002.HST")), history);
  const std::string log = Bytes(install_ / "USER.LOG");
  EXPECT_NE(log.find("  SHELL to Valve Database At "), std::string::npos) << log;
  EXPECT_NE(log.find("  EXIT Vavle Database At "), std::string::npos) << log;
  const std::string list = Bytes(Data("VALVE.HST"));
  EXPECT_EQ(list.rfind("V-1001  \r\nV-1002  \r\n", 0), 0u) << list;  // as it was at the start
}

}  // namespace
