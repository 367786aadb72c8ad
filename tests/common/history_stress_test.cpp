// Several programs adding to one history at once, through the history
// log's own add screen, beside a posting that writes its entries into the
// first free slot under the update lock: every entry is kept, once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/history_log.h"
#include "common/numbers.h"
#include "platform/textfile.h"
#include "platform/updatelock.h"
#include "tests/support/harness.h"
#include "tests/support/update_process.h"

namespace {

constexpr const char* kFile = "V01.HST";
constexpr int kEntryLength = 162;
constexpr int kAdders = 3;
constexpr int kEntriesEach = 25;

class HistoryAddStress : public testing_support::ScenarioTest {
 protected:
  void SetUp() override {
    plat::WriteTextLines("MASTER.CFG", std::vector<std::string>(36, ""));
    common::LoadMasterConfig(cfg);
  }
  // One user's valve program adding entries "A<p>-<k>" on the add screen.
  void Adder(int p) {
    plat::RecordFile file;
    plat::ScreenImage form{};
    long step = 1;
    std::string pattern;
    common::HistoryLog h;
    h.cfg = &cfg;
    h.number = "V01";
    h.description = "MAIN GATE VALVE";
    h.file = &file;
    h.formImage = &form;
    h.step = &step;
    h.pattern = &pattern;
    std::mt19937 random(static_cast<unsigned>(p));
    for (int k = 0; k < kEntriesEach; ++k) {
      console.pushKeys("A" + std::to_string(p) + "-" + std::to_string(k));
      console.pushKey("\r");
      // A pause while the entry is typed lets the others in between the
      // choice of the slot and its write.
      console.pushAction([&random] { usleep(random() % 3000); });
      for (int f = 0; f < 5; ++f) console.pushKey("\r");
      console.pushKey("s");
      common::RunHistoryMode(h, common::kHistoryAdd);
    }
  }
  // A posting: the first free slot, checked and written under the update
  // lock.
  static void Poster() {
    std::mt19937 random(99);
    for (int k = 0; k < kEntriesEach; ++k) {
      {
        const plat::UpdateLock update;
        if (!update.held()) _exit(3);
        plat::RecordFile file;
        file.open(kFile, kEntryLength);
        common::Record slot(common::kValveHistoryLayout);
        long n = 1;
        for (;; ++n) {
          slot.read(file, n);
          if (file.eof() || !common::IsLiveEntry(slot)) break;
        }
        common::Record e(common::kValveHistoryLayout);
        e.bytes()[0] = 'S';
        e.set(common::kHistoryTask, "POSTED-" + std::to_string(k));
        e.write(file, n);
      }
      usleep(random() % 3000);
    }
  }
  common::MasterConfig cfg;
};

TEST_F(HistoryAddStress, AddsAndPostingsAtOnceKeepEveryEntryOnce) {
  EXPECT_TRUE(testing_support::InProcesses(kAdders + 1, [&](int p) {
    if (p == kAdders)
      Poster();
    else
      Adder(p);
  }));
  std::map<std::string, int> seen;
  for (const std::string& bytes : testing_support::RecordsOf(kFile, kEntryLength)) {
    common::Record r(common::kValveHistoryLayout);
    r.bytes() = bytes;
    if (common::IsLiveEntry(r)) ++seen[common::TrimRight(r.get(common::kHistoryTask))];
  }
  EXPECT_EQ(seen.size(), static_cast<size_t>((kAdders + 1) * kEntriesEach));
  for (const auto& [task, times] : seen) EXPECT_EQ(times, 1) << task;
}

}  // namespace
