// The security clearances editor: browse, add, edit and delete the users
// of USER.DAT one record at a time.  Passwords are never shown.  The user
// shown is held against the other administrators' editors: while another
// has it, it may only be viewed, and no save writes over a change made
// since it was shown.
#include <cctype>
#include <string>

#include "common/layouts.h"
#include "common/numbers.h"
#include "common/record_lock.h"
#include "common/screens.h"
#include "common/session.h"
#include "main/rux.h"
#include "platform/keys.h"
#include "platform/recordfile.h"
#include "platform/speaker.h"
#include "platform/updatelock.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace rux {

namespace {

constexpr int kFormAttr = 30;
constexpr int kWhiteOnBlue = 31;
constexpr int kUserRow = 18;
constexpr int kNameCol = 15;
constexpr int kPasswordCol = 43;
constexpr int kLevelCol = 70;
constexpr const char* kTemplate = "Name : ---------------  Password : --------------- Security : -";

constexpr const char* kLevelTexts[] = {
    "0 = Allows only viewing of databases.",
    "1 = Allows viewing of databases, printing of reports.",
    "2 = Allows viewing, printing, sorting, work order updates.",
    "3 = Allows all of above plus addition of items & editing.",
    "4 = Allows all actions.",
};

struct KeyLabel {
  const char* text;
  int col;
};
constexpr KeyLabel kCommandKeys[] = {{"A", 5},  {"D", 15}, {"E", 28},
                                     {"B", 39}, {"N", 54}, {"ESC", 69}};

constexpr size_t kNameWidth = 15;
constexpr size_t kPasswordWidth = 15;
constexpr size_t kLevelWidth = 1;
constexpr int kNoticeRow = 21;
constexpr const char* kLevelNotice = "Security Level Must Be 0 To 4";
constexpr int kInUseRow = 20;

struct Editor {
  explicit Editor(const RuxState& s) : noticeAttr(s.cfg.attrs.prompt) {}
  plat::RecordFile file;
  common::Record rec{common::kUserLayout};
  common::HeldRecord held;
  plat::ScreenImage image{};
  long current = 1;
  bool lastReadAtEnd = false;
  bool levelRefused = false;  // said once, under the user's window
  int noticeAttr;
};

void DrawFrame(const RuxState& s) {
  common::ScreenHeader("RUX Security Menu", s.cfg);
  ui::DrawWindow(7, 9, 8, 62, kWhiteOnBlue, 2, 2, "You may add as many users as you want.", 3);
  int row = 8;
  for (const char* text : kLevelTexts) ui::PrintAt(text, row++, 11, kWhiteOnBlue);
  ui::DrawWindow(17, 6, 3, 67, kWhiteOnBlue, 2, 2, "", 3);
}

void ShowUser(const common::Record& rec) {
  ui::PrintAt(common::TrimRight(rec.get(kUserNameField)), kUserRow, kNameCol, kFormAttr);
  if (!common::Trim(rec.get(kUserPasswordField)).empty())
    ui::PrintAt("********", kUserRow, kPasswordCol, kFormAttr);
  ui::PrintAt(LevelTextFromCode(rec.get(kUserLevelField)), kUserRow, kLevelCol, kFormAttr);
}

// A free record (a deleted user, or one past the end of the file) shows
// the empty template with a blank level.
void ShowRecord(Editor& e) {
  e.rec.read(e.file, e.current);
  e.lastReadAtEnd = e.file.eof();
  common::ShowRecord(e.file, e.held, e.current, e.rec.bytes());
  ui::PrintAt(kTemplate, kUserRow, 8, kFormAttr);
  if (IsFreeUserRecord(e.rec.bytes()))
    ui::PrintAt(" ", kUserRow, kLevelCol, kFormAttr);
  else
    ShowUser(e.rec);
  ui::PrintAt("[ ] Add...[ ] Delete...[ ] Edit...[ ] Back One...[ ] Next One...[   ] Quit", 22, 4,
              kFormAttr);
  for (const KeyLabel& k : kCommandKeys) ui::PrintAt(k.text, 22, k.col, kWhiteOnBlue);
  const std::string notice = kLevelNotice;
  ui::PrintAt(e.levelRefused ? notice : std::string(notice.size(), ' '), kNoticeRow, 8,
              e.noticeAttr);
  e.levelRefused = false;
  const std::string inUse = common::kRecordInUseText;
  ui::PrintAt(e.held.othersHave ? inUse : std::string(inUse.size(), ' '), kInUseRow, 8,
              e.noticeAttr);
}

// Why a user record may not be changed, in a box until a key is pressed.
void Tell(Editor& e, const std::string& text) {
  ui::SaveScreen(e.image);
  plat::speaker().beep();
  ui::DrawWindow(20, 13, 3, 56, 78, 2, 2, "", 3);
  ui::PrintAt(text, 21, 15 + (52 - static_cast<int>(text.size())) / 2, 79);
  ui::WaitKey();
  ui::RestoreScreen(e.image);
}

// The record shown may be changed: no other editor has it (one that had
// it may have let go since, and then its record is read afresh).
bool MayChange(Editor& e) {
  const common::RecordHold hold = common::RetakeRecord(e.file, e.held);
  if (hold == common::RecordHold::TakenNow) {
    e.rec.read(e.file, e.current);
    e.held.asRead = e.rec.bytes();
  }
  if (hold != common::RecordHold::OthersHave) return true;
  Tell(e, common::kRecordInUseText);
  return false;
}

// Writes the record, checked under the update lock against another
// administrator's change since it was shown; a refusal is told and the
// display shows the record as stored.
void SaveUser(Editor& e) {
  const plat::UpdateLock update;
  const std::string why = common::SaveRefusal(e.file, e.held, e.current, update);
  if (!why.empty()) {
    Tell(e, why);
    return;
  }
  e.rec.write(e.file, e.current);
  common::RecordSaved(e.held, e.current, e.rec.bytes());
}

// An empty answer keeps the field as it was.  Each answer is as wide as
// its place in the template.
std::string AskAt(int col, size_t width, bool masked = false) {
  ui::Locate(kUserRow, col);
  std::string answer = ui::LineInput(masked, width);
  common::KeyClick();
  return answer;
}

void EditFields(Editor& e) {
  // A record past the end reads as zero bytes; fields kept by an empty
  // answer must be blanks, or the login would ask for a password of NULs.
  for (char& c : e.rec.bytes())
    if (c == '\0') c = ' ';
  ui::SetColours(15, 1);
  if (std::string name = AskAt(kNameCol, kNameWidth); !name.empty())
    e.rec.set(kUserNameField, name);
  if (std::string pw = AskAt(kPasswordCol, kPasswordWidth, true); !pw.empty())
    e.rec.set(kUserPasswordField, pw);
  // The level is kept as the code of its digit ("4" as "52"); any other
  // character would give a level nobody typed, so it is refused.
  if (std::string level = AskAt(kLevelCol, kLevelWidth); !level.empty()) {
    if (level[0] >= '0' && level[0] <= '4')
      e.rec.set(kUserLevelField, std::to_string(static_cast<unsigned char>(level[0])));
    else
      e.levelRefused = true;
  }
}

void EditRecord(Editor& e) {
  if (!MayChange(e)) return;
  EditFields(e);
  SaveUser(e);
}

// The first free record, or the one after the last, that no other
// administrator is adding a user into.
long FreeRecordNumber(Editor& e) {
  common::Record probe(common::kUserLayout);
  for (long n = 1;; ++n) {
    probe.read(e.file, n);
    if ((e.file.eof() || IsFreeUserRecord(probe.bytes())) && !e.file.recordLockedByOther(n))
      return n;
  }
}

void AddRecord(Editor& e) {
  e.current = FreeRecordNumber(e);
  e.rec.read(e.file, e.current);
  e.lastReadAtEnd = e.file.eof();
  common::ShowRecord(e.file, e.held, e.current, e.rec.bytes());
  if (e.held.othersHave) {  // another administrator took it meanwhile
    Tell(e, common::kRecordInUseText);
    return;
  }
  // A new user starts from blanks, not from what the free slot held.
  e.rec = common::Record(common::kUserLayout);
  ui::PrintAt(kTemplate, kUserRow, 8, kFormAttr);
  EditFields(e);
  SaveUser(e);
}

void DeleteRecord(Editor& e) {
  if (!MayChange(e)) return;
  e.rec.set(kUserNameField, "");
  e.rec.set(kUserPasswordField, "");
  e.rec.set(kUserLevelField, "");
  SaveUser(e);
}

// Returns false when the editor is to be left.
bool HandleKey(Editor& e, const plat::KeyString& key) {
  if (key == "\x1B") {
    common::KeyClick();
    return false;
  }
  if (key.size() != 1) return true;
  switch (std::toupper(static_cast<unsigned char>(key[0]))) {
    case 'D':
      common::KeyClick();
      DeleteRecord(e);
      break;
    case 'B':
      common::KeyClick();
      if (e.current > 1) --e.current;
      break;
    case 'N':
      common::KeyClick();
      if (!e.lastReadAtEnd) ++e.current;
      break;
    case 'A':
      common::KeyClick();
      AddRecord(e);
      break;
    case 'E':
      common::KeyClick();
      EditRecord(e);
      break;
    default:
      break;
  }
  return true;
}

}  // namespace

void SecurityEditor(RuxState& s) {
  ui::ClearScreen();
  common::AppendUserLog(s.cfg, common::TimedLine("  Jump To Security Menu At "));
  DrawFrame(s);
  Editor e(s);
  e.file.open(kUserFile, common::kUserLayout.length);
  for (;;) {
    ShowRecord(e);
    plat::KeyString key = common::WaitKeyWithClock(2, 72, s.cfg.attrs.windowText);
    if (!HandleKey(e, key)) break;
  }
  e.file.close();
}

}  // namespace rux
