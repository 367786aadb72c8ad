// Postings and meter updates of several programs at once on one
// installation, each program a real process: every stock change, history
// record and transaction line is kept, a work order is posted once, and a
// journal is finished only when its program has died.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "common/meter_update.h"
#include "common/numbers.h"
#include "common/part_issue.h"
#include "common/posting.h"
#include "common/posting_journal.h"
#include "common/task_fields.h"
#include "common/transactions.h"
#include "platform/dosname.h"
#include "platform/filelock.h"
#include "platform/updatelock.h"
#include "tests/common/posting_fixture.h"
#include "tests/support/update_process.h"

namespace posting_fixture {
namespace {

using namespace std::chrono_literals;

using testing_support::EndChild;
using testing_support::InProcesses;
using testing_support::UpdateInProgress;

class PostingSerialTest : public PostingTest {
 protected:
  void Install(const std::string& onHand) {
    Fill(labour, {Labour("MORALES", "10")});
    Fill(parts, {Part("P-1", onHand, " 0", " 2")});
    Fill(tasks, {Task("P-101", "REPLACE SEAL", " 1000")});
    Fill(equipment, {Equipment("F", "P-101", " 1000")});
    Fill(scheduled, {Scheduled("P-101", " 1000", " 0", " 0")});
  }
  static Order UsingOne() {
    Order o;
    o.meter = " 0";
    o.parts = {{"P-1, SEAL", "1"}};
    return o;
  }
  std::string PartField(int field) {
    return common::Trim(Read(parts, common::kPartLayout, 1).get(field));
  }
  // The history records of P-101 in use.
  long HistoryInUse() {
    plat::RecordFile history;
    history.open("DATA\\P-101.HST", common::kEquipmentHistoryLayout.length);
    long n = 0;
    for (long r = 1; r <= history.recordCount(); ++r)
      n += Read(history, common::kEquipmentHistoryLayout, r).status() == 'U';
    return n;
  }
  // Transaction lines that read back as "U" lines of P-1.
  size_t IssueLines() {
    size_t n = 0;
    for (const std::string& line : Transactions()) {
      common::Transaction t;
      n += common::ParseTransactionLine(line, t) && t.kind == 'U' && t.partNumber == "P-1";
    }
    return n;
  }
  std::string Journal() { return testing_support::ReadFile(common::kPostingJournal); }
};

// Several programs post work orders using one part at the same moment,
// many times over: every issue is counted once, in the part's figures, in
// a line of its own and in a history record of its own.
TEST_F(PostingSerialTest, PostingsOfOnePartFromSeveralProgramsAtOnceKeepEveryIssue) {
  constexpr int kProgramCount = 3, kRounds = 20;
  Install(" 1000");
  ASSERT_TRUE(InProcesses(kProgramCount, [&](int p) {
    for (int i = 0; i < kRounds; ++i) Post(UsingOne(), 1 + p * kRounds + i);
  }));
  constexpr int kIssues = kProgramCount * kRounds;
  EXPECT_EQ(PartField(common::kPartOnHand), std::to_string(1000 - kIssues));
  EXPECT_EQ(PartField(common::kPartIssuedQuantity), std::to_string(kIssues));
  EXPECT_EQ(PartField(common::kPartIssuedCost), std::to_string(2 * kIssues));
  EXPECT_EQ(IssueLines(), static_cast<size_t>(kIssues));
  EXPECT_EQ(Transactions().size(), static_cast<size_t>(kIssues));
  EXPECT_EQ(HistoryInUse(), kIssues);
  for (long n = 1; n <= kIssues; ++n)
    EXPECT_EQ(Read(workOrders, common::kWorkOrderLayout, n).get(common::kWoPosted), "1") << n;
  EXPECT_FALSE(plat::FileExists(common::kPostingJournal));
}

// A posting and meter updates of its item at once: the meter accumulated
// since the service keeps every raise of the updates, and the posting's
// stock change stays.
TEST_F(PostingSerialTest, MeterUpdatesBesidePostingsLoseNoRaise) {
  constexpr int kRounds = 30;
  Install(" 100");
  ASSERT_TRUE(InProcesses(2, [&](int p) {
    for (int i = 1; i <= kRounds; ++i) {
      if (p == 0)
        Post(UsingOne(), i);
      else
        ASSERT_TRUE(common::ApplyMeterReadings(
            cfg, equipment, scheduled, {{"P-101", " " + std::to_string(1000 + 10 * i)}}, notices));
    }
  }));
  // The posting writes the item's record too (its date last serviced).
  const Record item = Read(equipment, common::kEquipmentLayout, 1);
  EXPECT_EQ(common::Trim(item.get(18)), std::to_string(1000 + 10 * kRounds));
  EXPECT_EQ(common::TrimRight(item.get(19)), "01-05-95");
  const Record task = Read(scheduled, common::kScheduledTaskLayout, 1);
  EXPECT_EQ(common::Trim(task.get(7)), std::to_string(1000 + 10 * kRounds));
  EXPECT_EQ(common::Trim(task.get(32)), std::to_string(10 * kRounds));
  EXPECT_EQ(PartField(common::kPartOnHand), std::to_string(100 - kRounds));
}

// Two programs post the same work order at the same moment, again and
// again: one posts it, the other finds it posted and writes nothing.
TEST_F(PostingSerialTest, OneWorkOrderPostedFromTwoProgramsAtOnceIsPostedOnce) {
  constexpr int kRounds = 15;
  Install(" 1000");
  for (long n = 1; n <= kRounds; ++n) {
    ASSERT_TRUE(InProcesses(2, [&](int p) {
      const common::PostingResult r = PostOnce(UsingOne(), n);
      ASSERT_NE(r.outcome, common::PostingOutcome::Busy);
      // Each program notes what it did in a file of its own.
      testing_support::WriteFile("OUTCOME." + std::to_string(p),
                                 r.outcome == common::PostingOutcome::Posted ? "P" : "A");
    }));
    EXPECT_NE(testing_support::ReadFile("OUTCOME.0"), testing_support::ReadFile("OUTCOME.1"))
        << "work order " << n;
  }
  EXPECT_EQ(PartField(common::kPartOnHand), std::to_string(1000 - kRounds));
  EXPECT_EQ(IssueLines(), static_cast<size_t>(kRounds));
  EXPECT_EQ(HistoryInUse(), kRounds);
}

// A work order stored as posted is not posted again by a program that
// still shows it open.
TEST_F(PostingSerialTest, AWorkOrderPostedSinceItWasReadIsLeftAsStored) {
  Install(" 10");
  Post(UsingOne());
  const std::string partAfterFirst = Read(parts, common::kPartLayout, 1).bytes();
  Order changed = UsingOne();
  changed.by = "LINDGREN";
  EXPECT_EQ(PostOnce(changed).outcome, common::PostingOutcome::AlreadyPosted);
  EXPECT_EQ(Read(parts, common::kPartLayout, 1).bytes(), partAfterFirst);
  EXPECT_EQ(common::TrimRight(Read(workOrders, common::kWorkOrderLayout, 1).get(10)), "MORALES");
  EXPECT_EQ(IssueLines(), 1u);
}

// While another program's update runs (its lock held, its journal stored
// and not yet written), a posting here waits, then gives up with nothing
// written; and a start here leaves that journal alone.  Once the other
// program is killed, its lock is gone and its journal is finished here.
TEST_F(PostingSerialTest, ALiveUpdatesJournalIsLeftAloneAndAKilledOnesIsFinished) {
  Install(" 10");
  std::vector<common::PostingStep> journal(1);
  journal[0].file = "DATA\\PARTS.LST";
  journal[0].recordLength = common::kPartLayout.length;
  journal[0].record = 1;
  journal[0].bytes = Part("P-1", " 7", " 0", " 2").bytes();
  const std::string partBefore = Read(parts, common::kPartLayout, 1).bytes();
  UpdateInProgress other(journal);
  const std::string stored = Journal();

  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(PostOnce(UsingOne()).outcome, common::PostingOutcome::Busy);
  EXPECT_GE(std::chrono::steady_clock::now() - start, plat::kLockWait);
  EXPECT_FALSE(
      common::ApplyMeterReadings(cfg, equipment, scheduled, {{"P-101", " 2000"}}, notices));
  EXPECT_FALSE(common::FinishInterruptedPosting());
  EXPECT_EQ(Journal(), stored);
  EXPECT_EQ(Read(parts, common::kPartLayout, 1).bytes(), partBefore);
  EXPECT_EQ(common::Trim(Read(equipment, common::kEquipmentLayout, 1).get(18)), "1000");
  EXPECT_EQ(workOrders.recordCount(), 0);
  EXPECT_TRUE(notices.events.empty());

  other.kill();
  EXPECT_TRUE(plat::UpdateLock(0ms).held());
  EXPECT_TRUE(common::FinishInterruptedPosting());
  EXPECT_FALSE(plat::FileExists(common::kPostingJournal));
  EXPECT_EQ(PartField(common::kPartOnHand), "7");
}

// A posting killed half way by SIGKILL holds the lock no longer: the next
// posting of another program goes ahead at once, finishing the cut-off one
// first, and both issues count.
TEST_F(PostingSerialTest, APostingKilledHalfWayIsFinishedByTheNextProgramsPosting) {
  Install(" 10");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    setenv(common::kPostingKillSetting, "2", 1);
    EndChild([&] { Post(UsingOne(), 1); });
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  ASSERT_TRUE(plat::FileExists(common::kPostingJournal));
  const auto start = std::chrono::steady_clock::now();
  Post(UsingOne(), 2);
  EXPECT_LT(std::chrono::steady_clock::now() - start, plat::kLockWait);
  EXPECT_EQ(PartField(common::kPartOnHand), "8");
  EXPECT_EQ(IssueLines(), 2u);
  EXPECT_EQ(HistoryInUse(), 2);
  EXPECT_EQ(Read(workOrders, common::kWorkOrderLayout, 1).get(common::kWoPosted), "1");
}

// The notices of a posting wait for a key: by then the writes are done,
// the journal removed and the update lock free for the other programs.
class LockCheckingNotices : public common::PostingNotices {
 public:
  std::vector<std::string> seen;
  void reorder(int line) override { check("reorder " + std::to_string(line)); }
  void maintenanceDue(const std::string& number) override { check("pm " + number); }

