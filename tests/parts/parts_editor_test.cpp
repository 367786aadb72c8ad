// The parts form: start-up and exit lines, paging over free records, the
// edits with their rules, the save question, add, copy and delete.
#include <gtest/gtest.h>

#include "tests/parts/parts_fixture.h"

namespace parts_test {
namespace {

TEST_F(PartsScenario, StartsOnTheFirstLivePartAndLogsShellAndExit) {
  Install();
  WriteParts({FreePart(), Part("B-2", "BEARING"), Part("S-3")});
  Then([this] {
    EXPECT_TRUE(console.contains("Parts Inventory"));
    EXPECT_EQ(Shown(kNumber), "B-2");
    EXPECT_EQ(Shown(kDescription), "BEARING");
  });
  Key(kEsc);
  EXPECT_EQ(Run(), 0);
  const auto log = UserLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].rfind("  SHELL to Parts Inventory At ", 0), 0u);
  EXPECT_EQ(log[1].rfind("  EXIT From Parts Inventory At ", 0), 0u);
}

}  // namespace
}  // namespace parts_test
