// Two real trans programs booking the same part at the same moment, each
// in its own tmux session on one installation: while a third program holds
// the installation's update lock both wait; once it lets go they book one
// after the other and both bookings count.  A lock kept past the wait
// books nothing and says so, and the journal of a program still holding
// the lock is left to it.
#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/layouts.h"
#include "common/numbers.h"
#include "common/part_issue.h"
#include "common/posting_journal.h"
#include "platform/filelock.h"
#include "platform/recordfile.h"
#include "tests/support/master_cfg.h"
#include "tests/terminal/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using tmux_session::FileText;
using tmux_session::Quote;
using tmux_session::ThisYear;
using tmux_session::WaitUntil;

class TransTogether : public tmux_session::InTmux {
 protected:
  void SetUp() override {
    InTmux::SetUp();
    if (IsSkipped()) return;
    install_ = root_ / "plant";
    testing_support::InstallMasterCfg({}, install_);
    common::Record part(common::kPartLayout);
    part.set(1, "F");
    part.set(common::kPartNumber, "BRG-6205");
    part.set(common::kPartDescription, "BALL BEARING");
    part.set(common::kPartOnHand, " 10");
    part.set(common::kPartUnitCost, " 3.5");
    part.set(common::kPartReorderPoint, " 4");
    plat::RecordFile f;
    f.open((install_ / "DATA" / "PARTS.LST").string(), common::kPartLayout.length);
    part.write(f, 1);
  }
  void TearDown() override {
    Release();
    InTmux::TearDown();
  }

  // "trans <mode>" in the session `name`.
  void Start(const std::string& name, const std::string& mode) {
    const std::string bin = RUX_BIN_DIR;
    const std::string run = "cd " + Quote(install_.string()) +
                            " && SHELL=/bin/sh PATH=" + Quote(bin) + ":\"$PATH\" exec " +
                            Quote(bin + "/trans") + " " + mode;
    Tmux("new-session -d -s " + name + " -x 80 -y 25 " + Quote(run));
  }
  std::string ScreenOf(const std::string& name) { return Tmux("capture-pane -p -t " + name); }
  void SendTo(const std::string& name, const std::string& keys) {
    Tmux("send-keys -t " + name + " " + keys);
  }
  bool Shows(const std::string& name, const std::string& text) {
    return WaitUntil([&] { return ScreenOf(name).find(text) != std::string::npos; });
  }
  // The booking's form filled in, up to its question: a use of 2 (trans 3)
  // or a receipt of 5 at the unit cost shown (trans 2).
  void FillForm(const std::string& name, bool use) {
    ASSERT_TRUE(Shows(name, "Press F1 for Menu - Press ESC to Quit")) << ScreenOf(name);
    SendTo(name, "F1 Enter Enter");
    ASSERT_TRUE(Shows(name, "Part Number....:")) << ScreenOf(name);
    SendTo(name, "BRG-6205 Enter");
    ASSERT_TRUE(Shows(name, "BALL BEARING")) << ScreenOf(name);
    SendTo(name, use ? "2 Enter Enter Enter" : "5 Enter Enter Enter");
    ASSERT_TRUE(
        Shows(name, use ? "Book 2 of BRG-6205 as used?" : "Book the receipt of 5 BRG-6205?"))
        << ScreenOf(name);
  }
  // Both questions answered in one tmux command, as close together as it
  // can send them.
  void AnswerBoth() { Tmux("send-keys -t use y \\; send-keys -t receipt y"); }

