// Several processes adding, editing and deleting records of one file at
// once, through the editors' own pieces (the free-record search with its
// capacity raise, the record locks, the save check): at the end every
// record is accounted for.  RUX_STRESS_SECONDS sets how long they run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/free_record.h"
#include "common/layouts.h"
#include "common/record_lock.h"
#include "platform/textfile.h"
#include "tests/support/harness.h"
#include "tests/support/processes.h"

namespace {

constexpr int kLength = 40;
constexpr int kProcesses = 4;

std::chrono::milliseconds StressTime() {
  const char* s = std::getenv("RUX_STRESS_SECONDS");
  return std::chrono::milliseconds(s != nullptr ? std::atol(s) * 1000 : 4000);
}

std::string Content(int process, long serial, int edits) {
  std::string r =
      "FP" + std::to_string(process) + "-" + std::to_string(serial) + "-E" + std::to_string(edits);
  r.resize(kLength, ' ');
  return r;
}

// One user's program: what it believes it has in the file.
class Worker {
 public:
  explicit Worker(int process) : process_(process), random_(static_cast<unsigned>(process)) {
    common::LoadMasterConfig(cfg_);
    file_.open("STRESS.LST", kLength);
  }
  void run(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
      const int op = static_cast<int>(random_() % 10);
      if (op < 4 || mine_.empty())
        add();
      else if (op < 8)
        edit();
      else
        remove();
    }
  }
  // Record number and content of every record this worker holds.
  void report(const std::string& path) const {
    std::ofstream out(path);
    for (const auto& [n, content] : mine_) out << n << ' ' << content << '\n';
  }

 private:
  // As an editor's add: the free record, then the save check on it.
  void add() {
    const long n =
        common::FindFreeRecord(file_, cfg_, common::kCapOffplan, common::CapacityForm::Digits);
    const plat::UpdateLock update;
    if (!common::SaveRefusal(file_, held_, n, update).empty()) return;  // another add had it
    const std::string content = Content(process_, ++serial_, 0);
    file_.write(n, content);
    common::RecordSaved(held_, n, content);
    mine_[n] = content;
    release();
  }
  // As an editor shows a record, changes it and saves it.
  void edit() {
    const long n = pick();
    std::string now;
    file_.read(n, now);
    common::ShowRecord(file_, held_, n, now);
    if (held_.othersHave || now != mine_[n]) {
      failures_ += now != mine_[n];
      release();
      return;
    }
    const int edits = std::stoi(now.substr(now.find("-E") + 2)) + 1;
    const std::string content = Content(process_, std::stol(now.substr(now.find('-') + 1)), edits);
    const plat::UpdateLock update;
    if (common::SaveRefusal(file_, held_, n, update).empty()) {
      file_.write(n, content);
      mine_[n] = content;
    }
    release();
  }
  void remove() {
    const long n = pick();
    std::string now;
    file_.read(n, now);
    common::ShowRecord(file_, held_, n, now);
    const plat::UpdateLock update;
    if (!held_.othersHave && common::SaveRefusal(file_, held_, n, update).empty()) {
      std::string free(kLength, ' ');
      free[0] = 'T';
      file_.write(n, free);
      mine_.erase(n);
    }
    release();
  }
  long pick() {
    auto it = mine_.begin();
    std::advance(it, static_cast<long>(random_() % mine_.size()));
    return it->first;
  }
  void release() {
    if (held_.number != 0) file_.unlockRecord(held_.number);
    held_ = {};
  }

  int process_;
  std::minstd_rand random_;
  common::MasterConfig cfg_;
  plat::RecordFile file_;
  common::HeldRecord held_;
  std::map<long, std::string> mine_;
  long serial_ = 0;

 public:
  int failures_ = 0;
};

TEST(RecordStress, AddsEditsAndDeletesAtOnceLoseNoRecord) {
  testing_support::TempDir dir;
  std::vector<std::string> cfg(36, "");
  cfg[common::kCapOffplan - 1] = "0";
  plat::WriteTextLines("MASTER.CFG", cfg);
  // Each worker ends well only when nothing it had written was changed
  // under it by another.
  EXPECT_TRUE(testing_support::InProcesses(kProcesses, [](int p) {
    Worker w(p + 1);
    w.run(StressTime());
    w.report("P" + std::to_string(p + 1) + ".OUT");
    EXPECT_EQ(w.failures_, 0) << "worker " << p + 1;
  }));
  // What the workers hold, each record claimed at most once.
  std::map<long, std::string> claimed;
  for (int p = 1; p <= kProcesses; ++p) {
    std::ifstream in("P" + std::to_string(p) + ".OUT");
    long n;
    std::string content;
    while (in >> n && std::getline(in >> std::ws, content)) {
      content.resize(kLength, ' ');
      EXPECT_TRUE(claimed.emplace(n, content).second) << "record " << n << " claimed twice";
    }
  }
  ASSERT_FALSE(claimed.empty());
  plat::RecordFile file;
  file.open("STRESS.LST", kLength);
  common::MasterConfig after;
  common::LoadMasterConfig(after);
  EXPECT_GE(after.capacity(common::kCapOffplan), file.recordCount());
  std::string record;
  for (long n = 1; n <= file.recordCount(); ++n) {
    file.read(n, record);
    const auto it = claimed.find(n);
    if (it == claimed.end())
      EXPECT_NE(record[0], 'F') << "record " << n << " in use but nobody's: " << record;
    else
      EXPECT_EQ(record, it->second) << "record " << n;
  }
  for (const auto& [n, content] : claimed) EXPECT_LE(n, file.recordCount());
}

}  // namespace
