// Scheduled work orders of the demo with the real programs in tmux: made
// from the due tasks, printed and posted through rux -> work as a user
// does it, the files checked on disk; and a posting cut off by a kill,
// finished by the next start of work with the files of the whole posting.
#include <chrono>
#include <ctime>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/terminal/tmux_session.h"

namespace {

using tmux_session::Quote;
using tmux_session::RuxInTmux;
namespace fs = std::filesystem;

constexpr int kWorkOrderLength = 712;
constexpr int kPartLength = 416;
constexpr int kScheduledLength = 791;
constexpr int kHistoryLength = 162;
constexpr long kGreasePart = 8;  // GRS-EP2-14OZ, the part line of P-101's task

std::string FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string RecordOf(const fs::path& file, long n, int length) {
  const std::string bytes = FileBytes(file);
  const size_t at = static_cast<size_t>((n - 1) * length);
  return at < bytes.size() ? bytes.substr(at, static_cast<size_t>(length)) : std::string();
}

std::string Field(const std::string& record, size_t from, size_t width) {
  if (record.size() < from - 1 + width) return "?";
  std::string f = record.substr(from - 1, width);
  f.erase(0, f.find_first_not_of(' '));
  f.erase(f.find_last_not_of(' ') + 1);
  return f;
}

// Today's work-order number prefix, mmddyy-.
std::string TodaysPrefix() {
  const std::time_t now = std::time(nullptr);
  char buf[16];
  std::strftime(buf, sizeof buf, "%m%d%y-", std::localtime(&now));
  return buf;
}

const std::vector<std::string> kPostedFiles = {"SCWORK.LST", "PARTS.LST", "2026.TRS",
                                               "P-101.HST",  "EQUIP.LST", "TASKS.LST"};

class WorkInTmux : public RuxInTmux {
 protected:
  fs::path Data(const std::string& name) { return install_ / "DATA" / name; }
  // On the work-order form: the work orders of the tasks due by 12-23-26.
  void CreateDueOrders() {
    ASSERT_TRUE(WaitFor("Scheduled Work Orders - Equipment")) << Screen();
    Send("F1 Enter Enter");
    ASSERT_TRUE(WaitFor("Enter Date mm-dd-yy")) << Screen();
    Send("-l 12-23-26");
    Send("Enter");
    // P-101, P-102, F-501 (monthly), CV-601, B-401 (weekly), C-301 (by
    // meter), M-601 (never done).
    ASSERT_TRUE(WaitFor("7 Work Orders Created")) << Screen();
    Send("x");
    ASSERT_TRUE(WaitFor("GREASE PUMP AND MOTOR BEARINGS")) << Screen();
  }
  // The first work order (P-101's) completed and posted.
  void CompleteAndPost() {
    Send("-l 12-23-26");
    Send("Enter Down");
    Send("-l 18900");
    Send("Enter Down");
    Send("-l 2");
    Send("Enter Down");
    Send("-l morales");
    Send("Enter Down Down");
    Send("-l 1");
    Send("Enter");
    ASSERT_TRUE(WaitFor("MORALES")) << Screen();
    Send("F1 Enter Down Enter");
    ASSERT_TRUE(WaitFor("Should Record Be Saved")) << Screen();
    Send("y");
    ASSERT_TRUE(WaitFor("Should Work Order Be Posted")) << Screen();
    Send("y");
  }
  // The new session comes up before the old one goes, so the tmux server
  // never runs empty and exits under the next command.
  void StartWork(const std::string& setting) {
    const std::string bin = RUX_BIN_DIR;
    const std::string run = "cd " + Quote(install_.string()) + " && SHELL=/bin/sh " + setting +
                            " exec " + Quote(bin + "/work") + " 1";
    Tmux("new-session -d -s next -x 80 -y 25 " + Quote(run));
    Tmux("kill-session -t rux 2>/dev/null");
    Tmux("rename-session -t next rux");
  }
  bool PaneDead() { return Tmux("list-panes -t rux -F '#{pane_dead}'").find('1') == 0; }
  // Until the program ends, leaving the form once the posting is done;
  // false when it did not end within ten seconds.  `posted` tells whether
  // the form came back after the posting.
  bool WaitForEnd(bool* posted = nullptr) {
    for (int i = 0; i < 200; ++i) {
      if (PaneDead()) return true;
      const std::string s = Screen();
      if (s.find("Should Work Order Be Posted") == std::string::npos &&
          s.find("POSTED") != std::string::npos) {
        if (posted) *posted = true;
        Send("Escape");
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  std::map<std::string, std::string> PostedFiles() {
    std::map<std::string, std::string> files;
    for (const std::string& name : kPostedFiles) files[name] = FileBytes(Data(name));
    return files;
  }
  void FreshDemo() {
    fs::remove_all(install_);
    fs::copy(fs::path(RUX_SOURCE_DIR) / "demo", install_, fs::copy_options::recursive);
  }
};

TEST_F(WorkInTmux, DueOrdersCreatedPrintedAndPostedThroughRux) {
  const std::string historyBefore = FileBytes(Data("P-101.HST"));
  const std::string greaseOnHand =
      Field(RecordOf(Data("PARTS.LST"), kGreasePart, kPartLength), 293, 7);
  Start();
  ASSERT_TRUE(WaitFor("Version : 5.00")) << Screen();
  Send("x");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();
  Send("F1 Right Enter Down Down Down Enter");  // EQUIPMENT / Work Orders
  CreateDueOrders();
  Send("F1 Right Right Enter Enter");  // PRINT / This Work Order
  ASSERT_TRUE(WaitFor("GREASE PUMP AND MOTOR BEARINGS")) << Screen();
  CompleteAndPost();
  ASSERT_TRUE(WaitFor("POSTED")) << Screen();
  Send("Escape");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();

  const std::string prefix = TodaysPrefix();
  const std::string first = RecordOf(Data("SCWORK.LST"), 1, kWorkOrderLength);
  EXPECT_EQ(Field(first, 2, 10), prefix + "1");
  EXPECT_EQ(Field(first, 12, 8), "P-101");
  EXPECT_EQ(first.substr(707, 1), "1");
  EXPECT_EQ(Field(RecordOf(Data("SCWORK.LST"), 7, kWorkOrderLength), 2, 10), prefix + " 7");
  EXPECT_EQ(Field(RecordOf(Data("SCWORK.LST"), 7, kWorkOrderLength), 708, 1), "");
  // The shared counter moved on by the seven orders.
  const std::string counter = FileBytes(install_ / "WORK.CFG");
  EXPECT_EQ(counter.substr(0, counter.find('\r')), " 8");

  const std::string printed = FileBytes(install_ / "PRINTER.PRN");
  EXPECT_NE(printed.find("Work Order Number...  : " + prefix + "1"), std::string::npos);
  EXPECT_NE(printed.find("Equipment Scheduled Maintenance"), std::string::npos);

  EXPECT_EQ(std::stoi(Field(RecordOf(Data("PARTS.LST"), kGreasePart, kPartLength), 293, 7)),
            std::stoi(greaseOnHand) - 1);
  const std::string task = RecordOf(Data("TASKS.LST"), 1, kScheduledLength);
  EXPECT_EQ(Field(task, 130, 8), "12-23-26");  // date last done
  EXPECT_EQ(Field(task, 138, 10), "18900");    // meter at the last update
  EXPECT_EQ(Field(task, 750, 10), "0");        // meter since the service
  EXPECT_EQ(Field(task, 730, 20), "MORALES");
  const std::string history = FileBytes(Data("P-101.HST"));
  ASSERT_EQ(history.size(), historyBefore.size() + kHistoryLength);
  const std::string added = history.substr(historyBefore.size(), kHistoryLength);
  EXPECT_EQ(added.substr(0, 6), "SP-101");
  EXPECT_EQ(added.substr(151, 1), "S");
  EXPECT_FALSE(fs::exists(install_ / "POSTING.JNL"));
}

TEST_F(WorkInTmux, PmTasksFromRuxPrintTheTasksDueAndThePlan) {
  Start();
  ASSERT_TRUE(WaitFor("Version : 5.00")) << Screen();
  Send("x");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();
  Send("F1 Right Enter Down Enter");  // EQUIPMENT / PM - Tasks
  ASSERT_TRUE(WaitFor("Preventive Maintenance - Equipment")) << Screen();
  ASSERT_TRUE(WaitFor("GREASE PUMP AND MOTOR BEARINGS")) << Screen();
  Send("F1 Right Right Right Enter Down Down Enter");  // PRINT / Tasks Due By Date
  ASSERT_TRUE(WaitFor("Enter Date mm-dd-yy")) << Screen();
  Send("-l 12-23-26");
  Send("Enter");
  ASSERT_TRUE(WaitFor("PM Tasks Due Printed")) << Screen();
  Send("x");
  Send("F1 Right Right Right Enter Down Down Down Enter");  // PRINT / Yearly PM Plan
  ASSERT_TRUE(WaitFor("Enter Year yyyy")) << Screen();
  Send("-l 2027");
  Send("Enter");
  ASSERT_TRUE(WaitFor("Yearly PM Plan Printed")) << Screen();
  Send("x Escape");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();
  const std::string printed = FileBytes(install_ / "PRINTER.PRN");
  const size_t due = printed.find("PM TASKS DUE BY 12-23-26");
  ASSERT_NE(due, std::string::npos);
  EXPECT_NE(printed.find("NEVER DONE", due), std::string::npos);
  EXPECT_NE(printed.find("BY METER", due), std::string::npos);
  EXPECT_NE(printed.find("YEARLY PM PLAN 2027"), std::string::npos);
  EXPECT_NE(UserLog().find("SHELL to PM Tasks"), std::string::npos);
}

TEST_F(WorkInTmux, APostingKilledHalfWayIsFinishedOnceByTheNextStart) {
  StartWork("");
  CreateDueOrders();
  CompleteAndPost();
  bool posted = false;
  ASSERT_TRUE(WaitForEnd(&posted)) << Screen();
  ASSERT_TRUE(posted);
  const std::map<std::string, std::string> whole = PostedFiles();

  int cutOffs = 0;
  for (int k = 0; k < 30; ++k) {
    SCOPED_TRACE("killed after " + std::to_string(k) + " writes");
    FreshDemo();
    StartWork("RUX_POSTING_KILL_AFTER=" + std::to_string(k));
    CreateDueOrders();
    CompleteAndPost();
    bool ranThrough = false;
    ASSERT_TRUE(WaitForEnd(&ranThrough)) << Screen();
    if (ranThrough) break;  // more cut-off points than writes
    ASSERT_TRUE(fs::exists(install_ / "POSTING.JNL"));
    ++cutOffs;
    StartWork("");
    ASSERT_TRUE(WaitFor("Scheduled Work Orders - Equipment")) << Screen();
    Send("Escape");
    ASSERT_TRUE(WaitForEnd()) << Screen();
    EXPECT_FALSE(fs::exists(install_ / "POSTING.JNL"));
    for (const auto& [name, bytes] : PostedFiles())
      EXPECT_EQ(bytes, whole.at(name)) << name << " differs from the uninterrupted posting";
  }
  // The work order, the part, the task, the history, the item and its
  // components: every write is a cut-off point.
  EXPECT_GE(cutOffs, 5);
}

}  // namespace