 private:
  void check(const std::string& what) {
    seen.push_back(what);
    EXPECT_FALSE(plat::FileExists(common::kPostingJournal)) << what;
    // Another program could take the lock now.
    EXPECT_TRUE(InProcesses(1, [](int) {
      if (!plat::UpdateLock(0ms).held()) _exit(1);
    })) << what;
  }
};

TEST_F(PostingSerialTest, NoticesComeAfterTheWritesWithTheLockGivenBack) {
  Install(" 1");
  Fill(parts, {Part("P-1", " 1", " 1", " 2")});
  Fill(scheduled, {Scheduled("P-101", " 1000", " 100", " 50")});
  Order o = UsingOne();
  o.meter = " 1200";
  LockCheckingNotices checking;
  common::PostingFiles files{&workOrders, &parts, &equipment, &scheduled, &tasks, &labour};
  const common::PostingResult r =
      common::PostWorkOrder(cfg, common::PostingSide::Equipment, files, 1, WorkOrder(o), checking);
  EXPECT_EQ(r.outcome, common::PostingOutcome::Posted);
  EXPECT_EQ(checking.seen, (std::vector<std::string>{"reorder 1", "pm P-101"}));

  checking.seen.clear();
  ASSERT_TRUE(
      common::ApplyMeterReadings(cfg, equipment, scheduled, {{"P-101", " 1500"}}, checking));
  EXPECT_EQ(checking.seen, (std::vector<std::string>{"pm P-101"}));
}

}  // namespace
}  // namespace posting_fixture
