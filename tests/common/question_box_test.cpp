// The question box: drawn over the screen, answered by one key, the
// screen given back.
#include "common/question_box.h"

#include <gtest/gtest.h>

#include "tests/support/harness.h"
#include "ui/screen.h"

namespace {

class QuestionBox : public testing_support::ScenarioTest {};

TEST_F(QuestionBox, ShowsTheQuestionInTheRedBoxAndGivesTheScreenBack) {
  ui::PrintAt("underneath", 21, 25, 7);
  plat::ScreenImage before{};
  ui::SaveScreen(before);
  // The action is queued ahead of the key, so it runs while AskQuestion waits and the box is still
  // up; once the call returns, the screen has already been restored.
  console.pushAction([this] {
    EXPECT_EQ(console.text(21, 23, 36), "Should Record Be Saved.   [YES / No]");
    // 79 is 4 * 16 + 15, bright white on red; the frame's 78 is yellow on the same red.
    EXPECT_EQ(console.attr(21, 23), 79);
    EXPECT_EQ(console.attr(20, 21), 78) << "the window's corner";
  });
  console.pushKey("n");
  plat::ScreenImage image{};
  EXPECT_EQ(common::AskQuestion("Should Record Be Saved.   [YES / No]", image), "n");
  EXPECT_EQ(console.cells, before);
  EXPECT_EQ(image, before) << "the screen under the box is in the image";
}

}  // namespace
