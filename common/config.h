// MASTER.CFG: the one configuration file of the suite.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace common {

// Entry numbers of MASTER.CFG.
enum ConfigEntry : int {
  kPlantName = 1,
  kAddress,
  kCity,
  kState,
  kZip,
  kPhone,
  kManager,
  kDirManufact = 8,
  kDirVendor,
  kDirParts,
  kDirEquip,
  kDirTasks,
  kDirOffplan,
  kDirWork,
  kDirValve,
  kCapManufact = 16,
  kCapVendor,
  kCapParts,
  kCapEquip,
  kCapTasks,
  kCapOffplan,
  kCapWork,
  kCapValve,
  kPassword = 24,
  kBackups = 25,
  kColWindowBackground = 26,
  kColHighlight,
  kColEdit,
  kColWarning,
  kColMenuForeground,
  kColMenuBackground,
  kColText,
  kColBackground = 33,
  kUsersLog = 34,
  kSecurity = 35,
  kLastEntry = 36,
};

struct Colours {
  int windowBackground = 1, highlight = 15, edit = 15, warning = 15;
  int menuForeground = 14, menuBackground = 15, text = 14, background = 4;
};

// The main program's attribute set (background x 16 + foreground).
struct Attributes {
  int windowText = 0;     // Window Background x 16 + Text
  int highlight = 0;      // Background x 16 + Highlight
  int edit = 0;           // Background x 16 + Edit
  int warning = 0;        // Window Background x 16 + Warning
  int menuBar = 0;        // Menu Background x 16
  int menuSelection = 0;  // Menu Foreground x 16
  int prompt = 0;         // Background x 16 + Text
};

using ConfigEntries = std::array<std::string, kLastEntry + 1>;  // 1..36; [0] unused

struct MasterConfig {
  ConfigEntries entry{};
  // Each entry as this program last read it from the file or wrote it
  // there: an entry that differs is one this program has changed, the
  // only kind a save writes (other programs of the installation may have
  // changed the rest since).
  ConfigEntries stored{};
  int linesRead = 0;
  Colours colours;
  Attributes attrs;

  std::string& operator[](int n) { return entry.at(n); }
  const std::string& operator[](int n) const { return entry.at(n); }
  // Options are off only when the entry is exactly "N".
  bool usersLog() const { return entry[kUsersLog] != "N"; }
  bool security() const { return entry[kSecurity] != "N"; }
  // Capacity entry (16..23) read as a number (leading-number rule).
  long capacity(int capacityEntry) const;
  // Directory entry (8..15) followed directly by a file name.
  std::string path(int directoryEntry, const std::string& fileName) const {
    return entry[directoryEntry] + fileName;
  }
};

enum class EmptyCapacity { Fifty, Zero };

// Reads "MASTER.CFG" of the current directory exactly as the start-up
// does: lines into entries 1.., colour defaults, colours, attributes, and
// empty capacities as "50" (or left empty for EmptyCapacity::Zero).
// Missing file: run-time error 53; more than 36 lines: error 9; text
// after a Ctrl-Z end mark (entries a rewrite would drop): error 57.
void LoadMasterConfig(MasterConfig& cfg, EmptyCapacity empty = EmptyCapacity::Fifty);
// A capacity entry raised to MASTER.CFG's as it is now when another
// program has raised it past `inUse` since this one read it, so that the
// records its users added past the old capacity are reached too; never
// lowered.  True when raised.
bool CatchUpCapacityEntry(MasterConfig& cfg, int entry, long inUse);
// The writers save the entries this program has changed (those that
// differ from `stored`) as one update among several programs: under the
// file's lock it is read afresh, those entries replaced and the file
// rewritten atomically; the other entries stay as the file has them.  A
// missing file is written from `cfg` whole.  Another program's update is
// waited for a few seconds, then run-time error 70.
// The main program's writer: entries 1 to 35, 35 lines.
void SaveMasterConfig(MasterConfig& cfg);
// The other programs' writer: entries 1 to 36, 36 lines.
void WriteMasterConfigAll(MasterConfig& cfg);
// The general form: `change` gets the entries as the file holds them now
// (all of `cfg` when it is missing) and changes them; the file is then
// written with `lineCount` lines.  `cfg.stored` is not touched.
void UpdateMasterConfig(const MasterConfig& cfg, int lineCount,
                        const std::function<void(ConfigEntries& onDisk)>& change);
// Takes the eight colour numbers from the entries (leading-number rule,
// the default only for an empty entry).
void ColoursFromEntries(MasterConfig& cfg);
// Recomputes the attribute set from the colour numbers.
void ApplyColours(MasterConfig& cfg);

// The unscheduled-task program's attribute set: the main program's and
// three of its own.
struct TaskAttributes : Attributes {
  int text = 0;             // same as value
  int windowHighlight = 0;  // Window Background x 16 + Highlight
  int value = 0;            // Window Background x 16 + Menu Background
};
TaskAttributes ComputeTaskAttributes(const Colours& c);

// The valve program's attributes: window text, highlight, edit and prompt
// (warning as in the main program's set).
struct ValveAttributes {
  int windowText = 0;  // Window Background x 16 + Text
  int highlight = 0;   // Background x 16 + Highlight
  int edit = 0;        // Background x 16 + Edit
  int warning = 0;     // Window Background x 16 + Warning
  int prompt = 0;      // Background x 16 + Text
};
ValveAttributes ComputeValveAttributes(const Colours& c);

}  // namespace common
