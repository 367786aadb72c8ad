// The data paths and record capacities screen: where each database file
// lives and how many records it holds.  A raised capacity grows the files
// at once with free records.  Data files are never moved when a directory
// changes: only the entry changes, so no file can be lost on the way.
#include <algorithm>
#include <string>

#include "common/config.h"
#include "common/layouts.h"
#include "common/numbers.h"
#include "common/record_lock.h"
#include "common/screens.h"
#include "common/session.h"
#include "main/rux.h"
#include "main/setup.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/updatelock.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace rux {

namespace {

constexpr int kItemCount = 8;
constexpr int kWorkOrderItem = 7;
constexpr int kFirstItemRow = 10;
constexpr int kLabelCol = 7;
constexpr int kDirectoryCol = 28;
constexpr int kDirectoryWidth = 29;
constexpr int kCapacityCol = 58;
constexpr int kCapacityWidth = 5;
constexpr int kTotalCol = 66;
constexpr long kHighestCapacity = 50;
constexpr int kEditUpperCase = 2;
constexpr int kEditDigits = 3;
constexpr const char* kDefaultDirectory = "C:\\INVENTOR\\";

struct ItemFile {
  const char* name;
  const common::Layout* layout;
};

struct PathItem {
  const char* label;
  ItemFile files[2];  // the first one's record length gives the total
};

// Item n uses directory entry n + 7 and capacity entry n + 15.
const PathItem kItems[kItemCount] = {
    {"[ ] Manufacturer.. :", {{"MANUFACT.LST", &common::kCompanyLayout}, {}}},
    {"[ ] Vendor Listing :", {{"VENDOR.LST", &common::kCompanyLayout}, {}}},
    {"[ ] Parts Inventory:", {{"PARTS.LST", &common::kPartLayout}, {}}},
    {"[ ] Equipment Data :", {{"EQUIP.LST", &common::kEquipmentLayout}, {}}},
    {"[ ] Maint Tasks... :",
     {{"TASKS.LST", &common::kScheduledTaskLayout}, {"TASKS.VLV", &common::kScheduledTaskLayout}}},
    {"[ ] Unscheduled M. :",
     {{"OFFPLAN.LST", &common::kUnscheduledTaskLayout},
      {"OFFPLAN.VLV", &common::kUnscheduledTaskLayout}}},
    {"[ ] Work Orders... :", {{}, {}}},  // no file of its own, no total
    {"[ ] Valve Data.....:", {{"VALVE.LST", &common::kValveLayout}, {}}},
};

int DirectoryEntry(int item) {
  return item + 7;
}
int CapacityEntry(int item) {
  return item + 15;
}
int ItemRow(int item) {
  return kFirstItemRow + item - 1;
}

struct PathScreen {
  RuxState& s;
  int selected = 1;
  bool changed = false;
};

std::string PadRight(const std::string& text, size_t width) {
  return text.size() < width ? text + std::string(width - text.size(), ' ') : text;
}

void DrawItem(const common::MasterConfig& cfg, int item) {
  const PathItem& it = kItems[item - 1];
  const int row = ItemRow(item);
  const int attr = cfg.attrs.windowText;
  ui::PrintAt(it.label, row, kLabelCol, kSetupFrameAttr);
  ui::PrintAt(std::to_string(item), row, kLabelCol + 1, kSetupKeyAttr);
  ui::PrintAt(cfg[DirectoryEntry(item)], row, kDirectoryCol, attr);
  // The record editors write a raised capacity with a leading blank
  // (" 51"); it is shown, and edited, in line with the others.
  ui::PrintAt(common::Trim(cfg[CapacityEntry(item)]), row, kCapacityCol, attr);
  if (const common::Layout* layout = it.files[0].layout) {
    const long total = cfg.capacity(CapacityEntry(item)) * layout->length;
    ui::PrintAt(common::SignedText(total), row, kTotalCol, attr);
  }
}

void DrawPathScreen(const common::MasterConfig& cfg) {
  common::ScreenHeader("Program Path/Record Length Setup Menu", cfg);
  ui::DrawWindow(7, 5, 14, 70, kSetupFrameAttr, 2, 4, "File Locations", 2);
  ui::PrintAt("Directory", 9, 28, kSetupFrameAttr);
  ui::PrintAt("Record   Total", 8, 58, kSetupFrameAttr);
  ui::PrintAt("Length   Bytes", 9, 58, kSetupFrameAttr);
  for (int item = 1; item <= kItemCount; ++item) DrawItem(cfg, item);
  DrawSetupKeyLine(23);
}

void ShowDirectory(const common::MasterConfig& cfg, int item, int attr) {
  ui::PrintAt(cfg[DirectoryEntry(item)], ItemRow(item), kDirectoryCol, attr);
}

// Shown for any run-time error of this screen, over the screen as it was.
void ShowErrorWindow() {
  plat::ScreenImage saved;
  ui::SaveScreen(saved);
  ui::DrawWindow(15, 20, 5, 40, kSetupFrameAttr, 2, 0, "Error Window", 2);
  ui::PrintAt("File Not Found, File Not Copied!!!", 17, 23, kSetupKeyAttr);
  ui::WaitKey();
  ui::RestoreScreen(saved);
}

// Edits a field in place and shows the result in the window colour.
std::string EditInPlace(const common::MasterConfig& cfg, std::string text, int row, int col,
                        int mode) {
  int exitKey = 0;
  ui::EditField(text, row, col, cfg.attrs.edit, mode, exitKey);
  common::KeyClick();
  ui::PrintAt(text, row, col, cfg.attrs.windowText);
  return text;
}

// File names are put straight after the directory, so a directory typed
// without its final backslash ("DATA") would name files beside it
// ("DATAVENDOR.LST"); the backslash is added.  A bare drive ("C:") stays.
std::string WithFinalBackslash(const std::string& dir) {
  if (dir.empty()) return dir;
  char last = dir.back();
  if (last == '\\' || last == '/' || last == ':') return dir;
  return dir + '\\';
}

// One pass of the directory prompt.  Returns false when the typed
// directory is missing and the user would not have it created.
bool EditDirectoryOnce(PathScreen& p, int item) {
  common::MasterConfig& cfg = p.s.cfg;
  ui::PrintAt(" ENTER IN DRIVE AND DIRECTORY [            ]", 19, 17, 78);
  ui::PrintAt(kDefaultDirectory, 19, 48, 79);
  std::string& entry = cfg[DirectoryEntry(item)];
  // The offered default is as wide as any directory entry, so a longer
  // directory can still be typed over it.
  const std::string start = common::Trim(entry).empty() ? kDefaultDirectory : entry;
  const std::string typed = WithFinalBackslash(common::Trim(EditInPlace(
      cfg, PadRight(start, kDirectoryWidth), ItemRow(item), kDirectoryCol, kEditUpperCase)));
  if (typed == entry) return true;
  entry = typed;
  p.changed = true;
  return CheckDirectory(typed);
}

// The entry keeps what was typed even when the directory was not
// created, so typing the same text again is accepted without asking.
void EditDirectory(PathScreen& p, int item) {
  while (!EditDirectoryOnce(p, item)) {
  }
}

// Both files of an item grow in one update, or neither when another
// program's update keeps the lock.
bool ExtendItemFiles(const common::MasterConfig& cfg, int item, long oldCapacity,
                     long newCapacity) {
  const plat::UpdateLock update;
  if (!update.held()) return false;
  for (const ItemFile& f : kItems[item - 1].files)
    if (f.name && !ExtendRecordFile(cfg.path(DirectoryEntry(item), f.name), *f.layout, oldCapacity,
                                    newCapacity))
      return false;
  return true;
}

bool AboveTheCap(const std::string& typed) {
  return common::LeadingNumber(typed) > kHighestCapacity;
}

// Said over the directory prompt until a key is pressed, so a typed
// capacity is never cut back unseen.
void TellCapacityCapped() {
  ui::PrintAt(" CAPACITY ABOVE 50 IS STORED AS 50 - HIT KEY", 19, 17, 78);
  ui::WaitKey();
  common::KeyClick();
}

// Another program's update held the files for the whole wait: the
// capacity stays as it was and may be typed again.
void TellFilesBusy() {
  ui::PrintAt(" " + std::string(common::kUpdateBusyText) + " - HIT KEY ", 19, 17, 78);
  ui::WaitKey();
  common::KeyClick();
}

void EditCapacity(PathScreen& p, int item) {
  common::MasterConfig& cfg = p.s.cfg;
  std::string& entry = cfg[CapacityEntry(item)];
  const std::string oldEntry = entry;
  const long oldCapacity = std::max(1L, cfg.capacity(CapacityEntry(item)));
  const std::string start = common::Trim(entry).empty() ? "50" : common::Trim(entry);
  const std::string edited = common::Trim(
      EditInPlace(cfg, PadRight(start, kCapacityWidth), ItemRow(item), kCapacityCol, kEditDigits));
  // A capacity passed through unchanged is kept, also above the cap: the
  // record editors raise it past 50 when they append, and cutting it back
  // would hide their last records and let the next append overwrite them.
  if (edited == common::Trim(entry)) return;
  const bool capped = AboveTheCap(edited);
  const std::string typed = capped ? std::to_string(kHighestCapacity) : edited;
  ui::PrintAt(PadRight(typed, kCapacityWidth), ItemRow(item), kCapacityCol, cfg.attrs.windowText);
  if (capped) TellCapacityCapped();
  // A cleared field keeps the capacity: an empty entry would read as no
  // records at all in the task program.
  if (typed.empty() || typed == entry) return;
  // Lowering is a change too, so leaving with ESC saves it.
  entry = typed;
  p.changed = true;
  const long newCapacity = cfg.capacity(CapacityEntry(item));
  if (newCapacity <= oldCapacity) return;
  bool grown = false;
  try {
    grown = ExtendItemFiles(cfg, item, oldCapacity, newCapacity);
  } catch (const plat::RuntimeError&) {
    // The files did not all grow: the capacity must not claim they did.
    entry = oldEntry;
    throw;
  }
  if (grown) return;
  entry = oldEntry;
  TellFilesBusy();
}

void EditItem(PathScreen& p, int item) {
  EditDirectory(p, item);
  if (item == kWorkOrderItem) return;
  EditCapacity(p, item);
}

// A configuration that could not be written stays changed, so the next
// save tries again.
void SaveOrReport(PathScreen& p) {
  try {
    common::SaveMasterConfig(p.s.cfg);
  } catch (const plat::RuntimeError&) {
    p.changed = true;
    ShowErrorWindow();
    return;
  }
  RereadConfig(p.s.cfg);
}

enum class Next { Stay, Redraw, Leave };

Next SelectPrevious(PathScreen& p) {
  common::KeyClick();
  ShowDirectory(p.s.cfg, p.selected, p.s.cfg.attrs.windowText);
  p.selected = p.selected == 1 ? kItemCount : p.selected - 1;
  return Next::Stay;
}

Next SelectNext(PathScreen& p) {
  common::KeyClick();
  ShowDirectory(p.s.cfg, p.selected, p.s.cfg.attrs.windowText);
  p.selected = p.selected == kItemCount ? 1 : p.selected + 1;
  return Next::Stay;
}

Next EditSelected(PathScreen& p) {
  common::KeyClick();
  try {
    EditItem(p, p.selected);
  } catch (const plat::RuntimeError&) {
    ShowErrorWindow();
  }
  return Next::Redraw;
}

Next Save(PathScreen& p) {
  p.changed = false;
  common::KeyClick();
  SaveOrReport(p);
  return Next::Stay;
}

// Leaves even when the save failed: the changes stay in the program's
// configuration and go out with the next save.
Next Leave(PathScreen& p) {
  common::KeyClick();
  if (p.changed) {
    p.changed = false;
    SaveOrReport(p);
  }
  return Next::Leave;
}

struct KeyAction {
  plat::KeyString key;
  Next (*action)(PathScreen&);
};

const KeyAction kKeyActions[] = {
    {plat::Extended(plat::kUp), SelectPrevious},
    {plat::Extended(plat::kDown), SelectNext},
    {"\r", EditSelected},
    {"S", Save},
    {"s", Save},
    {"\x1B", Leave},
};

// Runs keys until one needs a redraw (Redraw) or ends the screen (Leave).
Next RunKeys(PathScreen& p) {
  for (;;) {
    ShowDirectory(p.s.cfg, p.selected, p.s.cfg.attrs.highlight);
    const plat::KeyString key = WaitSetupKey(p.s.cfg);
    for (const KeyAction& k : kKeyActions) {
      if (k.key != key) continue;
      if (const Next next = k.action(p); next != Next::Stay) return next;
      break;
    }
  }
}

}  // namespace

void PathSetup(RuxState& s) {
  common::AppendUserLog(s.cfg, common::TimedLine("  Jump To Path Setup Menu at "));
  RereadConfig(s.cfg);
  PathScreen p{s};
  do {
    DrawPathScreen(s.cfg);
  } while (RunKeys(p) == Next::Redraw);
}

}  // namespace rux
