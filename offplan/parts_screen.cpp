// The parts and tools screen of the current task: nine part lines and
// their estimated quantities, filled by typed part numbers looked up in
// PARTS.LST.  Changes stay in the record in memory until the save
// question; while another user has the task they are not made.
#include <cctype>
#include <string>

#include "common/numbers.h"
#include "common/record_lock.h"
#include "common/screens.h"
#include "offplan/offplan.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace offplan {

namespace {

// The line number is drawn from column 5 as "1) ", three characters, so the part text begins at 8.
// ShowCell relies on this to paint over the text alone.
constexpr int kPartColumn = 8;
constexpr int kQuantityColumn = 67;
constexpr int kUpperCase = 2;
constexpr int kDigits = 3;
constexpr char kTitle[] = "Hit <SPACE> to Switch Screens - Hit <ESC> to Quit";

struct Cursor {
  int line = 1;    // 1..9
  int column = 1;  // 1 part line, 2 estimated quantity
};

int LineField(int k) {
  return kFirstPartLine + k - 1;
}
int QuantityField(int k) {
  return kFirstQuantity + k - 1;
}

void ShowCell(OffplanState& s, const Cursor& c, int attr) {
  if (c.column == 1)
    ui::PrintAt(s.record.get(LineField(c.line)), c.line + 10, kPartColumn, attr);
  else
    ui::PrintAt(s.record.get(QuantityField(c.line)), c.line + 10, kQuantityColumn, attr);
}

}  // namespace

// Draws no part lines, so a caller has to follow it with DrawPartLines. The item's number and
// description come from s.record, which makes a new frame necessary after the record is read
// afresh.
void DrawPartsFrame(OffplanState& s, const char* title) {
  const int attr = s.attrs.windowText;
  common::ScreenHeader(s.mode->screenTitle, s.cfg);
  ui::DrawWindow(7, 3, 15, 74, attr, 2, 2, title, 3);
  ui::PrintAt(std::string(s.mode->labelWord) + " : " +
                  common::TrimRight(s.record.get(kTaskNumber)) + ", " +
                  common::TrimRight(s.record.get(kDescription)),
              8, 8, attr);
  ui::PrintAt("Part/Tool #", 9, 8, attr);
  ui::PrintAt("Part Or Tool Description", 9, 24, attr);
  ui::PrintAt("Est. Qty", 9, 67, attr);
  ui::PrintAt(std::string(70, '-'), 10, 5, attr);
}

void DrawPartLines(OffplanState& s) {
  const int attr = s.attrs.windowText;
  for (int k = 1; k <= kPartLines; ++k) {
    ui::PrintAt(std::to_string(k) + ") " + s.record.get(LineField(k)), k + 10, 5, attr);
    ui::PrintAt(s.record.get(QuantityField(k)), k + 10, kQuantityColumn, attr);
  }
}

