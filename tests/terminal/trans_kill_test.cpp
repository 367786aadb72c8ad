// A receipt booked by the real trans binary in tmux and cut off by
// SIGKILL at each step of its journal: the next start finishes it, and the
// part and the year's transaction file show it exactly once.
#include "common/layouts.h"
#include "common/numbers.h"
#include "common/part_issue.h"
#include "platform/recordfile.h"
#include "tests/support/master_cfg.h"
#include "tests/terminal/tmux_session.h"

namespace {

namespace fs = std::filesystem;

using tmux_session::FileText;
using tmux_session::ThisYear;

struct KillCase {
  const char* name;
  int killAfter;     // writes done before the kill (0: journal stored only)
  bool partWritten;  // what the files show after the kill
  bool lineWritten;
};

void PrintTo(const KillCase& c, std::ostream* os) {
  *os << c.name;
}

class TransKill : public tmux_session::InTmux, public ::testing::WithParamInterface<KillCase> {
 protected:
  void SetUp() override {
    InTmux::SetUp();
    if (IsSkipped()) return;
    install_ = root_ / "plant";
    testing_support::InstallMasterCfg({}, install_);
    InstallPart();
  }

  void InstallPart() {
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
  std::string OnHand() {
    plat::RecordFile f;
    f.open((install_ / "DATA" / "PARTS.LST").string(), common::kPartLayout.length);
    common::Record part(common::kPartLayout);
    part.read(f, 1);
    return common::Trim(part.get(common::kPartOnHand));
  }
  fs::path YearFile() { return install_ / "DATA" / (ThisYear() + ".TRS"); }
  int YearLines() {
    const std::string all = FileText(YearFile());
    int n = 0;
    for (size_t at = 0; (at = all.find("\r\n", at)) != std::string::npos; at += 2) ++n;
    return n;
  }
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

  fs::path install_;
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
