#include "common/posting_journal.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "common/posting.h"
#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/updatelock.h"
#include "tests/common/posting_fixture.h"

namespace {

namespace fs = std::filesystem;
using common::PostingStep;
using posting_fixture::Equipment;
using posting_fixture::Labour;
using posting_fixture::Order;
using posting_fixture::Part;
using posting_fixture::PostingTest;
using posting_fixture::Scheduled;
using posting_fixture::Task;
using testing_support::ReadFile;
using testing_support::WriteFile;

using Snapshot = std::map<std::string, std::string>;

// Every file of the installation by its path (but the update lock's,
// which is never written).
Snapshot TakeSnapshot() {
  Snapshot files;
  for (const auto& entry : fs::recursive_directory_iterator("."))
    if (entry.is_regular_file() && entry.path().filename() != plat::kUpdateLockFile)
      files[entry.path().string()] = ReadFile(entry.path());
  return files;
}

void PutBack(const Snapshot& files) {
  for (const auto& entry : fs::recursive_directory_iterator("."))
    if (entry.is_regular_file() && !files.count(entry.path().string())) fs::remove(entry.path());
  for (const auto& [path, bytes] : files) WriteFile(path, bytes);
}

class PostingJournalTest : public PostingTest {
 protected:
  // A posting that writes every kind of record: two parts (one twice),
  // two transaction lines, the task, its history, an item with its
  // component and two scheduled tasks.
  void Install() {
    Fill(labour, {Labour("MORALES", "10"), Labour("LINDGREN", "12")});
    Fill(parts, {Part("P-1", " 10", " 9", " 3.5"), Part("P-2", " 4", " 1", " 2")});
    Fill(tasks, {Task("P-101", "REPLACE SEAL", " 1000")});
    Fill(equipment, {Equipment("F", "P-101", " 1000"), Equipment("C", "M-1", " 0", "P-101")});
    Fill(scheduled,
         {Scheduled("P-101", " 1000", " 100", " 50"), Scheduled("M-1", " 0", " 0", " 0")});
    WriteFile("DATA/1995.TRS", "01-01-95      OLD LINE\r\n");
    order.by = "MORALES LINDGREN";
    order.parts = {{"P-1, SEAL", "2"}, {"P-2, BEARING", "1"}, {"P-1, SEAL", "0"}};
  }
  // Posts in a child process that is killed after `killAfter` writes.
  void PostInChild(int killAfter) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      setenv(common::kPostingKillSetting, std::to_string(killAfter).c_str(), 1);
      try {
        Post(order);
      } catch (...) {
        _exit(2);
      }
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "cut-off point " << killAfter;
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
  }
  Order order;
};

TEST_F(PostingJournalTest, EveryCutOffPointFinishesAsAnUninterruptedPosting) {
  Install();
  const Snapshot before = TakeSnapshot();
  Post(order);
  const Snapshot posted = TakeSnapshot();
  ASSERT_EQ(posted.count("./" + std::string(common::kPostingJournal)), 0u);
  int changedFiles = 0;
  for (const auto& [path, bytes] : posted)
    changedFiles += before.count(path) && before.at(path) == bytes ? 0 : 1;
  // Work order, parts, TRS, task, history, equipment, scheduled tasks.
  ASSERT_EQ(changedFiles, 7);
  // The writes of the posting: its work order, three part records and two
  // transaction lines, the task, its history, two equipment records and
  // two scheduled tasks.
  PutBack(before);
  PostInChild(0);
  std::vector<PostingStep> steps;
  ASSERT_TRUE(common::DecodeJournal(ReadFile(common::kPostingJournal), steps));
  const int writes = static_cast<int>(steps.size());
  ASSERT_EQ(writes, 12);

  // Cut off right after the journal, after each write and after the last.
  for (int k = 0; k <= writes; ++k) {
    SCOPED_TRACE("cut-off after " + std::to_string(k) + " writes");
    PutBack(before);
    PostInChild(k);
    ASSERT_TRUE(plat::FileExists(common::kPostingJournal));
    EXPECT_TRUE(common::FinishInterruptedPosting());
    EXPECT_EQ(TakeSnapshot(), posted);
    EXPECT_FALSE(common::FinishInterruptedPosting());
  }
}

TEST_F(PostingJournalTest, NextPostingFinishesTheInterruptedOneFirst) {
  Install();
  PostInChild(3);
  Order second = order;
  second.parts = {{"P-2, BEARING", "1"}};
  Post(second, 2);
  // P-2 issued once by each posting: 4 - 1 - 1.
  EXPECT_EQ(common::Trim(Read(parts, common::kPartLayout, 2).get(14)), "2");
  EXPECT_EQ(Read(workOrders, common::kWorkOrderLayout, 1).get(29), "1");
  EXPECT_EQ(Transactions().size(), 1u + 2u + 1u);
}

