// The login against USER.DAT: the user name decides the level, the
// password is read key by key, three wrong passwords end the program.
#include <optional>
#include <string>

#include "common/layouts.h"
#include "common/numbers.h"
#include "common/screens.h"
#include "common/session.h"
#include "main/rux.h"
#include "platform/keys.h"
#include "platform/recordfile.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace rux {

namespace {

constexpr int kAttempts = 3;
constexpr int kFormAttr = 30;
constexpr int kWhiteOnBlue = 31;
constexpr int kBlinkingWhiteOnBlue = 159;
constexpr int kBlinkingWhiteOnRed = 207;
constexpr int kPasswordRow = 6;
constexpr int kPasswordCol = 37;

struct KnownUser {
  std::string password;  // trailing blanks removed
  std::string levelText;
};

void DrawEntranceWindow(const RuxState& s) {
  common::DrawMainScreen(s.cfg);
  ui::SetColours(15, 0);
  ui::DrawWindow(2, 22, 7, 36, kWhiteOnBlue, 2, 4, "Security Entrance Menu", 2);
  ui::PrintAt("USER NAME: ---------------", 4, 26, kFormAttr);
  ui::PrintAt("PASSWORD : ---------------", kPasswordRow, 26, kFormAttr);
}

std::string AskUserName(const RuxState& s) {
  std::string name(15, ' ');
  int exitKey = 0;
  ui::EditField(name, 4, 37, s.cfg.attrs.edit, 0, exitKey);
  ui::PrintAt(name, 4, 37, kFormAttr);
  common::KeyClick();
  return common::Upper(common::Trim(name));
}

std::optional<KnownUser> FindUser(const std::string& userName) {
  if (userName.empty() || userName == "\r") return std::nullopt;
  plat::RecordFile file;
  file.open(kUserFile, common::kUserLayout.length);
  common::Record rec(common::kUserLayout);
  for (long n = 1; n <= file.recordCount(); ++n) {
    rec.read(file, n);
    if (IsFreeUserRecord(rec.bytes())) continue;
    if (common::Upper(common::TrimRight(rec.get(kUserNameField))) == userName)
      return KnownUser{common::TrimRight(rec.get(kUserPasswordField)),
                       LevelTextFromCode(rec.get(kUserLevelField))};
  }
  return std::nullopt;
}

// Exactly as many keys as the stored password has characters, no Enter;
// so an empty password is accepted without a key.
std::string ReadPasswordKeys(size_t count) {
  ui::PrintAt(">>>", kPasswordRow, 23, kBlinkingWhiteOnBlue);
  ui::SetColours(15, 1);
  std::string typed;
  for (size_t i = 0; i < count; ++i) {
    typed += plat::WaitKey();
    ui::PrintAt("*", kPasswordRow, kPasswordCol + static_cast<int>(i), kWhiteOnBlue);
  }
  return typed;
}

void RefuseAccess(RuxState& s) {
  common::AppendUserLog(s.cfg, common::AttemptedAccessLine(s.userName));
  common::PlayErrorTune();
  // The level belongs to the account, not to someone who failed its
  // password: nothing level-gated (the backup command) is offered.
  s.levelText = "0";
  s.level = 0;
  ExitSequence(s);
}

void CheckPassword(RuxState& s, const std::string& password) {
  for (int attempt = 1;; ++attempt) {
    std::string typed = ReadPasswordKeys(password.size());
    if (common::Upper(typed) == common::Upper(password)) return;
    ui::PrintAt("INCORRECT PASSWORD - PLEASE TRY AGAIN", 11, 21, kBlinkingWhiteOnRed);
    ui::PrintAt("---------------", kPasswordRow, kPasswordCol, kWhiteOnBlue);
    if (attempt >= kAttempts) RefuseAccess(s);
  }
}

}  // namespace

void Login(RuxState& s) {
  DrawEntranceWindow(s);
  s.userName = AskUserName(s);
  std::optional<KnownUser> user = FindUser(s.userName);
  if (!user) {
    // An unknown name is let in to view only.
    s.levelText = "0";
    s.level = 0;
    common::WriteSessionFile(s.levelText, s.userName);
    return;
  }
  s.levelText = user->levelText;
  s.level = LevelFromText(s.levelText);
  CheckPassword(s, user->password);
  MailSearch(s);
}

}  // namespace rux
