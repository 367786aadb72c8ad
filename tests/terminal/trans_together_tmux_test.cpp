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

#include "common/posting_journal.h"
#include "platform/filelock.h"
#include "tests/terminal/trans_plant.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using tmux_session::FileText;
using tmux_session::WaitUntil;

class TransTogether : public tmux_session::TransPlant {
 protected:
  void TearDown() override {
    Release();
    TransPlant::TearDown();
  }

  // "trans <mode>" in the session `name`.
  void Start(const std::string& name, const std::string& mode) {
    LaunchIn(name, install_, "trans " + mode);
  }
  // The booking's form filled in, up to its question: a use of 2 (trans 3)
  // or a receipt of 5 at the unit cost shown (trans 2).
  void FillForm(const std::string& name, bool use) {
    ASSERT_TRUE(WaitFor(name, "Press F1 for Menu - Press ESC to Quit")) << Screen(name);
    Send(name, "F1 Enter Enter");
    ASSERT_TRUE(WaitFor(name, "Part Number....:")) << Screen(name);
    Send(name, "BRG-6205 Enter");
    ASSERT_TRUE(WaitFor(name, "BALL BEARING")) << Screen(name);
    Send(name, use ? "2 Enter Enter Enter" : "5 Enter Enter Enter");
    ASSERT_TRUE(
        WaitFor(name, use ? "Book 2 of BRG-6205 as used?" : "Book the receipt of 5 BRG-6205?"))
        << Screen(name);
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
      return (Screen("use") + Screen("receipt")).find(now) != std::string::npos;
    })) << Screen("use")
        << Screen("receipt");
  }
  EXPECT_FALSE(fs::exists(install_ / "POSTING.JNL"));
  for (const std::string name : {"use", "receipt"}) Send(name, "Escape");
}

TEST_F(TransTogether, ALockKeptPastTheWaitBooksNothingAndSaysSo) {
  Start("use", "3");
  FillForm("use", true);
  Hold();
  const std::string before = PartBytes();
  Send("use", "y");
  ASSERT_TRUE(WaitFor("use", "FILES BUSY WITH ANOTHER USER - NOT BOOKED")) << Screen("use");
  EXPECT_NE(Screen("use").find("Nothing was booked"), std::string::npos);
  EXPECT_EQ(PartBytes(), before);
  EXPECT_FALSE(fs::exists(YearFile()));
  Release();
  // The same booking again, now the files are free.
  Send("use", "x");
  FillForm("use", true);
  Send("use", "y");
  ASSERT_TRUE(WaitFor("use", "Used 2 of BRG-6205: on hand now 8")) << Screen("use");
  EXPECT_EQ(OnHand(), "8");
  EXPECT_EQ(YearLines(), 1);
  Send("use", "Escape");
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
  ASSERT_TRUE(WaitFor("use", "Press F1 for Menu - Press ESC to Quit")) << Screen("use");
  EXPECT_TRUE(fs::exists(install_ / "POSTING.JNL"));
  EXPECT_EQ(OnHand(), "10");
  Send("use", "Escape");
  ASSERT_TRUE(WaitForEnd("use"));
  Release();  // the posting's program has died
  Tmux("kill-session -t use");
  Start("use", "3");
  ASSERT_TRUE(WaitFor("use", "The booking cut off in the last run has been completed"))
      << Screen("use");
  EXPECT_FALSE(fs::exists(install_ / "POSTING.JNL"));
  EXPECT_EQ(OnHand(), "7");
  Send("use", "x Escape");
}

}  // namespace
