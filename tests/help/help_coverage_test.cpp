// The help index covers the programs of the suite: every item of every
// menu bar, the work-order screen's command line, and every key of the
// forms' key tables with the level it asks for.  The tables come from the
// programs themselves, so a new item or key without help fails here.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "common/record_form.h"
#include "companions/equip/equip.h"
#include "companions/help/help.h"
#include "companions/parts/parts.h"
#include "companions/reports/reports.h"
#include "companions/tasks/tasks.h"
#include "companions/trans/trans.h"
#include "companions/work/work.h"
#include "gtest/gtest.h"
#include "offplan/offplan.h"
#include "offplan/work_orders.h"
#include "valve/valve.h"

namespace {

using help::HelpTopic;

// Loaded once and kept for the whole run, so the pointers that FindTopic returns stay valid.
const std::vector<HelpTopic>& Topics() {
  static const std::vector<HelpTopic> topics =
      help::LoadHelpFile(std::string(RUX_SOURCE_DIR) + "/companions/help/RUXHELP.TXT");
  return topics;
}

// The title must match exactly, including case. The result is null when no topic has it, so
// callers assert before using it.
const HelpTopic* FindTopic(const std::string& title) {
  for (const HelpTopic& t : Topics())
    if (t.title == title) return &t;
  return nullptr;
}

// The topic's text as one line, runs of blanks as one, so an item may
// wrap at the end of a line.
std::string Flowing(const HelpTopic& t) {
  std::string all;
  for (const std::string& line : t.lines) all += " " + line;
  std::string out;
  for (char c : all)
    if (c != ' ' || out.empty() || out.back() != ' ') out += c;
  // The closing blank, with the blank put before each line, lets a search for " word " also match
  // at either end of the text. The lines "a  b" and "c" become " a b c ".
  return out + " ";
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// ---------------------------------------------------------------------
// Menu bars: each title and item is named in the program's menu topic.

struct MenuCase {
  const char* name;
  const char* topic;
  // A plain function pointer: the lambdas in the case list capture nothing and convert to it, and
  // the menu is built when the test runs, not when the cases are listed.
  ui::MenuTable (*menu)();
};
void PrintTo(const MenuCase& c, std::ostream* os) {
  *os << c.name;
}

ui::MenuTable OffplanMenu(const char* hardCopy) {
  offplan::OffplanState s;
  s.workCounter[4] = hardCopy;
  return offplan::TaskMenuTable(s);
}

ui::MenuTable WorkMenu(const char* hardCopy) {
  common::WorkCounterLines counter{};
  counter[4] = hardCopy;
  return work::WorkMenuTable(counter);
}

ui::MenuTable TransMenu(trans::Mode mode) {
  common::CompanionSession c("TRANS", "Inventory Transactions");
  trans::TransState s(c);
  // The mode has to be set before TransScreen is built, since the menu is taken from the screen
  // made out of this state.
  s.mode = mode;
  return common::CompanionMenuTable(trans::TransScreen(s).menu);
}

class MenuHelp : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuHelp, EveryTitleAndItemIsExplained) {
  const HelpTopic* topic = FindTopic(GetParam().topic);
  ASSERT_NE(topic, nullptr) << GetParam().topic;
  const std::string text = Flowing(*topic);
  const ui::MenuTable menu = GetParam().menu();
  // Without this an empty menu would pass, as the loops below would have nothing to check.
  ASSERT_GT(menu.size(), 1u);
  // Row 0 of the table is skipped. In each further row, entry 0 is the title and the rest are its
  // items.
  for (size_t t = 1; t < menu.size(); ++t) {
    const std::string title = common::Trim(menu[t][0]);
    // A title needs a blank on both sides, so it is not found inside a longer word. Items are
    // searched as plain text and may be followed by punctuation.
    EXPECT_TRUE(Contains(text, " " + title + " ")) << title;
    for (size_t i = 1; i < menu[t].size(); ++i) {
      const std::string item = common::Trim(menu[t][i]);
      EXPECT_TRUE(Contains(text, item)) << title << " / " << item;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Programs, MenuHelp,
    ::testing::Values(
        MenuCase{"OffplanHardCopyOff", "Task Program Menu", [] { return OffplanMenu("N"); }},
        MenuCase{"OffplanHardCopyOn", "Task Program Menu", [] { return OffplanMenu("Y"); }},
        MenuCase{"Valve", "Valve Program Menu", valve::ValveMenuTable},
        MenuCase{"Parts", "Parts Program Menu", [] { return parts::PartsMenuTable(); }},
        MenuCase{"Equip", "Equipment Program Menu", [] { return equip::EquipMenuTable(); }},
        MenuCase{"Tasks", "PM Task Program Menu", [] { return tasks::TasksMenuTable(); }},
        MenuCase{"WorkHardCopyOff", "Work Order Program Menu", [] { return WorkMenu("N"); }},
        MenuCase{"WorkHardCopyOn", "Work Order Program Menu", [] { return WorkMenu("Y"); }},
        MenuCase{"TransLabels", "TRANS: Bin Labels", [] { return TransMenu(trans::Mode::Labels); }},
        MenuCase{"TransReceipts", "TRANS: Receipts And Parts Used",
                 [] { return TransMenu(trans::Mode::Receipts); }},
        MenuCase{"TransUses", "TRANS: Receipts And Parts Used",
                 [] { return TransMenu(trans::Mode::Uses); }},
        MenuCase{"Reports", "REPORTS: Task Listings",
                 [] { return common::CompanionMenuTable(reports::ReportsMenu(nullptr)); }}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

// The commands at the foot of the work-order screen, as shown there.
TEST(WorkOrderScreenHelp, EveryCommandOfTheCommandLineIsExplained) {
  const HelpTopic* topic = FindTopic("Work-Order Screen Keys");
  ASSERT_NE(topic, nullptr);
  const std::string text = Flowing(*topic);
  const std::string line = offplan::WorkOrderCommandLine();
  ASSERT_EQ(line.find("[ ]"), std::string::npos) << "every bracket holds its key: " << line;
  size_t from = 0;
  int commands = 0;
  // Commands are separated by runs of two or more dots; a single dot stays inside its command. A
  // line such as "[A]dd....[Q]uit" gives "[A]dd" and "[Q]uit". Dots at the end of the line finish
  // the loop without an empty command.
  while (from < line.size()) {
    size_t to = line.find("..", from);
    if (to == std::string::npos) to = line.size();
    const std::string command = common::Trim(line.substr(from, to - from));
    EXPECT_TRUE(Contains(text, command)) << command;
    ++commands;
    from = line.find_first_not_of('.', to);
    if (from == std::string::npos) break;
  }
  // If the separator changed, the whole line would count as one command, and this fails.
  EXPECT_GT(commands, 1) << line;
}

// ---------------------------------------------------------------------
// Key tables: each key has a line in the form's key topic, and the line
// names the level the key asks for (from level 2 on) and no other.

std::string KeyName(const std::string& key) {
  static const std::map<int, std::string> kExtended = {
      {plat::kF1, "F1"},     {plat::kHome, "Home"},          {plat::kEnd, "End"},
      {plat::kUp, "Up"},     {plat::kDown, "Down"},          {plat::kPgUp, "PgUp"},
      {plat::kPgDn, "PgDn"}, {plat::kCtrlPgUp, "Ctrl-PgUp"}, {plat::kCtrlPgDn, "Ctrl-PgDn"},
      {plat::kDel, "Del"}};
  // An extended key is two bytes, a zero and then the scan code. A code not in the table gets a
  // "scan" name, which shows in the failure message when no help line has it.
  if (key.size() == 2 && key[0] == '\0') {
    const auto it = kExtended.find(static_cast<unsigned char>(key[1]));
    return it == kExtended.end() ? "scan " + std::to_string(key[1]) : it->second;
  }
  // Has to come before the Ctrl test: Enter is code 13 and would otherwise be named Ctrl-M.
  if (key == "\r") return "Enter";
  if (key == "\x1B") return "ESC";
  if (key == " ") return "Space";
  // Codes 1 to 26 map to letters by adding '@': 1 gives Ctrl-A and 14 gives Ctrl-N.
  if (key.size() == 1 && key[0] >= 1 && key[0] <= 26)
    return std::string("Ctrl-") + char('@' + key[0]);
  return key;
}

// One line of a key topic: the keys before the first gap of two blanks,
// and the text after it with the lines that continue it.
struct KeyEntry {
  std::vector<std::string> keys;
  std::string text;
};

// Indentation decides what a line is. No indent is prose, one to four blanks followed by a later
// gap of two blanks starts an entry, and any other indented line continues the entry above it. A
// continuation before the first entry is dropped.
std::vector<KeyEntry> KeyEntries(const HelpTopic& t) {
  std::vector<KeyEntry> entries;
  for (const std::string& line : t.lines) {
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || start == 0) continue;  // blank or prose
    const size_t gap = line.find("  ", start);
    if (gap == std::string::npos || start > 4) {
      if (!entries.empty()) entries.back().text += " " + common::Trim(line);
      continue;
    }
    KeyEntry e;
    std::string keys = line.substr(start, gap - start);
    // Both separators are turned into one bar, so that a single loop can split the names. "PgUp,
    // Up or Home" becomes "PgUp|Up|Home".
    for (const char* separator : {", ", " or "}) {
      size_t at;
      while ((at = keys.find(separator)) != std::string::npos)
        keys.replace(at, strlen(separator), "|");
    }
    size_t from = 0;
    for (size_t bar; (bar = keys.find('|', from)) != std::string::npos; from = bar + 1)
      e.keys.push_back(keys.substr(from, bar - from));
    // The last name has no bar after it, so the loop leaves it over. For a line with a single key
    // this is the one name added.
    e.keys.push_back(keys.substr(from));
    e.text = common::Trim(line.substr(gap));
    entries.push_back(e);
  }
  return entries;
}

struct KeyCase {
  const char* name;
  const char* topic;
  // Returns the key table from the program itself, so the test follows changes made there.
  common::KeyLevels (*keys)();
};
void PrintTo(const KeyCase& c, std::ostream* os) {
  *os << c.name;
}

class KeyHelp : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyHelp, EveryKeyIsExplainedWithItsLevel) {
  const HelpTopic* topic = FindTopic(GetParam().topic);
  ASSERT_NE(topic, nullptr) << GetParam().topic;
  const std::vector<KeyEntry> entries = KeyEntries(*topic);
  const common::KeyLevels keys = GetParam().keys();
  ASSERT_FALSE(keys.empty());
  for (const common::KeyLevel& k : keys) {
    const std::string name = KeyName(k.key);
    const auto entry = std::find_if(entries.begin(), entries.end(), [&](const KeyEntry& e) {
      // Names are compared whole, so "Up" is not satisfied by a line for "PgUp".
      return std::find(e.keys.begin(), e.keys.end(), name) != e.keys.end();
    });
    if (entry == entries.end()) {
      // An empty key is a table row left unfilled.
      ADD_FAILURE() << "no line for key \"" << name << "\" (" << k.key.size() << " bytes)";
      // There is no entry to read the level from. The failure is not fatal, so the remaining keys
      // are still checked and reported in the same run.
      continue;
    }
    // A key of level 3 must have "level 3" in its text and neither "level 2" nor "level 4". A key
    // below level 2 must name none of the three.
    for (int level = 2; level <= 4; ++level) {
      const bool named = entry->text.find("level " + std::to_string(level)) != std::string::npos;
      if (level == k.level)
        EXPECT_TRUE(named) << name << " asks for level " << level << ": " << entry->text;
      else
        EXPECT_FALSE(named) << name << " asks for level " << k.level << ", not " << level << ": "
                            << entry->text;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, KeyHelp,
    ::testing::Values(KeyCase{"TaskForm", "Task Form Keys", offplan::FormKeyLevels},
                      KeyCase{"WorkOrderScreen", "Work-Order Screen Keys",
                              offplan::WorkOrderKeyLevels},
                      KeyCase{"ValveForm", "Valve Form Keys", valve::ValveKeyLevels},
                      KeyCase{"RecordForms", "Record Form Keys", common::RecordFormKeyLevels}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

}  // namespace
