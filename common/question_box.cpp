// The one-line question box shared by the record editors.
#include "common/question_box.h"

#include "ui/screen.h"
#include "ui/window.h"

namespace common {

namespace {
constexpr int kBoxAttr = 78;       // yellow on red
constexpr int kQuestionAttr = 79;  // bright white on red
}  // namespace

plat::KeyString AskQuestion(const std::string& question, plat::ScreenImage& image) {
  ui::SaveScreen(image);
  ui::DrawWindow(20, 21, 3, 40, kBoxAttr, 2, 2, "", 3);
  ui::PrintAt(question, 21, 23, kQuestionAttr);
  const plat::KeyString key = ui::WaitKey();
  ui::RestoreScreen(image);
  return key;
}

}  // namespace common
