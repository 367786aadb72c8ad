// Several users on one installation at once: real rux sessions side by
// side in one tmux server, each in its own window, on a copy of the demo.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/terminal/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using tmux_session::Output;

constexpr int kValveLength = 309;

class SeveralUsers : public tmux_session::RuxInTmux {
 protected:
  // rux for one user, in a session of that name.
  void Start(const std::string& user) { LaunchIn(user, install_, "rux"); }
  // Title screen and (with security on) the login, to the main menu.
  void LogIn(const std::string& user, const std::string& name = "") {
    ASSERT_TRUE(WaitFor(user, "Version : 5.00")) << Screen(user);
    Send(user, "x");
    if (!name.empty()) {
      ASSERT_TRUE(WaitFor(user, "USER NAME:")) << Screen(user);
      Send(user, name + " Enter");
    }
    ASSERT_TRUE(WaitFor(user, "Press F1 for Menu - Press ESC to Quit")) << Screen(user);
  }
  void StartValve(const std::string& user) {
    Send(user, "F1 Right Right Enter Enter");  // VALVE / Listings
    ASSERT_TRUE(WaitFor(user, "Valve Listings")) << Screen(user);
    ASSERT_TRUE(WaitFor(user, "V-1001")) << Screen(user);
  }
  // Security on, with users BOSS (level 4) and CLERK (level 1), no
  // passwords.
  void Secure() {
    std::ifstream in(install_ / "MASTER.CFG", std::ios::binary);
    std::string cfg(std::istreambuf_iterator<char>(in), {});
    in.close();
    const std::size_t last = cfg.rfind("N\r\n");
    ASSERT_EQ(last, cfg.size() - 3);
    cfg.replace(last, 1, "Y");
    std::ofstream(install_ / "MASTER.CFG", std::ios::binary) << cfg;
    const std::string blanks(15, ' ');
    std::ofstream(install_ / "USER.DAT", std::ios::binary)
        << "BOSS" + std::string(11, ' ') + blanks + "52" + "CLERK" + std::string(10, ' ') + blanks +
               "49";
  }
  std::string ValveRecord(long n) {
    std::ifstream in(install_ / "DATA" / "VALVE.LST", std::ios::binary);
    std::string all(std::istreambuf_iterator<char>(in), {});
    return all.substr(static_cast<size_t>(n - 1) * kValveLength, kValveLength);
  }
  std::string ValveList() {
    std::ifstream in(install_ / "DATA" / "VALVE.LST", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The process the rux of a session runs as its child (valve).
  pid_t ChildOf(const std::string& user) {
    const std::string children =
        Output("cat /proc/" + std::to_string(PanePid(user)) + "/task/*/children 2>/dev/null");
    return children.empty() ? 0 : std::stoi(children);
  }
  int OwnSessionFiles() {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(install_))
      if (entry.path().filename().string().starts_with(".USER.TMP.")) ++n;
    return n;
  }
};

// The clerk logs in first, the boss after, so USER.TMP holds the boss's
// level; the clerk's valve program still has level 1 (Del, a level-4 key,
// asks nothing), the boss's level 4 (on the next valve: the first is the
// clerk's while the clerk shows it).
TEST_F(SeveralUsers, TwoLoginsAtDifferentLevelsEachKeepTheirOwn) {
  Secure();
  Start("clerk");
  LogIn("clerk", "CLERK");
  Start("boss");
  LogIn("boss", "BOSS");
  EXPECT_EQ(OwnSessionFiles(), 2);
  StartValve("clerk");
  StartValve("boss");
  Send("boss", "PageDown");
  ASSERT_TRUE(WaitFor("boss", "MAIN STEAM HEADER STOP")) << Screen("boss");
  Send("clerk", "DC");
  Send("boss", "DC");
  ASSERT_TRUE(WaitFor("boss", "Should Record Be Deleted.")) << Screen("boss");
  Send("boss", "n");
  EXPECT_EQ(Screen("clerk").find("Should Record Be Deleted."), std::string::npos)
      << Screen("clerk");
  for (const std::string user : {"clerk", "boss"}) {
    Send(user, "Escape");
    ASSERT_TRUE(WaitFor(user, "Press F1 for Menu - Press ESC to Quit")) << Screen(user);
  }
}

// The second user to a valve may only view it; once the first has saved
// and moved on, the second sees that save and adds to it: both kept.
TEST_F(SeveralUsers, ConcurrentEditsOfOneValveLoseNoUpdate) {
  Start("u1");
  LogIn("u1");
  Start("u2");
  LogIn("u2");
  StartValve("u1");
  StartValve("u2");
  Send("u2", "Down Enter");
  ASSERT_TRUE(WaitFor("u2", "IN USE BY ANOTHER USER - VIEW ONLY")) << Screen("u2");
  Send("u2", "x");
  Send("u1", "Down Enter C-End FIRST-USER Enter C-s");
  ASSERT_TRUE(WaitFor("u1", "Should Record Be Saved.")) << Screen("u1");
  Send("u1", "y");
  Send("u1", "PageDown");
  ASSERT_TRUE(WaitFor("u1", "MAIN STEAM HEADER STOP")) << Screen("u1");
  // u2 comes back to the record and edits another field.
  Send("u2", "PageDown");
  ASSERT_TRUE(WaitFor("u2", "MAIN STEAM HEADER STOP")) << Screen("u2");
  Send("u2", "PageUp");
  ASSERT_TRUE(WaitFor("u2", "FIRST-USER")) << Screen("u2");
  Send("u2", "Down Enter C-End SECOND-USER Enter C-s");  // the line below
  ASSERT_TRUE(WaitFor("u2", "Should Record Be Saved.")) << Screen("u2");
  Send("u2", "y");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::string record = ValveRecord(1);
  EXPECT_NE(record.find("FIRST-USER"), std::string::npos) << record;
  EXPECT_NE(record.find("SECOND-USER"), std::string::npos) << record;
}

// A sort asked for while another user's valve program has VALVE.LST open
// is refused with a message; the file is left as it was.
TEST_F(SeveralUsers, ASortWhileAnotherUserEditsIsRefusedFileUntouched) {
  Start("u1");
  LogIn("u1");
  Start("u2");
  LogIn("u2");
  StartValve("u1");
  StartValve("u2");
  const std::string before = ValveList();
  Send("u2", "F1 Right Enter Down Enter");  // SORT / By Valve Name
  ASSERT_TRUE(WaitFor("u2", "IS IN USE BY ANOTHER PROGRAM")) << Screen("u2");
  Send("u2", "x");
  ASSERT_TRUE(WaitFor("u2", "V-1001")) << Screen("u2");
  EXPECT_EQ(ValveList(), before);
  // u1 edits and saves on: the record goes where it was.
  Send("u1", "Down Enter C-End AFTER-SORT Enter C-s");
  ASSERT_TRUE(WaitFor("u1", "Should Record Be Saved.")) << Screen("u1");
  Send("u1", "y");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_NE(ValveRecord(1).find("AFTER-SORT"), std::string::npos);
}

// Two users add a valve at the same moment (both entry windows open at
// once): both valves are kept, each in a record of its own, the capacity
// covering both; into the free records of the demo, or with every record
// within the capacity in use, by two raises of it.
struct AddsAtOnce {
  const char* name;
  const char* valveCapacity;  // entry 23, "" for the demo's own
};
void PrintTo(const AddsAtOnce& c, std::ostream* os) {
  *os << c.name;
}

class TwoAddsAtOnce : public SeveralUsers, public ::testing::WithParamInterface<AddsAtOnce> {};

TEST_P(TwoAddsAtOnce, BothAreKept) {
  if (*GetParam().valveCapacity) SetConfigLine(23, GetParam().valveCapacity);
  Start("u1");
  LogIn("u1");
  Start("u2");
  LogIn("u2");
  StartValve("u1");
  StartValve("u2");
  Send("u1", "C-a");
  ASSERT_TRUE(WaitFor("u1", "Add Record to Database")) << Screen("u1");
  Send("u2", "C-a");
  ASSERT_TRUE(WaitFor("u2", "Add Record to Database")) << Screen("u2");
  // The number, then Esc for every other field (and a key for the boxes
  // of the manufacturer and vendor that are not found).
  const std::string rest = " Escape Escape Escape x Escape x" + std::string(" Escape") + " Escape" +
                           " Escape Escape Escape Escape Escape Escape";
  Send("u1", "NEW-A Enter" + rest);
  Send("u2", "NEW-B Enter" + rest);
  for (const std::string user : {"u1", "u2"})
    ASSERT_TRUE(WaitFor(user, "Hit F1 for Menu")) << Screen(user);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const std::string list = ValveList();
  const size_t a = list.find("NEW-A"), b = list.find("NEW-B");
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(b, std::string::npos);
  EXPECT_EQ(list.find("NEW-A", a + 1), std::string::npos);
  EXPECT_EQ(list.find("NEW-B", b + 1), std::string::npos);
  EXPECT_NE(a / kValveLength, b / kValveLength);
  EXPECT_GE(std::stol(ConfigLine(23)), static_cast<long>(std::max(a, b) / kValveLength + 1))
      << ConfigLine(23);
}

// The demo's records 1 to 8 are in use, 9 to 50 free.
const AddsAtOnce kAddsAtOnce[] = {
    {"IntoFreeRecords", ""},
    {"ByTwoCapacityRaises", "8"},
};
INSTANTIATE_TEST_SUITE_P(SeveralUsers, TwoAddsAtOnce, ::testing::ValuesIn(kAddsAtOnce),
                         [](const auto& info) { return std::string(info.param.name); });

// A valve program killed while it shows a record leaves no lock behind.
TEST_F(SeveralUsers, AProgramKilledWhileHoldingARecordLeavesNoLock) {
  Start("u1");
  LogIn("u1");
  Start("u2");
  LogIn("u2");
  StartValve("u1");
  const pid_t valve = ChildOf("u1");
  ASSERT_GT(valve, 0);
  kill(valve, SIGKILL);
  StartValve("u2");
  Send("u2", "Down Enter C-End KILLED-BEFORE Enter C-s");
  ASSERT_TRUE(WaitFor("u2", "Should Record Be Saved.")) << Screen("u2");
  EXPECT_EQ(Screen("u2").find("IN USE BY ANOTHER USER"), std::string::npos);
  Send("u2", "y");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_NE(ValveRecord(1).find("KILLED-BEFORE"), std::string::npos);
}

}  // namespace
