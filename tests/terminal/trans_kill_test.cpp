// A receipt booked by the real trans binary in tmux and cut off by
// SIGKILL at each step of its journal: the next start finishes it, and the
// part and the year's transaction file show it exactly once.
#include "tests/terminal/trans_plant.h"

namespace {

namespace fs = std::filesystem;

using tmux_session::FileText;

struct KillCase {
  const char* name;
  int killAfter;     // writes done before the kill (0: journal stored only)
  bool partWritten;  // what the files show after the kill
  bool lineWritten;
};

void PrintTo(const KillCase& c, std::ostream* os) {
  *os << c.name;
}

class TransKill : public tmux_session::TransPlant, public ::testing::WithParamInterface<KillCase> {
 protected:
  bool JournalLeft() { return fs::exists(install_ / "POSTING.JNL"); }

  // trans 2, with the setting given (if any).
  void Start(const std::string& setting) { Launch(install_, "trans 2", setting); }
  // RECEIPT / Book A Receipt: 5 of BRG-6205 at the unit cost shown, today.
  void BookReceipt() {
    ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();
    Send("F1");
    ASSERT_TRUE(WaitFor(" RECEIPT ")) << Screen();
    Send("Enter");
    ASSERT_TRUE(WaitFor("Book A Receipt")) << Screen();
    Send("Enter");
    ASSERT_TRUE(WaitFor("Part Number....:")) << Screen();
    Send("BRG-6205 Enter");
    ASSERT_TRUE(WaitFor("BALL BEARING")) << Screen();
    Send("5 Enter Enter Enter");
    ASSERT_TRUE(WaitFor("Book the receipt of 5 BRG-6205?")) << Screen();
    Send("y");
  }
};

TEST_P(TransKill, CutOffReceiptIsFinishedOnceAtTheNextStart) {
  const KillCase& c = GetParam();
  Start("RUX_POSTING_KILL_AFTER=" + std::to_string(c.killAfter));
  BookReceipt();
  ASSERT_TRUE(WaitForEnd()) << Screen();
  EXPECT_TRUE(JournalLeft());
  EXPECT_EQ(OnHand(), c.partWritten ? "15" : "10");
  EXPECT_EQ(YearLines(), c.lineWritten ? 1 : 0);

  Start("");
  ASSERT_TRUE(WaitFor("The booking cut off in the last run has been completed")) << Screen();
  Send("x");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();
  Send("Escape");
  ASSERT_TRUE(WaitForEnd()) << Screen();
  EXPECT_FALSE(JournalLeft());
  EXPECT_EQ(OnHand(), "15");
  EXPECT_EQ(YearLines(), 1);
  const std::string line = FileText(YearFile());
  EXPECT_EQ(line.substr(14, 8), "BRG-6205");
  EXPECT_EQ(line.substr(42, 1), "R");
  EXPECT_EQ(line.substr(70, 5), " 17.5");

  // A start with nothing left over books nothing again.
  Start("");
  ASSERT_TRUE(WaitFor("Press F1 for Menu - Press ESC to Quit")) << Screen();
  Send("Escape");
  ASSERT_TRUE(WaitForEnd()) << Screen();
  EXPECT_EQ(OnHand(), "15");
  EXPECT_EQ(YearLines(), 1);
}

INSTANTIATE_TEST_SUITE_P(Trans, TransKill,
                         ::testing::Values(KillCase{"AfterTheJournal", 0, false, false},
                                           KillCase{"AfterThePartRecord", 1, true, false},
                                           KillCase{"AfterTheTransactionLine", 2, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
