// RESTORE / List Archives and Restore Archive: the archives of the backup
// directory, newest first; in the restore list Enter restores the one
// under the bar.
#include <algorithm>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "common/screens.h"
#include "companions/back/back.h"
#include "platform/clock.h"
#include "platform/dosname.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace back {

namespace {

// Shows the archives in a 13-row window and acts on keys. ArchiveListScreen reads the directory
// once, then draws and waits for a key in a loop until ESC, or until Enter starts a restore. Keys
// move `selected` in the shared ListView, and Draw lets `first` follow it; archives made meanwhile
// do not appear.
constexpr int kTop = 7, kRows = 13, kCol = 12, kWidth = 56;
const plat::KeyString kEsc = "\x1B";
const plat::KeyString kEnter = "\r";

// yyyymmdd-hhmmss of the name, as mm-dd-yyyy hh:mm:ss.
std::string MadeAt(const std::string& name) {
  // "RUX-20240309-140507.TGZ" becomes "03-09-2024 14:05:07". The fixed positions rely on
  // ListArchives letting only names of that shape through.
  return name.substr(8, 2) + "-" + name.substr(10, 2) + "-" + name.substr(4, 4) + " " +
         name.substr(13, 2) + ":" + name.substr(15, 2) + ":" + name.substr(17, 2);
}

// How far a key moves the bar (0: not a moving key).
int StepOf(int scan, int last) {
  // Home and End overshoot on purpose and the caller clamps. With last = 4, Home steps -5, which
  // reaches the top from any row; with last = 0 the step is still not 0, so the key counts as a
  // moving key.
  const struct {
    int scan, step;
  } steps[] = {{plat::kUp, -1},      {plat::kDown, 1},         {plat::kPgUp, -kRows},
               {plat::kPgDn, kRows}, {plat::kHome, -last - 1}, {plat::kEnd, last + 1}};
  for (const auto& s : steps)
    if (s.scan == scan) return s.step;
  return 0;
}

struct ListView {
  std::vector<ArchiveInfo> archives;
  int selected = 0;
  int first = 0;
};

void Draw(const BackState& s, ListView& v, bool restore) {
  const common::MasterConfig& cfg = s.session.cfg;
  common::ScreenHeader(restore ? "Restore An Archive" : "Archives", cfg);
  ui::DrawWindow(kTop - 1, kCol - 2, kRows + 2, kWidth + 4, cfg.attrs.windowText, 2, 4,
                 s.settings.directory, 2);
  if (v.archives.empty())
    ui::PrintAt("No archives in this directory yet.", kTop, kCol, cfg.attrs.windowText);
  // Keeps the bar in the window: with selected = 20, `first` must lie from 8 to 20, so 0 becomes
  // 8.
  v.first = std::clamp(v.first, std::max(0, v.selected - kRows + 1), v.selected);
  for (int row = 0; row < kRows && v.first + row < static_cast<int>(v.archives.size()); ++row) {
    const int n = v.first + row;
    const ArchiveInfo& a = v.archives[n];
    // Sizes round up, so 1 byte shows as 1 KB and 1025 bytes as 2 KB.
    const std::string line = " " + common::Fit(a.name, 26) + common::Fit(MadeAt(a.name), 21) +
                             std::to_string((a.bytes + 1023) / 1024) + " KB";
    ui::PrintAt(common::Fit(line, kWidth), kTop + row, kCol,
                n == v.selected && restore ? cfg.attrs.highlight : cfg.attrs.windowText);
  }
  ui::PrintAt(restore ? "Up/Down Choose   Enter Restore   ESC Back" : "Up/Down Scroll   ESC Back",
              22, 20, cfg.attrs.prompt);
}

}  // namespace

void ArchiveListScreen(BackState& s, bool restore) {
  ListView v;
  try {
    // A directory that cannot be opened raises no error in ListArchives; it shows as an empty
    // list.
    v.archives = ListArchives(plat::HostPath(s.settings.directory));
  } catch (const plat::RuntimeError& e) {
    ReportFailure(s, "Bad backup directory name", e);
    return;
  }
  // An empty list gives 0 to keep the clamp range valid, which is why Enter tests for emptiness
  // itself.
  const int last = std::max(0, static_cast<int>(v.archives.size()) - 1);
  for (;;) {
    Draw(s, v, restore);
    const double idleStart = plat::clock().seconds();
    const plat::KeyString key = common::CompanionKey(s.session, idleStart);
    if (key.empty()) continue;
    const int scan = plat::ScanOf(key);
    if (key == kEsc) {
      common::KeyClick();
      return;
    }
    if (const int step = StepOf(scan, last); step != 0) {
      common::KeyClick();
      v.selected = std::clamp(v.selected + step, 0, last);
    } else if (key == kEnter && restore && !v.archives.empty()) {
      common::KeyClick();
      RestoreArchive(s, v.archives[v.selected].name);
      return;
    }
  }
}

}  // namespace back
