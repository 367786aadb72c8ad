// The valve form: header, window, the thirteen labels and the values.
#include "common/screens.h"
#include "ui/screen.h"
#include "ui/window.h"
#include "valve/valve.h"

namespace valve {

namespace {

// In the order of ValveField from kValveNumber on. Each label is 22 characters wide, so from
// column 6 it ends at 27, leaving one blank before the values at 29.
constexpr const char* kLabels[] = {
    "Valve Number........ :", "Valve Desc - 1...... :", "Valve Desc - 2...... :",
    "Manufacturer Number. :", "Vendor Number....... :", "Model Number........ :",
    "Serial Number....... :", "Valve Type.......... :", "Valve Size.......... :",
    "Valve Location...... :", "Material Handled.... :", "Purchase Date....... :",
    "Date in Service..... :",
};
constexpr char kFormWindowTitle[] = "Hit F1 for Menu  -  Hit <ESC> to Quit";

}  // namespace

const char* ValveFieldLabel(int field) {
  // Field 5 gives kLabels[3], the manufacturer. The index is not checked, so field must lie
  // between 2 and 14.
  return kLabels[field - kFirstFormField];
}

void PrintValveLabels(const ValveState& s) {
  for (int f = kFirstFormField; f <= kLastFormField; ++f)
    ui::PrintAt(ValveFieldLabel(f), FieldRow(f), kLabelColumn, s.attrs.windowText);
}

void DrawValveForm(ValveState& s) {
  common::ScreenHeader(kFormTitle, s.cfg);
  // Covers rows 7 to 23 with the title on the bottom line. The window fills its inside with
  // blanks, so the labels on rows 8 to 20 must be printed after it.
  ui::DrawWindow(7, 3, 17, 74, s.attrs.windowText, 2, 2, kFormWindowTitle, 3);
  PrintValveLabels(s);
}

// Leaves the value column blank; Copy fills it with ShowValveFields, and Add field by field.
void DrawEntryWindow(ValveState& s, const char* title) {
  common::ScreenHeader(kFormTitle, s.cfg);
  common::ShowClock(kClockRow, kClockColumn, s.attrs.windowText);
  ui::DrawWindow(7, 3, 17, 74, s.attrs.windowText, 2, 2, title, 3);
  PrintValveLabels(s);
}

void ShowValveField(ValveState& s, int field, int attr) {
  // Shows the record buffer, not the file, so unsaved edits appear too.
  ui::PrintAt(s.record.get(field), FieldRow(field), kValueColumn, attr);
}

void ShowValveFields(ValveState& s) {
  for (int f = kFirstFormField; f <= kLastFormField; ++f) ShowValveField(s, f, s.attrs.windowText);
}

}  // namespace valve
