// The work-order screen: one work order with its completion fields and
// part lines, and the keys that browse, fill in, save, search, delete and
// reset work orders.
#include <array>
#include <string>

#include "common/numbers.h"
#include "common/record_lock.h"
#include "common/screens.h"
#include "offplan/work_orders.h"
#include "platform/keys.h"
#include "platform/updatelock.h"
#include "ui/keytable.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace offplan {

// Editing on the work-order screen (work_order_edit.cpp).
void EditCompletionField(OffplanState& s, WorkOrderCursor& c, char letter);
// `line` counts from 1, as typed: key "3" arrives here as 3.
void EditUsedQuantity(OffplanState& s, WorkOrderCursor& c, int line);
void AddPartLine(OffplanState& s, WorkOrderCursor& c);
void SearchWorkOrderNumber(OffplanState& s, WorkOrderCursor& c);

namespace {

struct Label {
  int row, col;
  const char* text;
};

// The left-hand labels start in column 5 and run to 12 characters at most, which is why DrawHeader
// puts their values in column 17.
constexpr Label kHeaderLabels[] = {{3, 5, "W. O. # "},
                                   {4, 5, "Equipment # "},
                                   {4, 40, "Week/Date Printed. : "},
                                   {5, 5, "Task 1... : "}};
// One label for each letter of kLetters, in the same order. Each is 21 characters long from column
// 17, so the values line up in column 38.
constexpr Label kCompletionLabels[] = {{8, 17, "[ ] Date Completed : "},
                                       {9, 17, "[ ] Meter Reading  : "},
                                       {10, 17, "[ ] Man Hrs Needed : "},
                                       {11, 17, "[ ] Completed By   : "}};
constexpr const char* kLetters = "ABCD";
// Each key goes over the blanks between one pair of brackets in kCommandLine, so a change to that
// text must move these columns with it.
constexpr Label kCommandKeys[] = {
    {24, 3, "N"}, {24, 20, "P"}, {24, 34, "R"}, {24, 48, "DEL"}, {24, 60, "ESC"}};
// Screen column of the first character of kCommandLine; taking it from a key's column gives the
// key's offset in the text, as for "P": 20 - 2 = 18.
constexpr int kCommandCol = 2;
constexpr const char* kCommandLine =
    "[ ]umber Search..[ ] Add Part..[ ]eset WO's..[   ]elete..[   ] Quit";

void DrawHeader(OffplanState& s, const WorkOrderCursor& c) {
  const common::TaskAttributes& a = s.attrs;
  ui::DrawWindow(2, 3, 5, 74, a.windowText, 2, 0, "Brambleknot Software Systems", 2);
  for (const Label& l : kHeaderLabels) ui::PrintAt(l.text, l.row, l.col, a.windowText);
  ui::PrintAt(c.record.get(kWoNumber), 3, 17, a.value);
  ui::PrintAt(c.record.get(kWoItem), 4, 17, a.value);
  ui::PrintAt(c.record.get(kWoTask1), 5, 17, a.value);
}

void DrawCompletion(OffplanState& s, const WorkOrderCursor& c) {
  const common::TaskAttributes& a = s.attrs;
  ui::DrawWindow(7, 15, 6, 50, a.windowText, 1, 0, "", 0);
  for (int i = 0; i < 4; ++i) {
    const Label& l = kCompletionLabels[i];
    ui::PrintAt(l.text, l.row, l.col, a.windowText);
    ui::PrintAt(std::string(1, kLetters[i]), l.row, 18, a.windowHighlight);
  }
  // Only the display falls back to the placeholder; a blank date in the record stays blank until
  // the work order is saved.
  const std::string date = c.record.get(kWoCompleted);
  ui::PrintAt(common::TrimRight(date).empty() ? kDatePlaceholder : date, 8, 38, a.value);
  ui::PrintAt(c.record.get(kWoMeter), 9, 38, a.value);
  ui::PrintAt(c.record.get(kWoManHours), 10, 38, a.value);
  ui::PrintAt(c.record.get(kWoCompletedBy), 11, 38, a.value);
}

void DrawPartLines(OffplanState& s, const WorkOrderCursor& c) {
  const common::TaskAttributes& a = s.attrs;
  ui::DrawWindow(14, 2, 10, 78, a.windowText, 0, 0, "", 0);
  ui::PrintAt("Part/Tool #", 14, 6, a.windowText);
  ui::PrintAt("Part Or Tool Description", 14, 23, a.windowText);
  ui::PrintAt("Quantity Used", 14, 66, a.windowText);
  for (int k = 1; k <= kPartLines; ++k) {
    const std::string line = c.record.get(kWoFirstPartLine + k - 1);
    // A part line that begins with "**" is passed over, but its row is left empty rather than
    // closed up, so the number in front of each line stays the digit key that edits its quantity.
    if (line.compare(0, 2, "**") == 0) continue;
    ui::PrintAt(std::to_string(k) + ")", k + 14, 3, a.windowText);
    ui::PrintAt(common::TrimRight(line), k + 14, 6, a.value);
    ui::PrintAt(c.record.get(kWoFirstQuantity + k - 1), k + 14, 70, a.value);
  }
}

void Draw(OffplanState& s, const WorkOrderCursor& c) {
  DrawHeader(s, c);
  DrawCompletion(s, c);
  DrawPartLines(s, c);
  ui::PrintAt(kCommandLine, 24, kCommandCol, s.attrs.prompt);
  // Printed after the command line, since these letters overwrite its blanks.
  for (const Label& l : kCommandKeys) ui::PrintAt(l.text, l.row, l.col, s.attrs.highlight);
}

// Step 1 of the screen: record 1, step 1, nothing changed.
void Start(OffplanState& s, WorkOrderCursor& c) {
  ui::ClearScreen();
  c.current = 1;
  c.step = 1;
  c.changed = false;
  // Record 1 is shown even when it is free: nothing is searched for here, and the keys that need a
  // work order then do nothing until the user moves to one.
  ShowWorkOrder(s, c, 1);
}

// Written under the update lock, unless another user has changed the work
// order since it was shown; why not, or "".
std::string WriteFreed(OffplanState& s, WorkOrderCursor& c) {
  // Held until the return, so that no other program's update can come between the check and the
  // write.
  const plat::UpdateLock update;
  if (std::string why = common::SaveRefusal(s.files.work, c.held, c.current, update); !why.empty())
    return why;
  c.record.makeFree(kWoPosted);
  c.record.write(s.files.work, c.current);
  // The freed bytes become what the next save or delete of this record is compared with; otherwise
  // our own write would look like another user's change.
  common::RecordSaved(c.held, c.current, c.record.bytes());
  return "";
}

void DeleteWorkOrder(OffplanState& s, WorkOrderCursor& c) {
  common::KeyClick();
  // Entries not yet saved are dropped without a question, also when the delete is then refused.
  // The refusal box waits for its key only after WriteFreed has given back the update lock.
  c.changed = false;
  if (const std::string why = WriteFreed(s, c); !why.empty()) TellWorkOrderRefused(s, why);
}

// What the screen's loop does after a key: draw the cursor as it stands, begin again at record 1,
// or end.
enum class After { Redraw, Restart, Leave };

// Bundles what a key works on, so that every action in kKeys can be a plain function pointer with
// one parameter. It owns neither object.
struct Screen {
  OffplanState& s;
  WorkOrderCursor& c;
};

// Both directions offer to save before they move, so callers need not do so unless they change the
// cursor first, as Home does.
After Move(Screen& w, long step, bool forward) {
  w.c.step = step;
  if (forward)
    ForwardWorkOrders(w.s, w.c, step);
  else
    BackWorkOrders(w.s, w.c, step);
  return After::Redraw;
}

// What a key needs besides its level: a record that holds a work order
// (only that can be completed), or one within the file (a free record may
// be deleted again, but deleting past the end would write a record).
enum class Needs { Nothing, Order, Record };

// `level` is the lowest user level that may use the key: with 4, a user of level 3 gets only a
// redraw. Letters are listed in upper case, the form Act looks up.
struct WorkOrderKey {
  plat::KeyString key;
  int level;
  Needs needs;
  After (*act)(Screen&);
};

using plat::Extended;

// clang-format off
const std::array<WorkOrderKey, 14> kKeys{{
    {Extended(plat::kHome), 0, Needs::Nothing, [](Screen& w) {
       // Saved (its key click first) while the cursor still holds its
       // record: saving after the jump would write it over record 1.
       SaveWorkOrder(w.s, w.c);
       w.c.current = 1;
       // Going back 1 from record 1 is limited to record 1 again: it is shown if in use, otherwise
       // the first work order in use after it.
       return Move(w, 1, false); }},
    {Extended(plat::kPgDn), 0, Needs::Nothing, [](Screen& w) { return Move(w, 1, true); }},
    {Extended(plat::kCtrlPgDn), 0, Needs::Nothing, [](Screen& w) { return Move(w, 10, true); }},
    {Extended(plat::kPgUp), 0, Needs::Nothing, [](Screen& w) { return Move(w, 1, false); }},
    {Extended(plat::kCtrlPgUp), 0, Needs::Nothing, [](Screen& w) { return Move(w, 10, false); }},
    {"P", 0, Needs::Order, [](Screen& w) { AddPartLine(w.s, w.c); return After::Redraw; }},
    {"A", 0, Needs::Order, [](Screen& w) { EditCompletionField(w.s, w.c, 'A'); return After::Redraw; }},
    {"B", 0, Needs::Order, [](Screen& w) { EditCompletionField(w.s, w.c, 'B'); return After::Redraw; }},
    {"C", 0, Needs::Order, [](Screen& w) { EditCompletionField(w.s, w.c, 'C'); return After::Redraw; }},
    {"D", 0, Needs::Order, [](Screen& w) { EditCompletionField(w.s, w.c, 'D'); return After::Redraw; }},
    {"S", 0, Needs::Nothing, [](Screen& w) { SaveWorkOrder(w.s, w.c, true); return After::Redraw; }},
    {"N", 0, Needs::Nothing, [](Screen& w) {
       SaveWorkOrder(w.s, w.c);
       SearchWorkOrderNumber(w.s, w.c);
       return After::Redraw; }},
    {"R", 4, Needs::Nothing, [](Screen& w) {
       // Entries are offered for saving before the reset changes the file, and the screen then
       // restarts because the record shown may have been removed.
       SaveWorkOrder(w.s, w.c);
       ResetWorkOrders(w.s);
       return After::Restart; }},
    {Extended(plat::kDel), 3, Needs::Record, [](Screen& w) { DeleteWorkOrder(w.s, w.c); return After::Restart; }},
}};
// clang-format on

bool Has(const Screen& w, Needs needs) {
  switch (needs) {
    case Needs::Order:
      return WorkOrderInUse(w.c);
    case Needs::Record:
      // With 12 records, number 12 passes and 13 does not.
      return w.c.current <= w.s.files.work.recordCount();
    case Needs::Nothing:
      break;
  }
  return true;
}

// The keys that need a record change it: not while another user has it.
// One let go meanwhile is read afresh, and may be a work order no more.
bool MayChange(Screen& w, Needs needs) {
  // Tested before the edit lock is tried, so a key that does not apply to this record brings up no
  // refusal box.
  if (!Has(w, needs)) return false;
  if (needs == Needs::Nothing) return true;
  return !WorkOrderHeldElsewhere(w.s, w.c) && Has(w, needs);
}

After Act(Screen& w, const plat::KeyString& key) {
  // Digits are handled ahead of the table and at any user level.
  if (key.size() == 1 && key[0] >= '1' && key[0] <= '9') {
    if (MayChange(w, Needs::Order)) EditUsedQuantity(w.s, w.c, key[0] - '0');
    return After::Redraw;
  }
  if (key == "\x1B") {
    SaveWorkOrder(w.s, w.c);
    return After::Leave;
  }
  // Only a single character is raised to upper case ("s" finds "S"); longer key strings must match
  // the table exactly.
  const plat::KeyString upper = key.size() == 1 ? std::string(1, common::Upper(key)[0]) : key;
  for (const WorkOrderKey& k : kKeys) {
    if (k.key != upper) continue;
    // The level is tested first, so a key the user may not use never tries for the edit lock.
    if (w.s.level < k.level || !MayChange(w, k.needs)) return After::Redraw;
    return k.act(w);
  }
  return After::Redraw;
}

}  // namespace

