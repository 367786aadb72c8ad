// The key line and the key wait shared by the setup screens.
#include <string>

#include "common/screens.h"
#include "main/setup.h"
#include "ui/screen.h"

namespace rux {

namespace {

struct KeyName {
  const char* text;
  int col;
};
constexpr KeyName kKeyNames[] = {{"#", 15}, {"S", 40}, {"ESC", 64}};

}  // namespace

void DrawSetupKeyLine(int row) {
  ui::PrintAt("Enter [ ] Number To Change.....[ ] To Save Changes.....[   ] To Quit", row, 8,
              kSetupFrameAttr);
  for (const KeyName& k : kKeyNames) ui::PrintAt(k.text, row, k.col, kSetupKeyAttr);
}

std::string WaitSetupKey(const common::MasterConfig& cfg) {
  return common::WaitKeyWithClock(kSetupClockRow, kSetupClockCol, cfg.attrs.windowText);
}

}  // namespace rux