  // The update lock of the installation, held by this test as another
  // program would.
  void Hold() {
    lock_ = ::open((install_ / "RUX.LCK").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ASSERT_GE(lock_, 0);
    ASSERT_TRUE(plat::LockRange(lock_, plat::kWholeFile, plat::LockKind::Exclusive, 0ms));
  }
  void Release() {
    if (lock_ >= 0) ::close(lock_);
    lock_ = -1;
  }

  std::string PartBytes() { return FileText(install_ / "DATA" / "PARTS.LST"); }
  std::string OnHand() {
    common::Record part(common::kPartLayout);
    part.bytes() = PartBytes().substr(0, common::kPartLayout.length);
    return common::Trim(part.get(common::kPartOnHand));
  }
  fs::path YearFile() { return install_ / "DATA" / (ThisYear() + ".TRS"); }
  int YearLines() {
    const std::string all = FileText(YearFile());
    int n = 0;
    for (size_t at = 0; (at = all.find("\r\n", at)) != std::string::npos; at += 2) ++n;
    return n;
  }

  fs::path install_;
  int lock_ = -1;
};

TEST_F(TransTogether, TwoBookingsOfOnePartAtOnceBothCount) {
  Start("use", "3");
  Start("receipt", "2");
  // Round after round, each time both at once: 2 used, 5 received.
  int onHand = 10;
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    FillForm("use", true);
    FillForm("receipt", false);
    Hold();
    const std::string before = PartBytes();
    AnswerBoth();
    // Both wait for the lock: nothing is written meanwhile.
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(PartBytes(), before);
    Release();
    onHand += 5 - 2;
    const std::string now = "on hand now " + std::to_string(onHand);
    EXPECT_TRUE(WaitUntil([&] { return YearLines() == 2 * round; })) << YearLines();
    EXPECT_EQ(OnHand(), std::to_string(onHand));
    // Whichever went second saw the first one's stock.
    EXPECT_TRUE(WaitUntil([&] {
      return (ScreenOf("use") + ScreenOf("receipt")).find(now) != std::string::npos;
    })) << ScreenOf("use")
        << ScreenOf("receipt");
  }
  EXPECT_FALSE(fs::exists(install_ / "POSTING.JNL"));
  for (const std::string name : {"use", "receipt"}) SendTo(name, "Escape");
}

TEST_F(TransTogether, ALockKeptPastTheWaitBooksNothingAndSaysSo) {
  Start("use", "3");
  FillForm("use", true);
  Hold();
  const std::string before = PartBytes();
  SendTo("use", "y");
  ASSERT_TRUE(Shows("use", "FILES BUSY WITH ANOTHER USER - NOT BOOKED")) << ScreenOf("use");
  EXPECT_NE(ScreenOf("use").find("Nothing was booked"), std::string::npos);
  EXPECT_EQ(PartBytes(), before);
  EXPECT_FALSE(fs::exists(YearFile()));
  Release();
  // The same booking again, now the files are free.
  SendTo("use", "x");
  FillForm("use", true);
  SendTo("use", "y");
  ASSERT_TRUE(Shows("use", "Used 2 of BRG-6205: on hand now 8")) << ScreenOf("use");
  EXPECT_EQ(OnHand(), "8");
  EXPECT_EQ(YearLines(), 1);
  SendTo("use", "Escape");
}

// The journal of a posting that is still running in another program (its
// lock held) is not replayed by a trans that starts meanwhile; once that
// program is gone, the next start finishes it.
TEST_F(TransTogether, ALivePostingsJournalIsLeftToItsProgram) {
  std::vector<common::PostingStep> journal(1);
  journal[0].file = "DATA\\PARTS.LST";
  journal[0].recordLength = common::kPartLayout.length;
  journal[0].record = 1;
  common::Record part(common::kPartLayout);
  part.bytes() = PartBytes().substr(0, common::kPartLayout.length);
  part.set(common::kPartOnHand, " 7");
  journal[0].bytes = part.bytes();
  Hold();
  std::ofstream(install_ / "POSTING.JNL", std::ios::binary) << common::EncodeJournal(journal);
  Start("use", "3");
  ASSERT_TRUE(Shows("use", "Press F1 for Menu - Press ESC to Quit")) << ScreenOf("use");
  EXPECT_TRUE(fs::exists(install_ / "POSTING.JNL"));
  EXPECT_EQ(OnHand(), "10");
  SendTo("use", "Escape");
  ASSERT_TRUE(WaitUntil([&] { return Tmux("display -p -t use '#{pane_dead}'")[0] == '1'; }));
  Release();  // the posting's program has died
  Tmux("kill-session -t use");
  Start("use", "3");
  ASSERT_TRUE(Shows("use", "The booking cut off in the last run has been completed"))
      << ScreenOf("use");
  EXPECT_FALSE(fs::exists(install_ / "POSTING.JNL"));
  EXPECT_EQ(OnHand(), "7");
  SendTo("use", "x Escape");
}

}  // namespace