namespace {

// An empty line holds the fixed text rather than blanks, and its quantity goes with it, so no
// quantity is left without a part.
void ClearLine(OffplanState& s, int k) {
  s.record.set(LineField(k), kUnusedPartLine);
  s.record.set(QuantityField(k), "");
  s.changed = true;
}

void EditPartLine(OffplanState& s, int k, unsigned char typed) {
  std::string text = s.record.get(LineField(k));
  // The typed character replaces the first one of the old text before the editor opens, so it is
  // not lost.
  text[0] = static_cast<char>(std::toupper(typed));
  int exitKey = 0;
  ui::EditField(text, k + 10, kPartColumn, s.attrs.edit, kUpperCase, exitKey);
  const std::string entered = common::TrimRight(text);
  // Nothing left, or just a carriage return on Enter, means the line is to be emptied.
  if (entered.empty() || (entered == "\r" && exitKey == 13)) return ClearLine(s, k);
  // An unchanged text returns before the look-up, so it neither marks the record changed nor
  // brings up the not-found box.
  if (entered == common::TrimRight(s.record.get(LineField(k)))) return;
  s.changed = true;
  if (const auto part = LookUpPart(s, text)) {
    s.record.set(LineField(k), *part);
    return;
  }
  NotFoundBox(s, "   Part Number Not Found    ");
  common::KeyClick();
  // A part that is not in the file is still kept as typed; the box only tells the user.
  s.record.set(LineField(k), text);
  // Takes the box off the screen with the image EditCell saved just before the edit.
  ui::RestoreScreen(s.screens[kFirstImage]);
}

void EditQuantity(OffplanState& s, int k, unsigned char typed) {
  std::string text = s.record.get(QuantityField(k));
  // With "12" in the field, typing 3 opens the editor on "32".
  text[0] = static_cast<char>(typed);
  int exitKey = 0;
  ui::EditField(text, k + 10, kQuantityColumn, s.attrs.edit, kDigits, exitKey);
  if (text != s.record.get(QuantityField(k))) {
    s.record.set(QuantityField(k), text);
    s.changed = true;
  }
}

// Another user has the task shown: its part lines are only viewed, as on
// the task form.  One let go since is read afresh and drawn again, as the
// other user may have changed it.
bool HeldElsewhere(OffplanState& s) {
  // A new record being entered is not checked against other users.
  if (s.adding) return false;
  const common::RecordHold hold = common::RetakeRecord(s.files.tasks, s.held);
  // The hold was only now obtained, so the copy in memory may be out of date. Callers must check
  // before they read a field for editing.
  if (hold == common::RecordHold::TakenNow) {
    ReadTaskRecord(s, s.current);
    DrawPartsFrame(s, kTitle);
  }
  if (hold != common::RecordHold::OthersHave) return false;
  // A local image, so the one in s.screens is left alone.
  plat::ScreenImage before;
  ui::SaveScreen(before);
  NotFoundBox(s, common::kRecordInUseText);
  ui::RestoreScreen(before);
  return true;
}

// Edits the cell under the cursor; false when the cell refuses the
// character (the quantity takes digits only).
bool EditCell(OffplanState& s, const Cursor& c, unsigned char typed) {
  // Refused before the click and the hold check, so a letter typed on a quantity does nothing at
  // all.
  if (c.column == 2 && (typed < '0' || typed > '9')) return false;
  common::KeyClick();
  // Must come before SaveScreen, as it may draw a new frame that the saved image has to contain.
  // True is returned although nothing was edited, so that the lines are drawn again.
  if (HeldElsewhere(s)) return true;
  ui::SaveScreen(s.screens[kFirstImage]);
  // Position 1 already holds the typed character.
  ui::SetEditStart(2);
  if (c.column == 1)
    EditPartLine(s, c.line, typed);
  else
    EditQuantity(s, c.line, typed);
  return true;
}

// Stay repaints just the cell under the cursor, Redraw all nine lines first, and Back leaves the
// screen.
enum class Outcome { Stay, Redraw, Back };

Outcome HandleKey(OffplanState& s, Cursor& c, const plat::KeyString& key) {
  const int scan = plat::ScanOf(key);
  if (scan == plat::kRight || scan == plat::kLeft || scan == plat::kUp || scan == plat::kDown) {
    common::KeyClick();
    // Takes the highlight off the old cell before the cursor moves; ShowPartsScreen puts it on the
    // new one.
    ShowCell(s, c, s.attrs.windowText);
    if (scan == plat::kRight) c.column = 2;
    if (scan == plat::kLeft) c.column = 1;
    if (scan == plat::kUp) c.line = c.line == 1 ? kPartLines : c.line - 1;
    if (scan == plat::kDown) c.line = c.line == kPartLines ? 1 : c.line + 1;
    return Outcome::Stay;
  }
  // Does not return: it throws ProgramEnded, which passes through ShowPartsScreen.
  if (key == "\x1B") ExitSequence(s);
  if (key == " ") {
    common::KeyClick();
    return Outcome::Back;
  }
  // The keys above work at every level; those below change the record.
  if (s.level < 3) return Outcome::Stay;
  if (scan == plat::kDel) {
    common::KeyClick();
    // Clears the whole line, whichever column the cursor is in. The redraw follows even when
    // refused.
    if (!HeldElsewhere(s)) ClearLine(s, c.line);
    return Outcome::Redraw;
  }
  if (key.size() == 1) {
    const unsigned char ch = static_cast<unsigned char>(key[0]);
    if (ch >= 35 && ch <= 126 && EditCell(s, c, ch)) return Outcome::Redraw;
  }
  return Outcome::Stay;
}

}  // namespace

void ShowPartsScreen(OffplanState& s) {
  Cursor c;
  for (;;) {
    DrawPartsFrame(s, kTitle);
    // Set when the frame is drawn, not for each key, so the idle time runs on through cursor moves
    // and edits.
    s.idleStart = plat::clock().seconds();
    Outcome outcome = Outcome::Redraw;
    while (outcome != Outcome::Back) {
      if (outcome == Outcome::Redraw) DrawPartLines(s);
      ShowCell(s, c, s.attrs.highlight);
      const plat::KeyString key =
          common::SecondsSince(s.idleStart) > common::kIdleSeconds
              ? plat::KeyString()
              : common::WaitKeyWithClock(2, 72, s.attrs.windowText, s.idleStart);
      // An empty key means the idle time is over. Leaving the inner loop with outcome not Back
      // leads to the screen saver, then a new frame with the cursor where it was.
      if (key.empty()) break;
      outcome = HandleKey(s, c, key);
    }
    if (outcome == Outcome::Back) return;
    common::ScreenSaver(s.cfg);
  }
}

}  // namespace offplan