// Puts each key in its brackets by the same columns Draw uses, so the text returned matches the
// screen.
std::string WorkOrderCommandLine() {
  std::string line = kCommandLine;
  for (const Label& l : kCommandKeys)
    line.replace(l.col - kCommandCol, std::string(l.text).size(), l.text);
  return line;
}

// Taken from the table Act searches, so levels cannot drift apart. The digits and ESC, which Act
// handles itself, are not in the list.
common::KeyLevels WorkOrderKeyLevels() {
  common::KeyLevels keys;
  for (const WorkOrderKey& k : kKeys) keys.push_back({k.key, k.level});
  return keys;
}

void WorkOrderScreen(OffplanState& s) {
  WorkOrderCursor c;
  Screen w{s, c};
  Start(s, c);
  for (;;) {
    Draw(s, c);
    const plat::KeyString key = common::WaitKeyWithClock(2, 70, s.attrs.windowText);
    const After after = Act(w, key);
    if (after == After::Leave) break;
    if (after == After::Restart) Start(s, c);
  }
  // Without this the edit lock would outlast the screen and keep other users from changing the
  // work order.
  LetGoOfWorkOrder(s, c);
  // Posting is handed the tasks file too, so the current task is read afresh before its screen
  // returns.
  ReadTaskRecord(s, s.current);
  common::ScreenHeader(s.mode->screenTitle, s.cfg);
}

}  // namespace offplan
