// Sorts of two files of one directory at once: their work files have the
// same names, so the runs take turns, and each file ends correctly
// sorted.  A sort of another program that keeps its turn past the wait
// gets the refusal.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/config.h"
#include "platform/updatelock.h"
#include "tests/sort/sort_fixture.h"

namespace sort_test {
namespace {

const auto& kValve = common::kValveLayout;
const auto& kTask = common::kScheduledTaskLayout;

// Numbers 1..count in a scrambled order, with a prefix.
std::vector<std::string> Scrambled(const char* prefix, int count) {
  std::vector<std::string> numbers;
  for (int i = 0; i < count; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "%s%05d", prefix, (i * 7919) % count + 1);
    numbers.push_back(text);
  }
  return numbers;
}

std::vector<std::string> Sorted(std::vector<std::string> values) {
  std::sort(values.begin(), values.end());
  return values;
}

class SortWorkFiles : public SortInstallation {
 protected:
  static constexpr int kRecords = 3000;
  SortWorkFiles() {
    for (int entry = common::kCapManufact; entry <= common::kCapValve; ++entry)
      config[entry] = std::to_string(kRecords);
    writeConfig();
    std::vector<common::Record> valves, tasks;
    for (const std::string& n : valveNumbers) valves.push_back(Valve("F", n));
    for (const std::string& n : taskNumbers)
      tasks.push_back(MakeRecord(kTask, {{1, "F"}, {2, n}, {3, "TASK " + n}}));
    writeRecords("VALVE.LST", valves);
    writeRecords("TASKS.VLV", tasks);
    tasksBefore = Sorted(recordBytes("TASKS.VLV", kTask));
  }
  // The records of a file, each whole.
  static std::vector<std::string> recordBytes(const std::string& name,
                                              const common::Layout& layout) {
    std::vector<std::string> bytes;
    for (const common::Record& r : readRecords(name, layout)) bytes.push_back(r.bytes());
    return bytes;
  }
  const std::vector<std::string> valveNumbers = Scrambled("V", kRecords);
  const std::vector<std::string> taskNumbers = Scrambled("T", kRecords);
  std::vector<std::string> tasksBefore;
};

TEST_F(SortWorkFiles, TwoRunsAtOnceInOneDirectoryBothSortTheirFiles) {
  const pid_t valves = startSort({"VALVE1"});
  const pid_t tasks = startSort({"TASKS4"});
  EXPECT_EQ(sortStatus(valves), 0);
  EXPECT_EQ(sortStatus(tasks), 0);
  EXPECT_EQ(column("VALVE.LST", kValve, 2), Sorted(valveNumbers));
  EXPECT_EQ(column("TASKS.VLV", kTask, 2), Sorted(taskNumbers));
  EXPECT_EQ(Sorted(recordBytes("TASKS.VLV", kTask)), tasksBefore);
  EXPECT_EQ(configEntry(common::kCapValve), std::to_string(kRecords));
  EXPECT_FALSE(anyWorkFile());
}

TEST_F(SortWorkFiles, AnotherProgramsSortPastTheWaitIsRefusedAndNothingChanges) {
  const std::string before = ReadFile(data("VALVE.LST"));
  const std::string configBefore = ReadFile("MASTER.CFG");
  const plat::SortLock otherSort;
  ASSERT_TRUE(otherSort.held());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(runSort({"VALVE1"}), 2);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_EQ(ReadFile(data("VALVE.LST")), before);
  EXPECT_EQ(ReadFile("MASTER.CFG"), configBefore);
  EXPECT_FALSE(anyWorkFile());
}

TEST_F(SortWorkFiles, ARunWaitsForAnotherProgramsSortThatEndsWithinTheWait) {
  std::optional<plat::SortLock> otherSort(std::in_place);
  ASSERT_TRUE(otherSort->held());
  const pid_t run = startSort({"VALVE1"});
  usleep(800 * 1000);
  otherSort.reset();
  EXPECT_EQ(sortStatus(run), 0);
  EXPECT_EQ(column("VALVE.LST", kValve, 2), Sorted(valveNumbers));
}

// The update lock of another program's save is no sort's concern.
TEST_F(SortWorkFiles, AnUpdateUnderWayDoesNotHoldASortUp) {
  const plat::UpdateLock update;
  ASSERT_TRUE(update.held());
  EXPECT_EQ(runSort({"VALVE1"}), 0);
  EXPECT_EQ(column("VALVE.LST", kValve, 2), Sorted(valveNumbers));
}

}  // namespace
}  // namespace sort_test
