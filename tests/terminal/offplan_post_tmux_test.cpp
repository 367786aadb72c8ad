// Posting a work order of the demo with the real programs in tmux: once
// through rux -> offplan as a user does it, and once cut off by a kill at
// every write of the posting, each time finished by the next start of
// offplan with the files equal to those of the uninterrupted posting.
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/terminal/tmux_session.h"

namespace {

using tmux_session::FileText;
using tmux_session::RuxInTmux;
namespace fs = std::filesystem;

constexpr int kWorkOrderLength = 712;
constexpr int kPartLength = 416;
constexpr int kEquipmentLength = 359;
constexpr int kScheduledLength = 791;
constexpr int kHistoryLength = 162;

std::string RecordOf(const fs::path& file, long n, int length) {
  const std::string bytes = FileText(file);
  const size_t at = static_cast<size_t>((n - 1) * length);
  return at < bytes.size() ? bytes.substr(at, static_cast<size_t>(length)) : std::string();
}

std::string Field(const std::string& record, size_t from, size_t width) {
  std::string f = record.substr(from - 1, width);
  f.erase(0, f.find_first_not_of(' '));
  f.erase(f.find_last_not_of(' ') + 1);
  return f;
}

// The files a posting touches.
const std::vector<std::string> kPostedFiles = {"USWORK.LST", "PARTS.LST", "2026.TRS", "OFFPLAN.LST",
                                               "P-101.HST",  "EQUIP.LST", "TASKS.LST"};

class PostInTmux : public RuxInTmux {
 protected:
  // On the work-order screen: the open pump order (record 5) completed and
  // saved with S.
  void CompletePumpOrder() {
    Send("PgDn PgDn PgDn PgDn");
    ASSERT_TRUE(WaitFor("W. O. #     122026-1")) << Screen();
    Send("A C-End");
    Send("-l 12-23-26");
    Send("Enter B");
    Send("-l 18900");
    Send("Enter C");
    Send("-l 5");
    Send("Enter D");
    Send("-l 'morales lindgren'");
    Send("Enter 1");
    Send("-l 1");
    Send("Enter 2");
    Send("-l 2");
    Send("Enter");
    ASSERT_TRUE(WaitFor("MORALES LINDGREN")) << Screen();
    Send("S");
  }
  // Runs offplan 1 alone in a fresh session (the setting given, if any).
  void StartOffplan(const std::string& setting) { Launch(install_, "offplan 1", setting); }
  // Until the program ends, answering the PM box when it shows; false when
  // it did not end within ten seconds.
  bool WaitForEnd(bool* pmShown = nullptr) {
    for (int i = 0; i < 200; ++i) {
      if (PaneDead()) return true;
      if (Screen().find("PM Tasks For --> P-101 Required") != std::string::npos) {
        if (pmShown) *pmShown = true;
        Send("x");
        if (!WaitFor("Week/Date Printed.")) return false;
        Send("Escape");
        WaitFor("F1 for Menu");
        Send("Escape");
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  void OpenWorkOrders() {
    ASSERT_TRUE(WaitFor("P-101, PROCESS WATER PUMP NO. 1")) << Screen();
    Send("F1 Right Right Right Right Enter Enter");
    ASSERT_TRUE(WaitFor("Week/Date Printed.")) << Screen();
  }
  std::map<std::string, std::string> PostedFiles() {
    std::map<std::string, std::string> files;
    for (const std::string& name : kPostedFiles) files[name] = FileText(install_ / "DATA" / name);
    return files;
  }
  void FreshDemo() {
    fs::remove_all(install_);
    fs::copy(fs::path(RUX_SOURCE_DIR) / "demo", install_, fs::copy_options::recursive);
  }
};

TEST_F(PostInTmux, DemoOrderPostedThroughRuxAndOffplan) {
  const fs::path data = install_ / "DATA";
  const std::string historyBefore = FileText(data / "P-101.HST");
  const size_t transactionsBefore = FileText(data / "2026.TRS").size();
  Start();
  ASSERT_TRUE(WaitFor("Version : 5.00")) << Screen();
  Send("x");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();
  Send("F1 Right Enter Down Down Enter");  // EQUIPMENT / Uscheduled Tasks
  OpenWorkOrders();
  CompletePumpOrder();
  ASSERT_TRUE(WaitFor("PM Tasks For --> P-101 Required")) << Screen();
  Send("x");
  ASSERT_TRUE(WaitFor("Week/Date Printed.")) << Screen();
  Send("Escape");
  ASSERT_TRUE(WaitFor("F1 for Menu - <ESC> to Quit")) << Screen();
  Send("Escape");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();

  EXPECT_EQ(RecordOf(data / "USWORK.LST", 5, kWorkOrderLength).substr(707, 1), "1");
  EXPECT_EQ(Field(RecordOf(data / "PARTS.LST", 3, kPartLength), 293, 7), "2");   // seal 3 - 1
  EXPECT_EQ(Field(RecordOf(data / "PARTS.LST", 1, kPartLength), 293, 7), "10");  // bearing 12 - 2
  const std::string pump = RecordOf(data / "EQUIP.LST", 1, kEquipmentLength);
  const std::string motor = RecordOf(data / "EQUIP.LST", 9, kEquipmentLength);
  EXPECT_EQ(Field(pump, 336, 10), "18900");
  EXPECT_EQ(Field(motor, 336, 10), "18900");
  EXPECT_EQ(Field(motor, 346, 8), "12-23-26");
  EXPECT_EQ(Field(RecordOf(data / "TASKS.LST", 1, kScheduledLength), 750, 10), "888");
  const std::string history = FileText(data / "P-101.HST");
  ASSERT_EQ(history.size(), historyBefore.size() + kHistoryLength);
  const std::string added = history.substr(historyBefore.size(), kHistoryLength);
  EXPECT_EQ(added.substr(0, 6), "UP-101");
  EXPECT_EQ(Field(added, 132, 20), "MORALES LINDGREN");
  // Two lines of 92 columns (the number at column 85) and CR LF.
  EXPECT_EQ(FileText(data / "2026.TRS").size(), transactionsBefore + 2 * 94);
  EXPECT_FALSE(fs::exists(install_ / "POSTING.JNL"));
}

TEST_F(PostInTmux, KilledAtEveryWriteTheNextStartFinishesThePosting) {
  StartOffplan("");
  OpenWorkOrders();
  CompletePumpOrder();
  bool pm = false;
  ASSERT_TRUE(WaitForEnd(&pm)) << Screen();
  ASSERT_TRUE(pm);
  const std::map<std::string, std::string> posted = PostedFiles();

  int cutOffs = 0;
  for (int k = 0; k < 30; ++k) {
    SCOPED_TRACE("killed after " + std::to_string(k) + " writes");
    FreshDemo();
    StartOffplan("RUX_POSTING_KILL_AFTER=" + std::to_string(k));
    OpenWorkOrders();
    CompletePumpOrder();
    bool finished = false;
    ASSERT_TRUE(WaitForEnd(&finished)) << Screen();
    if (finished) break;  // more cut-off points than writes: it ran through
    ASSERT_TRUE(fs::exists(install_ / "POSTING.JNL"));
    ++cutOffs;
    StartOffplan("");
    ASSERT_TRUE(WaitFor("F1 for Menu - <ESC> to Quit")) << Screen();
    Send("Escape");
    ASSERT_TRUE(WaitForEnd()) << Screen();
    EXPECT_FALSE(fs::exists(install_ / "POSTING.JNL"));
    for (const auto& [name, bytes] : PostedFiles())
      EXPECT_EQ(bytes, posted.at(name)) << name << " differs from the uninterrupted posting";
  }
  EXPECT_GE(cutOffs, 10) << "every write of the posting is a cut-off point";
}

}  // namespace
