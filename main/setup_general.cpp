// The general program setup screen: facility information, the system
// password and the Backups, Users Log and Security options.  The password
// is only ever shown as stars.
#include <algorithm>
#include <cctype>
#include <string>

#include "common/config.h"
#include "common/numbers.h"
#include "common/screens.h"
#include "common/session.h"
#include "main/rux.h"
#include "main/setup.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace rux {

namespace {

constexpr int kEsc = 27;
constexpr int kLabelCol = 7;
constexpr int kValueCol = 28;
constexpr int kEditAttr = 79;  // bright white on red
constexpr int kWhite = 15;
constexpr int kBlue = 1;
constexpr size_t kAnswerWidth = 45;
constexpr size_t kYesNoWidth = 3;  // room for "YES"
constexpr int kKeyLineRow = 24;
constexpr int kPasswordPromptCol = 40;
constexpr int kOldPasswordCol = 64;
// The widest text that still fits on the row from the value column.
constexpr size_t kScreenRoom = plat::kCols - kValueCol + 1;

enum class Kind { Text, UpperText, Password, Backups, Option };

struct GeneralItem {
  char key;
  const char* label;
  int row;
  int entry;
  size_t width;
  int level;  // lowest session level that may change it
  Kind kind;
};

const GeneralItem kItems[] = {
    {'1', "[ ] Plant Name.... :", 9, common::kPlantName, 45, 3, Kind::Text},
    {'2', "[ ] Address....... :", 10, common::kAddress, 45, 3, Kind::Text},
    {'3', "[ ] City.......... :", 11, common::kCity, 45, 3, Kind::Text},
    {'4', "[ ] State......... :", 12, common::kState, 2, 3, Kind::UpperText},
    {'5', "[ ] Zip........... :", 13, common::kZip, 10, 3, Kind::Text},
    {'6', "[ ] Phone Number.. :", 14, common::kPhone, 14, 3, Kind::Text},
    {'7', "[ ] Manager....... :", 15, common::kManager, 45, 3, Kind::Text},
    {'8', "[ ] System Password:", 16, common::kPassword, 0, 4, Kind::Password},
    {'9', "[ ] Backups (y/N). :", 17, common::kBackups, 0, 3, Kind::Backups},
    {'A', "[ ] Users Log (y/N):", 18, common::kUsersLog, 0, 3, Kind::Option},
    {'B', "[ ] Security (y/N) :", 19, common::kSecurity, 0, 4, Kind::Option},
};

struct GeneralScreen {
  explicit GeneralScreen(RuxState& state)
      : s(state), backups(state.cfg[common::kBackups]), saved(state.cfg) {}
  RuxState& s;
  // Entry 25 as it will be saved; the entry itself changes only on save.
  std::string backups;
  bool changed = false;
  // The entries as the screen opened them or last saved them: a "no" to
  // the save question puts them back, so that no later save on another
  // screen writes the edits that were turned down.
  common::MasterConfig saved;
};

bool IsYes(const std::string& answer) {
  const std::string upper = common::Upper(answer);
  return upper == "Y" || upper == "YES";
}

std::string ShownValue(const GeneralScreen& g, const GeneralItem& item) {
  switch (item.kind) {
    case Kind::Password:
      return "********";
    case Kind::Backups:
      return common::LeadingNumber(g.backups) == 1 ? "YES" : "NO ";
    default:
      return g.s.cfg[item.entry];
  }
}

void DrawGeneralScreen(const GeneralScreen& g) {
  common::ScreenHeader("Program General Configuration Menu", g.s.cfg);
  ui::DrawWindow(7, 5, 15, 70, kSetupFrameAttr, 2, 4, "Facility Information", 2);
  for (const GeneralItem& item : kItems) {
    ui::PrintAt(item.label, item.row, kLabelCol, kSetupFrameAttr);
    ui::PrintAt(std::string(1, item.key), item.row, kLabelCol + 1, kSetupKeyAttr);
    ui::PrintAt(ShownValue(g, item), item.row, kValueCol, kSetupKeyAttr);
  }
  DrawSetupKeyLine(kKeyLineRow);
}

const GeneralItem* ItemOfKey(const plat::KeyString& key) {
  if (key.size() != 1) return nullptr;
  const char k = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  for (const GeneralItem& item : kItems)
    if (item.key == k) return &item;
  return nullptr;
}

// The field is as wide as the item allows, or as the entry already is
// (a longer entry from an edited file is not cut by merely looking at it).
std::string FieldOf(const std::string& entry, size_t width) {
  std::string field = entry.substr(0, std::min(entry.size(), kScreenRoom));
  if (field.size() < width) field.resize(width, ' ');
  return field;
}

void EditText(GeneralScreen& g, const GeneralItem& item) {
  std::string& entry = g.s.cfg[item.entry];
  std::string field = FieldOf(entry, item.width);
  int exitKey = 0;
  ui::EditField(field, item.row, kValueCol, kEditAttr, 0, exitKey);
  ui::PrintAt(field, item.row, kValueCol, kSetupKeyAttr);
  const std::string typed = common::TrimRight(field);
  if (typed == entry) return;
  g.changed = true;
  entry = item.kind == Kind::UpperText ? common::Upper(typed) : typed;
}

// A typed line of at most `width` characters at (row, col) in white on
// blue, shown as stars when masked.
std::string AnswerAt(int row, int col, size_t width, bool masked = false) {
  ui::SetColours(kWhite, kBlue);
  ui::Locate(row, col);
  return ui::LineInput(masked, width);
}

void BlankAnswer(int row, size_t width) {
  ui::SetColours(kWhite, kBlue);
  ui::Locate(row, kValueCol);
  ui::ConsolePrint(std::string(width, ' '));
}

// The old password (entry 24, upper case; empty for none) must be typed
// first, in either case.  Nothing typed here is ever shown or logged.
void ChangePassword(GeneralScreen& g, const GeneralItem& item) {
  ui::PrintAt("Enter Old Password ---> ********", item.row, kPasswordPromptCol, kEditAttr);
  // The old password may be as long as the entry area; its stars stop at
  // the end of the row.
  if (common::Upper(AnswerAt(item.row, kOldPasswordCol, kAnswerWidth, true)) !=
      g.s.cfg[item.entry]) {
    common::PlayErrorTune();
    return;
  }
  const std::string typed = AnswerAt(item.row, kValueCol, kAnswerWidth, true);
  common::KeyClick();
  BlankAnswer(item.row, kAnswerWidth);
  if (typed.empty()) return;
  g.s.cfg[item.entry] = common::Upper(typed);
  g.changed = true;
}

std::string AskYesNo(const GeneralItem& item) {
  BlankAnswer(item.row, kYesNoWidth);
  const std::string answer = AnswerAt(item.row, kValueCol, kYesNoWidth);
  BlankAnswer(item.row, kAnswerWidth);
  return answer;
}

// An empty answer keeps the Backups option as it was.
void AskBackups(GeneralScreen& g, const GeneralItem& item) {
  const std::string answer = AskYesNo(item);
  if (answer.empty()) return;
  g.changed = true;
  g.backups = IsYes(answer) ? "1" : "0";
}

// Anything but a yes, an empty answer too, turns the option off.
void AskOption(GeneralScreen& g, const GeneralItem& item) {
  g.s.cfg[item.entry] = IsYes(AskYesNo(item)) ? "Y" : "N";
  g.changed = true;
}

void ChangeItem(GeneralScreen& g, const GeneralItem& item) {
  switch (item.kind) {
    case Kind::Text:
    case Kind::UpperText:
      EditText(g, item);
      break;
    case Kind::Password:
      ChangePassword(g, item);
      break;
    case Kind::Backups:
      AskBackups(g, item);
      break;
    case Kind::Option:
      AskOption(g, item);
      break;
  }
}

void Save(GeneralScreen& g) {
  g.changed = false;
  g.s.cfg[common::kBackups] = g.backups;
  common::SaveMasterConfig(g.s.cfg);
  RereadConfig(g.s.cfg);
  g.saved = g.s.cfg;
  g.backups = g.s.cfg[common::kBackups];
}

void DiscardChanges(GeneralScreen& g) {
  for (const GeneralItem& item : kItems) g.s.cfg[item.entry] = g.saved[item.entry];
  g.backups = g.saved[common::kBackups];
}

bool UserWantsChangesSaved() {
  ui::PrintAt("        Do You Want To Save Changes Made To This File? (Y/n)        ", kKeyLineRow,
              8, kSetupFrameAttr);
  const plat::KeyString key = ui::WaitKey();
  return key != "N" && key != "n";
}

void Leave(GeneralScreen& g) {
  common::KeyClick();
  if (!g.changed) return;
  g.changed = false;
  if (UserWantsChangesSaved())
    Save(g);
  else
    DiscardChanges(g);
}

}  // namespace

void GeneralSetup(RuxState& s) {
  common::AppendUserLog(s.cfg, common::TimedLine("  Jump To Program Setup Menu At "));
  RereadConfig(s.cfg);
  GeneralScreen g(s);
  for (;;) {
    DrawGeneralScreen(g);
    const plat::KeyString key = WaitSetupKey(s.cfg);
    common::KeyClick();
    if (const GeneralItem* item = ItemOfKey(key)) {
      if (s.level >= item->level) ChangeItem(g, *item);
    } else if (plat::KeyCode(key) == kEsc) {
      Leave(g);
      return;
    } else if (key == "S" || key == "s") {
      common::KeyClick();
      Save(g);
    }
  }
}

}  // namespace rux
