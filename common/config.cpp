// Reading and writing MASTER.CFG and deriving the screen attributes from
// its colour entries.
#include "common/config.h"

#include <algorithm>
#include <vector>

#include "common/numbers.h"
#include "platform/errors.h"
#include "platform/textfile.h"

namespace common {

namespace {

constexpr const char* kConfigFile = "MASTER.CFG";
constexpr int kMainProgramLines = 35;

struct ColourEntry {
  int entry;
  int defaultColour;
  int Colours::*role;
};

// The order in which the defaults are applied: Background first, then
// Window Background to Text.
constexpr ColourEntry kColourEntries[] = {
    {kColBackground, 4, &Colours::background},
    {kColWindowBackground, 1, &Colours::windowBackground},
    {kColHighlight, 15, &Colours::highlight},
    {kColEdit, 15, &Colours::edit},
    {kColWarning, 15, &Colours::warning},
    {kColMenuForeground, 14, &Colours::menuForeground},
    {kColMenuBackground, 15, &Colours::menuBackground},
    {kColText, 14, &Colours::text},
};

int Attr(int background, int foreground) {
  return background * 16 + foreground;
}

Attributes AttributesFrom(const Colours& c) {
  Attributes a;
  a.windowText = Attr(c.windowBackground, c.text);
  a.highlight = Attr(c.background, c.highlight);
  a.edit = Attr(c.background, c.edit);
  a.warning = Attr(c.windowBackground, c.warning);
  a.menuBar = Attr(c.menuBackground, 0);
  a.menuSelection = Attr(c.menuForeground, 0);
  a.prompt = Attr(c.background, c.text);
  return a;
}

void CheckNotDamaged(const plat::TextContent& text) {
  // The entries after an end mark would be read as empty and lost at the
  // next rewrite: the file is damaged, not short.
  if (text.textPastEndMark)
    throw plat::RuntimeError(plat::kDeviceIOError, "MASTER.CFG holds text past its end mark");
}

// Lines 1.. into entries 1..; a 37th line has no entry to go into.
int EntriesFromLines(const std::vector<std::string>& lines, ConfigEntries& entries) {
  entries = {};
  int n = 0;
  for (const std::string& line : lines) {
    if (n == kLastEntry)
      throw plat::RuntimeError(plat::kSubscriptOutOfRange, "MASTER.CFG has more than 36 lines");
    entries[++n] = line;
  }
  return n;
}

void SaveChangedEntries(MasterConfig& cfg, int lineCount) {
  UpdateMasterConfig(cfg, lineCount, [&cfg](ConfigEntries& onDisk) {
    for (int e = 1; e <= kLastEntry; ++e)
      if (cfg.entry[e] != cfg.stored[e]) onDisk[e] = cfg.entry[e];
  });
  cfg.stored = cfg.entry;
}

}  // namespace

// A damaged entry such as "99999999999999999999" is held far enough below
// the largest number that the record after the capacity can still be
// counted.
long MasterConfig::capacity(int capacityEntry) const {
  constexpr long kLargestCapacity = 2147483647;
  return std::min(RoundHalfEven(LeadingNumber(entry.at(capacityEntry))), kLargestCapacity);
}

void LoadMasterConfig(MasterConfig& cfg, EmptyCapacity empty) {
  const plat::TextContent text = plat::ReadTextContent(kConfigFile);
  CheckNotDamaged(text);
  cfg.linesRead = EntriesFromLines(text.lines, cfg.entry);
  cfg.stored = cfg.entry;
  ColoursFromEntries(cfg);
  ApplyColours(cfg);
  if (empty == EmptyCapacity::Fifty) {
    for (int e = kCapManufact; e <= kCapValve; ++e)
      if (cfg.entry[e].empty()) cfg.entry[e] = "50";
  }
}

void UpdateMasterConfig(const MasterConfig& cfg, int lineCount,
                        const std::function<void(ConfigEntries& onDisk)>& change) {
  plat::UpdateTextFile(kConfigFile, [&](const plat::TextContent& text) {
    ConfigEntries entries = cfg.entry;
    if (!text.missing) {
      CheckNotDamaged(text);
      EntriesFromLines(text.lines, entries);
    }
    change(entries);
    return std::vector<std::string>(entries.begin() + 1, entries.begin() + 1 + lineCount);
  });
}

void SaveMasterConfig(MasterConfig& cfg) {
  SaveChangedEntries(cfg, kMainProgramLines);
}

void WriteMasterConfigAll(MasterConfig& cfg) {
  SaveChangedEntries(cfg, kLastEntry);
}

void ColoursFromEntries(MasterConfig& cfg) {
  for (const ColourEntry& c : kColourEntries) {
    const std::string& text = cfg.entry[c.entry];
    cfg.colours.*c.role = text.empty() ? c.defaultColour : IntegerOf(text);
  }
}

void ApplyColours(MasterConfig& cfg) {
  cfg.attrs = AttributesFrom(cfg.colours);
}

TaskAttributes ComputeTaskAttributes(const Colours& c) {
  TaskAttributes a;
  static_cast<Attributes&>(a) = AttributesFrom(c);
  a.windowHighlight = Attr(c.windowBackground, c.highlight);
  a.value = Attr(c.windowBackground, c.menuBackground);
  a.text = a.value;
  return a;
}

ValveAttributes ComputeValveAttributes(const Colours& c) {
  const Attributes m = AttributesFrom(c);
  ValveAttributes a;
  a.windowText = m.windowText;
  a.highlight = m.highlight;
  a.edit = m.edit;
  a.warning = m.warning;
  a.prompt = m.prompt;
  return a;
}

bool CatchUpCapacityEntry(MasterConfig& cfg, int entry, long inUse) {
  MasterConfig fresh;
  LoadMasterConfig(fresh);
  // Only a change another program made since this one read the entry.
  if (fresh[entry] == cfg.stored[entry] || fresh.capacity(entry) <= inUse) return false;
  cfg[entry] = fresh[entry];
  cfg.stored[entry] = fresh[entry];
  return true;
}

}  // namespace common
