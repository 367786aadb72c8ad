// A sort on an installation where other programs run at the same time:
// it waits a few seconds for a file another program has open, then
// refuses and changes nothing.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/recordfile.h"
#include "tests/sort/sort_fixture.h"

namespace sort_test {
namespace {

const auto& kValve = common::kValveLayout;

// Another program with VALVE.LST open, as an editor keeps it, until it is
// told to close it (after `keepFor`) or killed.
class OtherEditor {
 public:
  explicit OtherEditor(std::chrono::milliseconds keepFor = std::chrono::hours(1)) {
    int ready[2];
    if (pipe(ready) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      plat::RecordFile file;
      file.open("DATA/VALVE.LST", kValve.length);
      char c = 'r';
      (void)!write(ready[1], &c, 1);
      usleep(static_cast<useconds_t>(keepFor.count() * 1000));
      _exit(0);
    }
    close(ready[1]);
    char c;
    (void)!read(ready[0], &c, 1);
    close(ready[0]);
  }
  ~OtherEditor() { kill(); }
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
};

class SortSharing : public SortInstallation {
 protected:
  SortSharing() {
    writeRecords("VALVE.LST", {Valve("F", "v-9"), Valve("T", ""), Valve("F", "A-1")});
    before = ReadFile(data("VALVE.LST"));
    configBefore = ReadFile("MASTER.CFG");
  }
  std::string before, configBefore;
};

TEST_F(SortSharing, RefusesAFileAnotherProgramKeepsOpenAndChangesNothing) {
  OtherEditor editor;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(runSort({"VALVE1"}), 2);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_EQ(ReadFile(data("VALVE.LST")), before);
  EXPECT_EQ(ReadFile("MASTER.CFG"), configBefore);
  EXPECT_FALSE(anyWorkFile());
  EXPECT_FALSE(exists("VALVE.HST"));
}

TEST_F(SortSharing, SortsOnceTheOtherProgramLetsGoWithinTheWait) {
  OtherEditor editor(std::chrono::milliseconds(800));
  EXPECT_EQ(runSort({"VALVE1"}), 0);
  EXPECT_EQ(column("VALVE.LST", kValve, 2), (std::vector<std::string>{"A-1", "v-9"}));
}

TEST_F(SortSharing, AKilledProgramsHoldIsGoneForTheSort) {
  OtherEditor editor;
  editor.kill();
  EXPECT_EQ(runSort({"VALVE1"}), 0);
  EXPECT_EQ(configEntry(23), "2");
}

}  // namespace
}  // namespace sort_test
