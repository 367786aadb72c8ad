// One help topic, a page of 16 lines at a time: PgDn/PgUp a page,
// Down/Up a line, Home/End, Ctrl-PgDn/Ctrl-PgUp the next or previous
// topic, F1 or Enter the menu, ESC back to the index.
#include <algorithm>
#include <array>
#include <string>

#include "common/numbers.h"
#include "common/screens.h"
#include "companions/help/help.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "ui/keytable.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace help {

namespace {

const plat::KeyString kEsc = "\x1B";
const plat::KeyString kEnter = "\r";

struct TopicView {
  HelpState& s;
  int top = 0;  // first line shown
  bool done = false;
};

const HelpTopic& Topic(const TopicView& v) {
  return v.s.topics[v.s.selected];
}
int LastTop(const TopicView& v) {
  const int lines = static_cast<int>(Topic(v).lines.size());
  return std::max(0, lines - kTextRows);
}
void ScrollBy(TopicView& v, int step) {
  v.top = std::clamp(v.top + step, 0, LastTop(v));
}
void LineUp(TopicView& v) {
  ScrollBy(v, -1);
}
void LineDown(TopicView& v) {
  ScrollBy(v, 1);
}
void PageUp(TopicView& v) {
  ScrollBy(v, -kTextRows);
}
void PageDown(TopicView& v) {
  ScrollBy(v, kTextRows);
}
void Start(TopicView& v) {
  v.top = 0;
}
void End(TopicView& v) {
  v.top = LastTop(v);
}
void OtherTopic(TopicView& v, int step) {
  const int count = static_cast<int>(v.s.topics.size());
  v.s.selected = std::clamp(v.s.selected + step, 0, count - 1);
  v.top = 0;
}
void NextTopic(TopicView& v) {
  OtherTopic(v, 1);
}
void PreviousTopic(TopicView& v) {
  OtherTopic(v, -1);
}

const std::array<ui::KeyAction<TopicView>, 8> kTopicKeys = {{
    {ui::kExtendedCode + plat::kUp, LineUp},
    {ui::kExtendedCode + plat::kDown, LineDown},
    {ui::kExtendedCode + plat::kPgUp, PageUp},
    {ui::kExtendedCode + plat::kPgDn, PageDown},
    {ui::kExtendedCode + plat::kHome, Start},
    {ui::kExtendedCode + plat::kEnd, End},
    {ui::kExtendedCode + plat::kCtrlPgDn, NextTopic},
    {ui::kExtendedCode + plat::kCtrlPgUp, PreviousTopic},
}};

int PageCount(const TopicView& v) {
  const int lines = static_cast<int>(Topic(v).lines.size());
  return std::max(1, (lines + kTextRows - 1) / kTextRows);
}

void DrawTopic(const TopicView& v) {
  const common::MasterConfig& cfg = v.s.session.cfg;
  const HelpTopic& topic = Topic(v);
  common::ScreenHeader(topic.title.substr(0, kHeaderWidth), cfg);
  ui::DrawWindow(kTextTop - 1, kTextCol - 2, kTextRows + 2, kTextWidth + 4, cfg.attrs.windowText, 2,
                 4, "", 0);
  for (int row = 0; row < kTextRows; ++row) {
    const int n = v.top + row;
    const std::string line = n < static_cast<int>(topic.lines.size()) ? topic.lines[n] : "";
    ui::PrintAt(common::Fit(line, kTextWidth), kTextTop + row, kTextCol, cfg.attrs.windowText);
  }
  // The page of the last line shown, so the last page reads "n of n".
  const int lastShown = std::min<int>(v.top + kTextRows, std::max<size_t>(topic.lines.size(), 1));
  const int page = (lastShown + kTextRows - 1) / kTextRows;
  // On the window's bottom frame, right-aligned.
  const std::string label =
      " Page " + std::to_string(page) + " of " + std::to_string(PageCount(v)) + " ";
  ui::PrintAt(label, kTextTop + kTextRows, kTextCol + kTextWidth - static_cast<int>(label.size()),
              cfg.attrs.windowText);
  ui::PrintAt("PgUp/PgDn Page  Ctrl-PgUp/Ctrl-PgDn Topic  F1 Menu  ESC Index", kKeyLineRow, 9,
              cfg.attrs.prompt);
}

// The menu from a topic: Open is the topic already shown.
void RunMenu(TopicView& v) {
  switch (HelpMenu(v.s)) {
    case MenuChoice::Print:
      PrintTopic(v.s);
      break;
    case MenuChoice::Exit:
      v.s.quit = true;
      v.done = true;
      break;
    case MenuChoice::Open:
    case MenuChoice::None:
      break;
  }
}

// One pass: from a redraw to the key that changes the screen.
void TopicPass(TopicView& v) {
  DrawTopic(v);
  const double idleStart = plat::clock().seconds();
  for (;;) {
    const plat::KeyString key = common::CompanionKey(v.s.session, idleStart);
    if (key.empty()) return;
    if (key == kEsc) {
      common::KeyClick();
      v.done = true;
      return;
    }
    if (key == plat::Extended(plat::kF1) || key == kEnter) {
      common::KeyClick();
      RunMenu(v);
      return;
    }
    if (auto act = ui::ActionFor(kTopicKeys, plat::KeyCode(key))) {
      common::KeyClick();
      act(v);
      return;
    }
  }
}

}  // namespace

void ShowTopic(HelpState& s) {
  TopicView v{s};
  while (!v.done) TopicPass(v);
}

}  // namespace help
