// After a right password: messages for the user in the four mailboxes
// USER.1 to USER.4, six lines each (line 1 shown, line 2 the recipient).
#include <string>
#include <vector>

#include "common/numbers.h"
#include "common/screens.h"
#include "main/rux.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "platform/textfile.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace rux {

namespace {

constexpr int kMailboxes = 4;
constexpr size_t kMessageLines = 6;
constexpr int kFormAttr = 30;
constexpr int kWhiteOnBlue = 31;
constexpr const char* kInProgress = "MAIL SEARCH IN PROGRESS";
constexpr const char* kContinue = "Hit <ENTER> to continue with Mail Search";

// A mailbox that is missing or cannot be read is passed over like an
// empty one.
std::vector<std::string> MailboxLines(int box) {
  try {
    return plat::ReadTextLines("USER." + std::to_string(box));
  } catch (const plat::RuntimeError&) {
    return {};
  }
}

// A shorter message must not leave the tail of the one before it.
void ShowMessage(const RuxState& s, const std::string& subject, int box) {
  ui::PrintAt(kInProgress, 3, 29, kFormAttr);
  ui::PrintAt(std::string(plat::kCols, ' '), 6, 1, s.cfg.colours.background * 16);
  ui::PrintAt("Read " + subject + " in Mail Room--> " + common::SignedText(box), 6, 1,
              kWhiteOnBlue);
  ui::PrintAt(kContinue, 8, ui::CenterColumn(kContinue), s.cfg.attrs.windowText);
  plat::WaitKey();
}

// A message cut short at the end of the file ends that mailbox.
void SearchMailbox(const RuxState& s, int box) {
  std::vector<std::string> lines = MailboxLines(box);
  for (size_t m = 0; m + kMessageLines <= lines.size(); m += kMessageLines) {
    if (common::Upper(lines[m + 1]) == common::Upper(s.userName)) ShowMessage(s, lines[m], box);
  }
}

}  // namespace

void MailSearch(RuxState& s) {
  common::DrawMainScreen(s.cfg);
  ui::DrawWindow(2, 22, 3, 36, kWhiteOnBlue, 2, 4, "", 2);
  ui::PrintAt(kInProgress, 3, 29, kFormAttr);
  for (int box = 1; box <= kMailboxes; ++box) SearchMailbox(s, box);
}

}  // namespace rux
