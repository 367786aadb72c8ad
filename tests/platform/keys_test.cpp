// Key reads: the Insert toggle flipped by whoever reads the key, shared
// with child programs, and the F10 trap.
#include "platform/keys.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "tests/support/harness.h"

namespace {

using testing_support::ScenarioTest;

class KeysTest : public ScenarioTest {
 protected:
  KeysTest() { plat::SetInsert(false); }
  ~KeysTest() override { plat::SetInsert(false); }
};

TEST_F(KeysTest, InsertKeyFlipsTheToggleForEveryReader) {
  const struct {
    const char* reader;
    std::function<plat::KeyString()> read;
  } readers[] = {
      {"InKey", [] { return plat::InKey(); }},
      {"WaitKey", [] { return plat::WaitKey(); }},
  };
  for (const auto& r : readers) {
    SCOPED_TRACE(r.reader);
    console.pushKey(plat::Extended(plat::kInsert));
    EXPECT_EQ(r.read(), plat::Extended(plat::kInsert));  // still handed on
    EXPECT_TRUE(plat::InsertOn());
    console.pushKey(plat::Extended(plat::kInsert));
    r.read();
    EXPECT_FALSE(plat::InsertOn());
    console.pushKey(plat::Extended(plat::kDel));  // other keys leave it alone
    console.pushKey("R");
    r.read();
    r.read();
    EXPECT_FALSE(plat::InsertOn());
  }
}

// A child program that flips the toggle, run after the parent has read
// keys but never touched Insert itself: the parent sees the change.
TEST_F(KeysTest, ChildsChangeIsSeenByAParentThatNeverToggled) {
  unsetenv("RUX_INSERT_STATE");  // a fresh session
  console.pushKey("1");
  plat::WaitKey();
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    plat::SetInsert(true);
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  plat::ReloadInsertState();  // as the command interpreter does after a child
  EXPECT_TRUE(plat::InsertOn());
}

// Until someone flips the toggle there is only a name to hand down: a
// session killed before that leaves no file behind.
TEST_F(KeysTest, StateFileAppearsOnlyWhenTheToggleIsFlipped) {
  unsetenv("RUX_INSERT_STATE");
  console.pushKey("1");
  plat::WaitKey();
  const char* name = std::getenv("RUX_INSERT_STATE");
  ASSERT_NE(name, nullptr);
  const std::string file = name;
  EXPECT_FALSE(testing_support::fs::exists(file));
  EXPECT_FALSE(plat::InsertOn());
  console.pushKey(plat::Extended(plat::kInsert));
  plat::WaitKey();
  EXPECT_EQ(testing_support::ReadFile(file), "1");
}

TEST_F(KeysTest, F10EndsAReadOnlyWhileTheTrapIsOn) {
  console.pushKey(plat::Extended(plat::kF10));
  EXPECT_EQ(plat::WaitKey(), plat::Extended(plat::kF10));
  plat::EnableF10Trap(true);
  console.pushKey(plat::Extended(plat::kF10));
  EXPECT_THROW(plat::InKey(), plat::F10Pressed);
  console.pushKey(plat::Extended(plat::kF9));
  EXPECT_EQ(plat::WaitKey(), plat::Extended(plat::kF9));
}

}  // namespace
