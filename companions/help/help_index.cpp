// The help index: one row per topic, a bar on the chosen one; Enter opens
// it, F1 opens the menu, ESC leaves the program.
#include <algorithm>
#include <cctype>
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

// Runs the topic list as two nested loops: the outer one redraws, the inner one reads keys until
// one of them calls for a new picture. Key actions only change the chosen topic in the shared
// HelpState; the scroll position follows at the next draw. Opening a topic or using the menu can
// set the quit flag in that same state, which ends the outer loop.
constexpr int kPageStep = kTextRows;
const plat::KeyString kEsc = "\x1B";
const plat::KeyString kEnter = "\r";

int TopicCount(const HelpState& s) {
  return static_cast<int>(s.topics.size());
}

void MoveBy(HelpState& s, int step) {
  // Needs at least one topic: with none the upper bound would be -1, below the lower bound 0,
  // which std::clamp does not allow. LoadHelpFile keeps this by throwing on an empty list.
  s.selected = std::clamp(s.selected + step, 0, TopicCount(s) - 1);
}
void Up(HelpState& s) {
  MoveBy(s, -1);
}
void Down(HelpState& s) {
  MoveBy(s, 1);
}
void PageUp(HelpState& s) {
  MoveBy(s, -kPageStep);
}
void PageDown(HelpState& s) {
  MoveBy(s, kPageStep);
}
void First(HelpState& s) {
  s.selected = 0;
}
void Last(HelpState& s) {
  s.selected = TopicCount(s) - 1;
}

const std::array<ui::KeyAction<HelpState>, 6> kIndexKeys = {{
    {ui::kExtendedCode + plat::kUp, Up},
    {ui::kExtendedCode + plat::kDown, Down},
    {ui::kExtendedCode + plat::kPgUp, PageUp},
    {ui::kExtendedCode + plat::kPgDn, PageDown},
    {ui::kExtendedCode + plat::kHome, First},
    {ui::kExtendedCode + plat::kEnd, Last},
}};

// A typed letter or digit moves to the next topic that starts with it.
bool JumpToInitial(HelpState& s, const plat::KeyString& key) {
  if (key.size() != 1 || !std::isalnum(static_cast<unsigned char>(key[0]))) return false;
  const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
  // Searches forward from the topic after the chosen one and wraps round: with 5 topics and 3
  // chosen it tries 4, 0, 1, 2, 3. The chosen topic comes last, so repeated presses step through
  // all topics with that initial, and a sole match stays where it is.
  for (int step = 1; step <= TopicCount(s); ++step) {
    const int n = (s.selected + step) % TopicCount(s);
    const std::string& title = s.topics[n].title;
    if (!title.empty() && std::toupper(static_cast<unsigned char>(title[0])) == wanted) {
      s.selected = n;
      return true;
    }
  }
  return false;
}

// Keeps the bar inside the window.
void Scroll(HelpState& s) {
  if (s.selected < s.firstShown) s.firstShown = s.selected;
  // With 16 rows starting at topic 0, choosing topic 16 gives 16 - 16 + 1 = 1, which puts the bar
  // on the last row.
  if (s.selected >= s.firstShown + kTextRows) s.firstShown = s.selected - kTextRows + 1;
}

void DrawIndex(HelpState& s) {
  const common::MasterConfig& cfg = s.session.cfg;
  common::ScreenHeader("Help Index", cfg);
  ui::DrawWindow(kTextTop - 1, kTextCol - 2, kTextRows + 2, kTextWidth + 4, cfg.attrs.windowText, 2,
                 4, "Topics", 2);
  // Must come before the rows are drawn, since they count from firstShown. Doing it here also
  // covers a topic changed inside ShowTopic.
  Scroll(s);
  for (int row = 0; row < kTextRows; ++row) {
    const int n = s.firstShown + row;
    if (n >= TopicCount(s)) break;
    const int attr = n == s.selected ? cfg.attrs.highlight : cfg.attrs.windowText;
    const std::string number = common::Fit(std::to_string(n + 1) + ".", 4);
    ui::PrintAt(common::Fit(" " + number + s.topics[n].title, kTextWidth), kTextTop + row, kTextCol,
                attr);
  }
  ui::PrintAt("Arrows/PgUp/PgDn Choose   Enter Open   F1 Menu   F10/ESC Quit", kKeyLineRow, 9,
              cfg.attrs.prompt);
}

void OpenSelected(HelpState& s) {
  ShowTopic(s);
}

void RunMenu(HelpState& s) {
  switch (HelpMenu(s)) {
    case MenuChoice::Open:
      OpenSelected(s);
      break;
    case MenuChoice::Print:
      PrintTopic(s);
      break;
    case MenuChoice::Exit:
      s.quit = true;
      break;
    case MenuChoice::None:
      break;
  }
}

}  // namespace

void HelpIndex(HelpState& s) {
  while (!s.quit) {
    DrawIndex(s);
    // Taken once per redraw, so keys that do nothing leave the start of the idle time as it was.
    const double idleStart = plat::clock().seconds();
    for (;;) {
      const plat::KeyString key = common::CompanionKey(s.session, idleStart);
      if (key.empty()) break;  // after the screen saver
      if (key == kEsc) {
        common::KeyClick();
        s.quit = true;
        break;
      }
      if (key == kEnter) {
        common::KeyClick();
        // The topic view may come back with another topic chosen or with quit set; the break lets
        // the outer loop deal with both.
        OpenSelected(s);
        break;
      }
      if (key == plat::Extended(plat::kF1)) {
        common::KeyClick();
        RunMenu(s);
        break;
      }
      if (auto act = ui::ActionFor(kIndexKeys, plat::KeyCode(key))) {
        common::KeyClick();
        act(s);
        break;
      }
      // Reached only by keys without a use above. When no title matches, the loop waits for the
      // next key with neither click nor redraw.
      if (JumpToInitial(s, key)) {
        common::KeyClick();
        break;
      }
    }
  }
}

}  // namespace help
