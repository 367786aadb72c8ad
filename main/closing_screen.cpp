// The last screen of a session; it stays in the terminal after the end.
#include <string>

#include "common/screens.h"
#include "main/rux.h"
#include "platform/clock.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace rux {

namespace {
constexpr char kHorizontal = '\xC4';
}

void ClosingScreen(RuxState& s) {
  const common::Attributes& a = s.cfg.attrs;
  ui::SetColours(7, 0);
  ui::ClearScreen();
  ui::DrawWindow(7, 15, 10, 51, a.windowText, 2, 4, common::kCompanyName, 2);
  ui::PrintAt(common::kProductTitle, 9, 19, a.highlight);
  ui::PrintAt(std::string("Version : ") + common::kVersion, 10, 22, a.highlight);
  ui::PrintAt(std::string(45, kHorizontal), 11, 18, a.windowText);
  ui::PrintAt("Plant Maintenance Management", 12, 19, a.windowText);
  ui::PrintAt("Session closed at " + plat::TimeText().substr(0, 5) + " on " + plat::DateText(), 14,
              19, a.windowText);
}

}  // namespace rux