TEST_F(PostingJournalTest, LinesWrittenByAnotherProgramMeanwhileAreKept) {
  Install();
  PostInChild(0);
  std::string trs = ReadFile("DATA/1995.TRS");
  WriteFile("DATA/1995.TRS", trs + "FROM THE TRANSACTION PROGRAM\r\n");
  common::FinishInterruptedPosting();
  const std::vector<std::string> lines = Transactions();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "FROM THE TRANSACTION PROGRAM");
}

// A disk that fills up after the journal is stored (here a file-size
// limit the transaction file is already past) is error 61, not the end of
// the program by SIGXFSZ; the journal left behind finishes the posting once
// there is room.
TEST_F(PostingJournalTest, FullDiskHalfWayIsDiskFullAndFinishesLater) {
  Install();
  const std::string oldLines(20000, 'x');
  WriteFile("DATA/1995.TRS", oldLines + "\r\n");
  const Snapshot before = TakeSnapshot();
  Post(order);
  const Snapshot posted = TakeSnapshot();
  PutBack(before);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 16000;  // the journal fits, the year's lines do not
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      Post(order);
    } catch (const plat::RuntimeError& e) {
      _exit(e.number);
    }
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), plat::kDiskFull);
  ASSERT_TRUE(plat::FileExists(common::kPostingJournal));
  EXPECT_TRUE(common::FinishInterruptedPosting());
  EXPECT_EQ(TakeSnapshot(), posted);
}

struct DamageCase {
  const char* label;
  std::string (*damage)(const std::string& journal);
};
void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.label;
}

class DamagedJournalTest : public PostingJournalTest,
                           public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedJournalTest, IsKeptAsideAndNeverReplayed) {
  Install();
  PostInChild(0);
  const std::string damaged = GetParam().damage(ReadFile(common::kPostingJournal));
  WriteFile(common::kPostingJournal, damaged);
  const Snapshot before = TakeSnapshot();
  EXPECT_FALSE(common::FinishInterruptedPosting());
  EXPECT_FALSE(plat::FileExists(common::kPostingJournal));
  EXPECT_EQ(ReadFile(common::kDamagedPostingJournal), damaged);
  Snapshot after = TakeSnapshot();
  after.erase("./" + std::string(common::kDamagedPostingJournal));
  Snapshot expected = before;
  expected.erase("./" + std::string(common::kPostingJournal));
  EXPECT_EQ(after, expected);
}

const DamageCase kDamage[] = {
    {"Empty", [](const std::string&) { return std::string(); }},
    {"HeaderOnly", [](const std::string& j) { return j.substr(0, j.find('\n') + 1); }},
    {"CutInsideARecord", [](const std::string& j) { return j.substr(0, j.size() / 2); }},
    {"EndLineMissing", [](const std::string& j) { return j.substr(0, j.rfind("END")); }},
    {"WrongCount", [](const std::string& j) { return j.substr(0, j.rfind("END")) + "END 99\n"; }},
    {"TrailingBytes", [](const std::string& j) { return j + "extra"; }},
};
INSTANTIATE_TEST_SUITE_P(Journals, DamagedJournalTest, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(PostingJournalText, RoundTripsRecordsAndAppendsButNotNotices) {
  std::vector<PostingStep> steps(3);
  steps[0].file = "DATA\\PARTS.LST";
  steps[0].recordLength = 5;
  steps[0].record = 7;
  steps[0].bytes = std::string("A\n\0\r ", 5);
  steps[1].kind = PostingStep::Kind::Reorder;
  steps[1].partLine = 2;
  steps[2].kind = PostingStep::Kind::Append;
  steps[2].file = "DATA\\1995.TRS";
  steps[2].offset = 1234;
  steps[2].bytes = "LINE\r\n";
  std::vector<PostingStep> read;
  const std::string text = common::EncodeJournal(steps);
  ASSERT_TRUE(common::DecodeJournal(text, read));
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].bytes, steps[0].bytes);
  EXPECT_EQ(read[0].record, 7);
  EXPECT_EQ(read[0].recordLength, 5);
  EXPECT_EQ(read[1].kind, PostingStep::Kind::Append);
  EXPECT_EQ(read[1].offset, 1234);
  EXPECT_EQ(read[1].file, "DATA\\1995.TRS");
  EXPECT_FALSE(common::DecodeJournal(text.substr(0, text.size() - 1), read));
}

}  // namespace
