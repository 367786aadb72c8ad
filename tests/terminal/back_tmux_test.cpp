// The real rux in an 80x25 tmux session on a copy of the demo: FILES /
// Backup Data Files starts back, which makes a backup and restores it into
// a new directory; every restored file equals the installation's file as
// it was when the backup was made.  HELP / INDEX starts the help program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Tree = std::map<std::string, std::string>;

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

std::string Contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every regular file under root but those under the directories named.
Tree TreeOf(const fs::path& root, const std::vector<std::string>& skip) {
  Tree tree;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string rel = fs::relative(it->path(), root).string();
    bool skipped = false;
    for (const std::string& s : skip) skipped = skipped || rel == s || rel.rfind(s + "/", 0) == 0;
    if (skipped) {
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) tree[rel] = Contents(it->path());
  }
  return tree;
}

class CompanionsInTmux : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "no tmux";
    std::string tmpl = (fs::temp_directory_path() / "backtmux.XXXXXX").string();
    root_ = mkdtemp(tmpl.data());
    install_ = root_ / "plant";
    fs::copy(fs::path(RUX_SOURCE_DIR) / "demo", install_, fs::copy_options::recursive);
    fs::remove(install_ / "make_demo.cpp");
    socket_ = "backtest" + std::to_string(getpid());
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
    const std::string run = "cd " + Quote(install_.string()) +
                            " && SHELL=/bin/sh PATH=" + Quote(bin) + ":\"$PATH\" exec " +
                            Quote(bin + "/rux");
    Tmux("new-session -d -s rux -x 80 -y 25 " + Quote(run));
  }
  std::string Screen() { return Tmux("capture-pane -p -t rux"); }
  void Send(const std::string& keys) { Tmux("send-keys -t rux " + keys); }
  bool WaitFor(const std::string& text, int tenths = 200) {
    for (int i = 0; i < tenths * 2; ++i) {
      if (Screen().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  fs::path root_, install_;
  std::string socket_;
};

TEST_F(CompanionsInTmux, BackupFromRuxMenuRestoresEveryFile) {
  Start();
  ASSERT_TRUE(WaitFor("Version : 5.00")) << Screen();
  Send("x");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();
  Send("F1 Left Enter Down Down Enter");  // FILES / Backup Data Files
  ASSERT_TRUE(WaitFor("Backup Data Files")) << Screen();
  ASSERT_TRUE(WaitFor("Archives kept there")) << Screen();
  // The installation as the backup will find it: from here on only the
  // backup writes, until BACKUP.CFG after the archive is verified.
  const Tree atBackup = TreeOf(install_, {"BACKUP", "RESTORE"});

  Send("F1 Enter Enter");  // BACKUP / Back Up Now
  ASSERT_TRUE(WaitFor("does not exist.  Create it?")) << Screen();
  Send("y");
  ASSERT_TRUE(WaitFor("Backup complete and verified")) << Screen();
  Send("k");
  Send("F1 Right Enter Down Enter");  // RESTORE / Restore Archive
  ASSERT_TRUE(WaitFor("Up/Down Choose   Enter Restore")) << Screen();
  Send("Enter");
  ASSERT_TRUE(WaitFor("into the directory:")) << Screen();
  Send("Enter");  // RESTORE\ as offered
  ASSERT_TRUE(WaitFor("Restored ")) << Screen();
  Send("k");
  ASSERT_TRUE(WaitFor("Archives kept there")) << Screen();
  Send("Escape");  // back to rux's main screen
  ASSERT_TRUE(WaitFor("Kestrelon")) << Screen();
  // The backup is fresh: no reminder, straight to the closing screen.  A
  // key typed while rux takes the terminal back may be dropped, so ESC is
  // sent again until the program has ended.
  bool closed = false;
  for (int attempt = 0; attempt < 5 && !closed; ++attempt) {
    Send("Escape");
    closed = WaitFor("Session closed", 10);
  }
  ASSERT_TRUE(closed) << Screen();
  EXPECT_EQ(Screen().find("Backup Now?"), std::string::npos);

  const Tree restored = TreeOf(install_ / "RESTORE", {});
  EXPECT_GT(atBackup.size(), 20u);
  EXPECT_EQ(restored.size(), atBackup.size());
  for (const auto& [name, bytes] : atBackup) {
    ASSERT_TRUE(restored.count(name)) << name << " was not restored";
    EXPECT_TRUE(restored.at(name) == bytes) << name << " differs";
  }
  // BACKUP.CFG names the archive, and rux's reminder took it as fresh.
  std::ifstream cfg(install_ / "BACKUP.CFG");
  std::string date, interval, directory, archive;
  std::getline(cfg, date);
  std::getline(cfg, interval);
  std::getline(cfg, directory);
  std::getline(cfg, archive);
  if (!archive.empty() && archive.back() == '\r') archive.pop_back();
  EXPECT_TRUE(fs::exists(install_ / "BACKUP" / archive)) << archive;
  const std::string log = Contents(install_ / "USER.LOG");
  EXPECT_NE(log.find("  SHELL to Backup Program At "), std::string::npos) << log;
  EXPECT_NE(log.find("  EXIT From Backup Program At "), std::string::npos) << log;
}

TEST_F(CompanionsInTmux, HelpIndexFromRuxMenu) {
  Start();
  ASSERT_TRUE(WaitFor("Version : 5.00")) << Screen();
  Send("x");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();
  Send("F1 Left Left Left Enter Enter");  // HELP / INDEX
  ASSERT_TRUE(WaitFor("Help Index")) << Screen();
  ASSERT_TRUE(WaitFor("How To Use This Help")) << Screen();
  Send("End Enter");  // the last topic
  ASSERT_TRUE(WaitFor("Errors And Logs")) << Screen();
  ASSERT_TRUE(WaitFor("Page 1 of 1")) << Screen();
  Send("Escape");
  ASSERT_TRUE(WaitFor("Topics")) << Screen();
  Send("Escape");
  ASSERT_TRUE(WaitFor("Kestrelon")) << Screen();
  const std::string log = Contents(install_ / "USER.LOG");
  EXPECT_NE(log.find("  SHELL to Help Index At "), std::string::npos) << log;
  EXPECT_NE(log.find("  EXIT From Help Index At "), std::string::npos) << log;
}

}  // namespace
