// The key line and the key wait shared by the setup screens.
#include <string>

#include "common/config.h"
#include "common/screens.h"
#include "main/setup.h"
#include "platform/errors.h"
#include "ui/screen.h"

namespace rux {

namespace {

// A capacity the reader set to "50" for an empty line is not a change of
// this program's: the file's own entry, whatever it is now, is taken.
bool ChangedHere(const common::MasterConfig& cfg, int e) {
  if (cfg.entry[e] == cfg.stored[e]) return false;
  const bool capacity = e >= common::kCapManufact && e <= common::kCapValve;
  return !(capacity && cfg.stored[e].empty() && cfg.entry[e] == "50");
}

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

void RereadConfig(common::MasterConfig& cfg) {
  common::MasterConfig now;
  try {
    common::LoadMasterConfig(now);
  } catch (const plat::RuntimeError&) {
    return;
  }
  for (int e = 1; e <= common::kLastEntry; ++e)
    if (ChangedHere(cfg, e)) now.entry[e] = cfg.entry[e];
  common::ColoursFromEntries(now);
  common::ApplyColours(now);
  cfg = now;
}

}  // namespace rux
