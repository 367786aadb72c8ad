// The real valve binary killed half way through carrying a valve number
// over into a large task file: the next start finishes the change, so no
// file is left naming the old number while another names the new one.
#include <signal.h>

#include "common/config.h"
#include "tests/support/master_cfg.h"
#include "tests/terminal/tmux_session.h"

namespace {

using tmux_session::InTmux;
using tmux_session::WaitUntil;
namespace fs = std::filesystem;

constexpr long kTaskRecords = 60000;
constexpr int kTaskLength = 791;
constexpr int kValveLength = 309;

std::string Record(int length, const std::string& number, const std::string& text) {
  std::string r(length, ' ');
  r[0] = 'F';
  r.replace(1, number.size(), number);
  r.replace(9, text.size(), text);
  return r;
}

// Records of a file whose bytes 2-9 hold `number` padded to 8.
long Naming(const fs::path& file, int length, std::string number) {
  number.resize(8, ' ');
  std::ifstream in(file, std::ios::binary);
  std::string record(length, '\0');
  long count = 0;
  while (in.read(record.data(), length)) count += record.compare(1, 8, number) == 0;
  return count;
}

class ValveKilled : public InTmux {
 protected:
  void SetUp() override {
    InTmux::SetUp();
    if (IsSkipped()) return;
    testing_support::MasterCfg cfg;
    cfg.capacities[common::kCapTasks] = std::to_string(kTaskRecords);
    testing_support::InstallMasterCfg(cfg, root_);
    {
      std::ofstream v(root_ / "DATA/VALVE.LST", std::ios::binary);
      v << Record(kValveLength, "V100", "FEED VALVE") << Record(kValveLength, "V300", "DRAIN");
    }
    {
      std::ofstream t(root_ / "DATA/TASKS.VLV", std::ios::binary);
      const std::string task = Record(kTaskLength, "V100", "EXERCISE");
      for (long n = 0; n < kTaskRecords; ++n) t << task;
    }
    std::ofstream(root_ / "DATA/V100.HST", std::ios::binary) << std::string(162, 'S');
  }
};

TEST_F(ValveKilled, HalfWayThroughTheTaskFileTheNextStartFinishes) {
  Launch(root_, "valve");
  ASSERT_TRUE(WaitFor("FEED VALVE"));
  const pid_t pid = PanePid();
  Send("Enter C-End V200 Enter C-s y");
  const fs::path journal = root_ / "DATA/VALVENUM.JRN";
  ASSERT_TRUE(WaitUntil([&] { return fs::exists(journal); }, 20000, 1));
  // Some of the task records have their new number, not all.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  kill(pid, SIGKILL);
  ASSERT_TRUE(WaitForEnd());
  ASSERT_TRUE(fs::exists(journal)) << "the change ended before the kill";
  EXPECT_GT(Naming(root_ / "DATA/TASKS.VLV", kTaskLength, "V100"), 0);

  Launch(root_, "valve");  // a new start in place of the killed one
  ASSERT_TRUE(WaitFor("Valve Listings"));
  Send("Escape");
  ASSERT_TRUE(WaitForEnd());

  EXPECT_FALSE(fs::exists(journal));
  EXPECT_EQ(Naming(root_ / "DATA/VALVE.LST", kValveLength, "V200"), 1);
  EXPECT_EQ(Naming(root_ / "DATA/VALVE.LST", kValveLength, "V100"), 0);
  EXPECT_EQ(Naming(root_ / "DATA/TASKS.VLV", kTaskLength, "V100"), 0);
  EXPECT_EQ(Naming(root_ / "DATA/TASKS.VLV", kTaskLength, "V200"), kTaskRecords);
  EXPECT_FALSE(fs::exists(root_ / "DATA/V100.HST"));
  EXPECT_TRUE(fs::exists(root_ / "DATA/V200.HST"));
}

}  // namespace
