// Add a Record: a free record, every form line in turn, then the nine
// part lines with their part look-up and estimated quantities.
#include <string>

#include "common/free_record.h"
#include "common/numbers.h"
#include "common/screens.h"
#include "offplan/offplan.h"
#include "ui/editfield.h"
#include "ui/screen.h"

namespace offplan {

namespace {

constexpr int kUpperCase = 2;
constexpr int kDigits = 3;
constexpr char kPartsTitle[] = "Hit <SPACE> to Switch Screens - Hit <ENTER> to Edit Field";

bool NothingEntered(const std::string& text) {
  const std::string t = common::TrimRight(text);
  return t.empty() || t == "\r";
}

void EnterPartLine(OffplanState& s, int k) {
  const int lineField = kFirstPartLine + k - 1;
  const int quantityField = kFirstQuantity + k - 1;
  const int row = k + 10;
  int exitKey = 0;
  common::KeyClick();
  std::string entry = s.record.get(lineField);
  ui::EditField(entry, row, 8, s.attrs.edit, kUpperCase, exitKey);
  if (NothingEntered(entry)) {
    s.record.set(lineField, kUnusedPartLine);
    s.record.set(quantityField, "");
    ui::PrintAt(s.record.get(lineField), row, 8, s.attrs.windowText);
    return;
  }
  if (const auto part = LookUpPart(s, entry, false)) {
    s.record.set(lineField, *part);
  } else {
    ui::SaveScreen(s.screens[kFirstImage]);
    NotFoundBox(s, "   Part Number Not Found    ");
    ui::RestoreScreen(s.screens[kFirstImage]);
    common::KeyClick();
    s.record.set(lineField, entry);
  }
  ui::PrintAt(s.record.get(lineField), row, 8, s.attrs.windowText);
  std::string quantity = s.record.get(quantityField);
  ui::EditField(quantity, row, 67, s.attrs.edit, kDigits, exitKey);
  s.record.set(quantityField, quantity);
  ui::PrintAt(s.record.get(quantityField), row, 67, s.attrs.windowText);
}

}  // namespace

void AddTaskRecord(OffplanState& s) {
  SavePrompt(s);
  if (s.changed) return;  // not saved for the moment: the form stays
  s.current = common::FindFreeRecord(s.files.tasks, s.cfg, common::kCapOffplan,
                                     common::CapacityForm::Digits);
  // The free record is held while the lines are typed: another user's
  // add takes another one, and the record shown before, which another
  // user may hold, is let go.
  ReadTaskRecord(s, s.current);
  s.record = common::Record(common::kUnscheduledTaskLayout);
  s.record.set(kTaskStatus, "F");
  s.adding = true;
  FormRedraw(s);
  for (int line = kFirstFormLine; line <= kLastFormLine; ++line) {
    EditTaskLine(s, line, 0);
    FormRedraw(s);
  }
  DrawPartsFrame(s, kPartsTitle);
  DrawPartLines(s);  // the new record's lines are still blank
  for (int k = 1; k <= kPartLines; ++k) EnterPartLine(s, k);
  s.adding = false;
  // Another user's add may have filled the free record meanwhile.
  TaskSaveLock update(std::in_place);
  if (!MayWriteTask(s, s.current, update)) {
    // The files were busy: the new task stays on the form in the free
    // record it holds, still to be saved.
    if (TaskFilesBusy(update)) s.changed = true;
    return;
  }
  WriteTaskRecord(s, s.current);
  s.changed = false;
  s.adding = false;
}

}  // namespace offplan
