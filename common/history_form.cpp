// The entry form of the history screens and their message box.
#include <string>

#include "common/history_log.h"
#include "common/numbers.h"
#include "platform/speaker.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace common {

namespace {

// Draws the entry window of the history screens, fills in its six fields and shows one-key
// messages over whatever is on the screen. Labels and values share HistoryFieldRow, so a field's
// label and its text stay on one row. The two form tables are indexed by field number less
// kFirstHistoryFormField, and their labels must stay in field order.
constexpr int kLabelColumn = 13;
constexpr int kAnyText = 0;
constexpr int kNumeric = 7;

}  // namespace

const HistoryEntryForm kValveHistoryForm = {
    {"Task # 1......", "Date Completed", "Cost $........", "Man Hours.....", "Completed By..",
     "Priority [1-5]"},
    {kAnyText, kNumeric, kNumeric, kNumeric, kNumeric, kAnyText},
    {kAnyText, kNumeric, kNumeric, kNumeric, kAnyText, kNumeric},
    true,
};

const HistoryEntryForm kEquipmentHistoryForm = {
    {"Task # 1......", "Date Completed", "Cost $........", "Meter Reading.", "Man Hours.....",
     "Completed By.."},
    {kAnyText, kNumeric, kNumeric, kNumeric, kNumeric, kAnyText},
    {kAnyText, kNumeric, kNumeric, kNumeric, kNumeric, kAnyText},
    false,
};

std::string HistoryFormTitle(const HistoryLog& h) {
  return TrimRight(h.number) + ", " + TrimRight(h.description);
}

void DrawHistoryForm(const std::string& title, const HistoryEntryForm& form) {
  ui::DrawWindow(8, 10, 10, 60, kHistoryFormAttr, 2, 2, title, 2);
  // Fields 3 to 8 land on rows 10 to 15. A 14-character label at column 13 ends at 26, which
  // leaves one column before the values at 28.
  for (int f = kFirstHistoryFormField; f <= kLastHistoryFormField; ++f)
    ui::PrintAt(form.labels[f - kFirstHistoryFormField], HistoryFieldRow(f), kLabelColumn,
                kHistoryLabelAttr);
}

void ShowHistoryFields(const Record& entry) {
  for (int f = kFirstHistoryFormField; f <= kLastHistoryFormField; ++f)
    ui::PrintAt(entry.get(f), HistoryFieldRow(f), kHistoryValueColumn, kHistoryFormAttr);
}

void HistoryMessage(const std::string& text) {
  constexpr int kRow = 20, kCol = 17, kWidth = 42;
  plat::speaker().beep();
  plat::ScreenImage under{};
  ui::SaveScreen(under);
  ui::DrawWindow(kRow, kCol, 3, kWidth, kHistoryLabelAttr, 2, 2, "", 3);
  // Centres the text in the box: 35 characters leave (42 - 35) / 2 = 3, so it starts at column 20.
  // A text longer than 42 would start left of the box.
  ui::PrintAt(text, kRow + 1, kCol + (kWidth - static_cast<int>(text.size())) / 2,
              kHistoryFormAttr);
  ui::WaitKey();
  ui::RestoreScreen(under);
}

}  // namespace common
