// The notices a posting shows on the screen of the task program.
#include "common/posting.h"
#include "platform/keys.h"
#include "platform/speaker.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace common {

namespace {

constexpr int kMessageFrame = 78;  // yellow on red
constexpr int kMessageText = 79;   // bright white on red

void Tones(int times, double ticks) {
  for (int i = 0; i < times; ++i) {
    plat::speaker().tone(500, ticks);
    plat::speaker().tone(1000, ticks);
  }
}

}  // namespace

void ScreenPostingNotices::reorder(int partLine) {
  ui::PrintAt("** REORDER **", partLine + 12, 54, warningAttr_);
  Tones(2, 1);
}

void ScreenPostingNotices::maintenanceDue(const std::string& equipmentNumber) {
  plat::ScreenImage saved;
  ui::SaveScreen(saved);
  ui::DrawWindow(20, 21, 3, 40, kMessageFrame, 2, 2, "", 3);
  ui::PrintAt("PM Tasks For --> " + equipmentNumber + " Required", 21, 24, kMessageText);
  Tones(3, 5);
  ui::WaitKey();
  ui::RestoreScreen(saved);
}

}  // namespace common
