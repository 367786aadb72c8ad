// WORK.CFG shared by the programs of several users: every work-order
// number is taken once, by processes taking them at the same time and by
// a process killed at any moment while it takes them.
#include "common/work_counter.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/numbers.h"
#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "tests/support/harness.h"

namespace {

using testing_support::CrLf;
using testing_support::ReadFile;
using testing_support::WriteFile;

constexpr size_t kNumberWidth = 16;

// A process that takes numbers until it has taken `count` (or is killed),
// each sent through the pipe once it has been given.
pid_t StartTaking(int count, int pipeOut) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  try {
    for (int i = 0; i != count; ++i) {
      common::WorkCounterLines lines;
      std::string number = common::TakeWorkOrderNumber(lines);
      number.resize(kNumberWidth, ' ');
      if (write(pipeOut, number.data(), kNumberWidth) != static_cast<ssize_t>(kNumberWidth))
        _exit(2);
    }
  } catch (...) {
    _exit(1);
  }
  _exit(0);
}

std::vector<std::string> ReadNumbers(int pipeIn) {
  std::vector<std::string> numbers;
  std::string number(kNumberWidth, ' ');
  while (read(pipeIn, number.data(), kNumberWidth) == static_cast<ssize_t>(kNumberWidth))
    numbers.push_back(common::TrimRight(number));
  return numbers;
}

// The day's counter in a number: what follows "mmddyy-".
long CounterOf(const std::string& number) {
  return static_cast<long>(common::LeadingNumber(number.substr(7)));
}

class WorkCounterSharing : public testing_support::ScenarioTest {
 protected:
  WorkCounterSharing() { WriteFile("WORK.CFG", CrLf({"1", " 7", "A,B", "N", "01-05-1995"})); }
  std::vector<std::string> Lines() { return plat::ReadTextLines("WORK.CFG"); }
};

TEST_F(WorkCounterSharing, ProgramsTakingNumbersAtOnceEachGetTheirOwn) {
  constexpr int kPrograms = 4, kEach = 20;  // below 100: a number is cut to 10 characters
  int pipeFd[2];
  ASSERT_EQ(pipe(pipeFd), 0);
  std::vector<pid_t> programs;
  for (int p = 0; p < kPrograms; ++p) programs.push_back(StartTaking(kEach, pipeFd[1]));
  close(pipeFd[1]);
  const std::vector<std::string> numbers = ReadNumbers(pipeFd[0]);
  close(pipeFd[0]);
  for (pid_t pid : programs) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  std::set<long> counters;
  for (const std::string& n : numbers) {
    EXPECT_EQ(n.substr(0, 7), "010595-");
    counters.insert(CounterOf(n));
  }
  EXPECT_EQ(numbers.size(), static_cast<size_t>(kPrograms * kEach));
  EXPECT_EQ(counters.size(), numbers.size());
  EXPECT_EQ(*counters.begin(), 1);
  EXPECT_EQ(*counters.rbegin(), kPrograms * kEach);
  EXPECT_EQ(Lines(), (std::vector<std::string>{" 81", " 7", "A,B", "N", "01-05-1995"}));
}

// Killed at any moment, a program leaves WORK.CFG whole, and the next
// number is past every number it had been given: a number may be lost,
// never given twice.
TEST_F(WorkCounterSharing, AProgramKilledWhileTakingNumbersNeverLetsOneBeTakenTwice) {
  long highest = 0;
  for (int round = 0; round < 20; ++round) {
    int pipeFd[2];
    ASSERT_EQ(pipe(pipeFd), 0);
    const pid_t pid = StartTaking(-1, pipeFd[1]);
    close(pipeFd[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(500 + 700 * round));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    for (const std::string& n : ReadNumbers(pipeFd[0])) {
      EXPECT_GT(CounterOf(n), highest) << n;
      highest = std::max(highest, CounterOf(n));
    }
    close(pipeFd[0]);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 5u) << round;
    EXPECT_EQ(lines[1], " 7");
    EXPECT_EQ(lines[2], "A,B");
    common::WorkCounterLines taken;
    const std::string next = common::TakeWorkOrderNumber(taken);
    EXPECT_GT(CounterOf(next), highest) << round;
    highest = CounterOf(next);
  }
}

// A counter file that cannot be read as five lines stops the program with
// its run-time error before any number is taken, and is left as it was.
struct DamagedCase {
  const char* name;
  std::vector<std::string> lines;  // empty: no file
  int error;
};

std::ostream& operator<<(std::ostream& os, const DamagedCase& c) {
  return os << c.name;
}

class DamagedCounterFile : public WorkCounterSharing,
                           public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedCounterFile, GivesNoNumberAndIsLeftAsItWas) {
  const DamagedCase& c = GetParam();
  plat::RemoveFileIfExists("WORK.CFG");
  if (!c.lines.empty()) WriteFile("WORK.CFG", CrLf(c.lines));
  const std::string before = c.lines.empty() ? "" : ReadFile("WORK.CFG");
  const std::vector<std::function<void()>> takers = {[] {
                                                       common::WorkCounterLines lines;
                                                       common::TakeWorkOrderNumber(lines);
                                                     },
                                                     [] {
                                                       common::WorkCounterLines lines;
                                                       common::ToggleHardCopy(lines);
                                                     }};
  for (const auto& take : takers) {
    try {
      take();
      ADD_FAILURE() << "no error";
    } catch (const plat::RuntimeError& e) {
      EXPECT_EQ(e.number, c.error);
    }
    EXPECT_EQ(plat::FileExists("WORK.CFG"), !c.lines.empty());
    if (!c.lines.empty()) {
      EXPECT_EQ(ReadFile("WORK.CFG"), before);
    }
  }
}

const DamagedCase kDamaged[] = {
    {"Missing", {}, plat::kFileNotFound},
    {"ThreeLines", {" 4", "0", "0"}, plat::kInputPastEnd},
};
INSTANTIATE_TEST_SUITE_P(Files, DamagedCounterFile, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
