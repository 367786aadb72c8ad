// Filling in a work order on the work-order screen: the four completion
// fields, the used quantities, an added part line, and the number search.
#include <string>

#include "common/numbers.h"
#include "common/screens.h"
#include "offplan/task_search.h"
#include "offplan/work_orders.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace offplan {

namespace {

struct CompletionField {
  char letter;
  int field;
  int row;
  int mode;  // field editor mode
};

constexpr CompletionField kCompletionFields[] = {
    {'A', kWoCompleted, 8, 7},
    {'B', kWoMeter, 9, 3},
    {'C', kWoManHours, 10, 7},
    {'D', kWoCompletedBy, 11, 2},
};

// Works on its own copy of the text and drops the exit key, so callers can judge only by the text
// that comes back, not by how the field was left.
std::string Edit(std::string text, int row, int col, int attr, int mode) {
  int exitKey = 0;
  ui::EditField(text, row, col, attr, mode, exitKey);
  return text;
}

}  // namespace

// The placeholder looks like a blank date on the screen and means none:
// "mm-dd-yy" is never posted as the date of the work.
std::string DateCompletedOrToday(const std::string& entered) {
  const std::string typed = common::TrimRight(entered);
  // A real entry goes back as typed, trailing blanks included. Editing field A therefore leaves a
  // date even when nothing was typed, and a work order with a date is one that ResetWorkOrders
  // removes.
  return typed.empty() || typed == kDatePlaceholder ? common::ShortDate() : entered;
}

void EditCompletionField(OffplanState& s, WorkOrderCursor& c, char letter) {
  for (const CompletionField& f : kCompletionFields) {
    // A letter that is not in the table matches no row and leaves the record and c.changed as they
    // were.
    if (f.letter != letter) continue;
    common::KeyClick();
    std::string text = Edit(c.record.get(f.field), f.row, 38, s.attrs.edit, f.mode);
    if (f.field == kWoCompleted) text = DateCompletedOrToday(text);
    c.record.set(f.field, text);
    c.changed = true;
  }
}

void EditUsedQuantity(OffplanState& s, WorkOrderCursor& c, int line) {
  common::KeyClick();
  ui::PrintAt(std::string(10, ' '), line + 14, 70, s.attrs.windowText);
  c.record.set(kWoFirstQuantity + line - 1,
               Edit(std::string(8, ' '), line + 14, 70, s.attrs.edit, 7));
  c.changed = true;
}

void AddPartLine(OffplanState& s, WorkOrderCursor& c) {
  common::KeyClick();
  int k = 1;
  while (k <= kPartLines && c.record.get(kWoFirstPartLine + k - 1).compare(0, 2, "**") != 0) ++k;
  if (k > kPartLines) return;
  const int row = k + 14;
  const int lineField = kWoFirstPartLine + k - 1;
  const int quantityField = kWoFirstQuantity + k - 1;
  ui::PrintAt(std::to_string(k) + ")", row, 3, s.attrs.windowText);
  const std::string entry = Edit(std::string(10, ' '), row, 6, s.attrs.edit, 2);
  const std::string typed = common::TrimRight(entry);
  // Nothing typed: the line is marked unused again and its quantity cleared, so it can be found as
  // free next time.
  if (typed.empty() || typed == "\r") {
    c.record.set(lineField, kUnusedPartLine);
    c.record.set(quantityField, "");
    c.changed = true;
    return;
  }
  if (typed == common::TrimRight(c.record.get(lineField))) return;
  c.changed = true;
  const std::optional<std::string> part = LookUpPart(s, entry);
  if (part) {
    c.record.set(lineField, *part);
  } else {
    plat::ScreenImage before;
    ui::SaveScreen(before);
    NotFoundBox(s, "   Part Number Not Found    ");
    common::KeyClick();
    ui::RestoreScreen(before);
    // A part that is not found is still kept, as it was typed, and goes on to its quantity.
    c.record.set(lineField, entry);
  }
  ui::PrintAt(common::TrimRight(c.record.get(lineField)), row, 6, s.attrs.value);
  common::KeyClick();
  const std::string quantity = c.record.get(quantityField);
  const std::string edited = Edit(quantity, row, 67, s.attrs.edit, 3);
  if (edited != quantity) {
    c.record.set(quantityField, edited);
    c.changed = true;
  }
}

void SearchWorkOrderNumber(OffplanState& s, WorkOrderCursor& c) {
  ui::SaveScreen(s.screens[kSecondImage]);
  ui::DrawWindow(18, 22, 4, 37, 79, 2, 2, "Work Order Number Search", 2);
  ui::PrintAt(">>>Enter Search Pattern<<<", 19, 27, s.attrs.prompt);
  // Trailing blanks of the five-character entry are not part of the
  // pattern, or "12" would only find numbers ending in "12".
  const std::string pattern =
      common::TrimRight(Edit(std::string(5, ' '), 20, 27, s.attrs.windowText, 2));
  SearchProgress progress(s.attrs.prompt);
  // Records are read into a cursor of their own, so c keeps its work order until there is a hit.
  WorkOrderCursor probe;
  for (long n = 1;; ++n) {
    ReadWorkOrder(s, probe, n);
    // The only end of the loop besides a hit. It is tested between the read and the use of the
    // probe, so a read past the end is not searched.
    if (s.files.work.eof()) break;
    progress.next();
    if (probe.record.get(kWoNumber).find(pattern) != std::string::npos) {
      c.current = n;
      c.record = probe.record;
      HoldWorkOrderShown(s, c);
      return;
    }
  }
  ui::DrawWindow(18, 22, 4, 37, 79, 2, 2, "", 2);
  ui::PrintAt("       File Not Found       ", 20, 27, s.attrs.prompt);
  ui::WaitKey();
  ui::RestoreScreen(s.screens[kSecondImage]);
  // After a search without a hit the first work order is shown, not the one the search began from.
  ShowWorkOrder(s, c, 1);
}

}  // namespace offplan
