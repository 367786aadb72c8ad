// MASTER.CFG shared by programs of several users: each update changes
// only its own entries of the file as it is at that moment.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/free_record.h"
#include "common/layouts.h"
#include "platform/textfile.h"
#include "tests/support/harness.h"
#include "tests/support/record_holder.h"

namespace {

using common::CapacityForm;

std::vector<std::string> ConfigWith(int entry, const std::string& value) {
  std::vector<std::string> lines(36, "");
  lines[entry - 1] = value;
  return lines;
}

// Processes that each run `body` once all have got past `ready`, so what
// each read before is out of date by the time it writes.
class Racers {
 public:
  Racers(int count, const std::function<void()>& ready, const std::function<long()>& body) {
    int go[2], results[2];
    if (pipe(go) != 0 || pipe(results) != 0) std::abort();
    for (int i = 0; i < count; ++i) {
      const pid_t pid = fork();
      if (pid == 0) {
        close(go[1]);
        long result = -1;
        try {
          ready();
          char c;
          (void)!read(go[0], &c, 1);
          result = body();
        } catch (...) {
        }
        (void)!write(results[1], &result, sizeof result);
        _exit(0);
      }
      children_.push_back(pid);
    }
    close(go[0]);
    close(results[1]);
    usleep(100 * 1000);  // every racer past its `ready`
    close(go[1]);
    long result;
    while (read(results[0], &result, sizeof result) == sizeof result) results_.push_back(result);
    close(results[0]);
    for (pid_t pid : children_) waitpid(pid, nullptr, 0);
  }
  const std::vector<long>& results() const { return results_; }

 private:
  std::vector<pid_t> children_;
  std::vector<long> results_;
};

class ConfigSharing : public testing_support::ScenarioTest {};

// Two programs raising one capacity at once: both raises kept, each new
// record a number of its own.
TEST_F(ConfigSharing, TwoCapacityRaisesAtOnceAreBothKept) {
  plat::WriteTextLines("MASTER.CFG", ConfigWith(common::kCapOffplan, "3"));
  common::MasterConfig cfg;
  plat::RecordFile file;
  const Racers racers(
      2,
      [&] {
        common::LoadMasterConfig(cfg);
        file.open("OFFPLAN.LST", common::kUnscheduledTaskLayout.length);
      },
      [&] { return common::FindFreeRecord(file, cfg, common::kCapOffplan, CapacityForm::Digits); });
  const std::set<long> records(racers.results().begin(), racers.results().end());
  EXPECT_EQ(records, (std::set<long>{4, 5}));
  common::MasterConfig after;
  common::LoadMasterConfig(after);
  EXPECT_EQ(after[common::kCapOffplan], "5");
}

// A setup screen saving its entries keeps another program's raise made
// since the screen read the file, and the other way round.
TEST_F(ConfigSharing, ASaveWritesOnlyTheEntriesItChanged) {
  plat::WriteTextLines("MASTER.CFG", ConfigWith(common::kCapValve, "50"));
  common::MasterConfig setup, valve;
  common::LoadMasterConfig(setup);
  common::LoadMasterConfig(valve);
  valve[common::kCapValve] = " 51";
  common::WriteMasterConfigAll(valve);
  setup[common::kPlantName] = "KESTRELON PLANT";
  common::SaveMasterConfig(setup);
  common::MasterConfig after;
  common::LoadMasterConfig(after);
  EXPECT_EQ(after[common::kCapValve], " 51");
  EXPECT_EQ(after[common::kPlantName], "KESTRELON PLANT");
  EXPECT_EQ(plat::ReadTextLines("MASTER.CFG").size(), 35u);  // the main program's writer
}

// A free record that another user's add holds is passed over.
TEST_F(ConfigSharing, AFreeRecordAnotherUsersAddHoldsIsPassedOver) {
  plat::WriteTextLines("MASTER.CFG", ConfigWith(common::kCapOffplan, "3"));
  common::Record freeTask(common::kUnscheduledTaskLayout);
  freeTask.makeFree();
  {
    plat::RecordFile file;
    file.open("OFFPLAN.LST", common::kUnscheduledTaskLayout.length);
    for (long n = 1; n <= 3; ++n) freeTask.write(file, n);
  }
  testing_support::RecordHeldElsewhere other("OFFPLAN.LST", common::kUnscheduledTaskLayout.length,
                                             1);
  common::MasterConfig cfg;
  common::LoadMasterConfig(cfg);
  plat::RecordFile file;
  file.open("OFFPLAN.LST", common::kUnscheduledTaskLayout.length);
  EXPECT_EQ(common::FindFreeRecord(file, cfg, common::kCapOffplan, CapacityForm::Digits), 2);
}

TEST_F(ConfigSharing, AMissingFileIsWrittenWhole) {
  common::MasterConfig cfg;
  cfg[common::kPlantName] = "PLANT";
  cfg[common::kSecurity] = "N";
  common::WriteMasterConfigAll(cfg);
  const std::vector<std::string> lines = plat::ReadTextLines("MASTER.CFG");
  ASSERT_EQ(lines.size(), 36u);
  EXPECT_EQ(lines[0], "PLANT");
  EXPECT_EQ(lines[34], "N");
}

}  // namespace
