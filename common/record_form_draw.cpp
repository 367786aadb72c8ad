// Drawing the form: header, window, labels, values, the field cursor, and
// the message and question boxes of the editors.
#include "common/numbers.h"
#include "common/record_form.h"
#include "common/screens.h"
#include "platform/speaker.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace common {

namespace {

constexpr int kBoxRow = 20, kBoxColumn = 17, kBoxHeight = 3, kBoxWidth = 46;
constexpr int kBoxAttr = 78, kBoxTextAttr = 79;

// Field numbers count from 1, the widths table from 0.
int Width(const RecordForm& f, const FormField& field) {
  return f.spec->layout->widths[field.field - 1];
}

// The centred column of a text inside the box.
int BoxTextColumn(const std::string& text) {
  // The 21 characters of "NUMBER ALREADY EXISTS" leave 23 of the 44 inside columns, so they start
  // at 17 + 1 + 11 = 29. Longer text counts as 44, the length Box cuts it to, and starts at 18.
  const int inside = kBoxWidth - 2;
  const int width = static_cast<int>(text.size()) < inside ? static_cast<int>(text.size()) : inside;
  return kBoxColumn + 1 + (inside - width) / 2;
}

// The screen beneath goes into its own image, so the stored form image survives. There is one such
// image, so a box must be closed before the next opens.
plat::KeyString Box(RecordForm& f, const std::string& text) {
  ui::SaveScreen(f.screens[kBoxImage]);
  ui::DrawWindow(kBoxRow, kBoxColumn, kBoxHeight, kBoxWidth, kBoxAttr, 2, 2, "", 3);
  ui::PrintAt(text.substr(0, kBoxWidth - 2), kBoxRow + 1, BoxTextColumn(text), kBoxTextAttr);
  const plat::KeyString key = ui::WaitKey();
  KeyClick();
  ui::RestoreScreen(f.screens[kBoxImage]);
  return key;
}

}  // namespace

void DrawForm(RecordForm& f, const char* windowTitle) {
  const FormSpec& s = *f.spec;
  ScreenHeader(s.title, f.cfg);
  ShowClock(2, 72, f.attrs.windowText);
  ui::DrawWindow(s.windowRow, s.windowColumn, s.windowHeight, s.windowWidth, f.attrs.windowText, 2,
                 2, windowTitle, 3);
  // Labels go on after the window, which would cover them; the values are left to ShowFormValues.
  for (const FormField& field : s.fields)
    ui::PrintAt(field.label, field.row, field.labelColumn, f.attrs.windowText);
}

// The text comes from the form's buffer, so edits not yet saved are shown too.
void ShowFormField(RecordForm& f, const FormField& field, int attr) {
  ui::PrintAt(Fit(f.record.get(field.field), Width(f, field)), field.row, field.valueColumn, attr);
}

void ShowFormValues(RecordForm& f) {
  for (const FormField& field : f.spec->fields) ShowFormField(f, field, f.attrs.windowText);
  // The hook runs last, so what it prints stands over the field values.
  if (f.onValuesShown) f.onValuesShown();
}

// Null when the form has no fields, so callers must test it.
const FormField* CursorField(const RecordForm& f) {
  if (f.spec->fields.empty()) return nullptr;
  return &f.spec->fields[f.cursor % f.spec->fields.size()];
}

void FormMessage(RecordForm& f, const std::string& text) {
  plat::speaker().beep();
  Box(f, text);
}

bool FormQuestion(RecordForm& f, const std::string& question, bool defaultYes) {
  const plat::KeyString key = Box(f, question);
  const bool yes = key == "Y" || key == "y";
  const bool no = key == "N" || key == "n";
  // Esc or Enter therefore gives true with `defaultYes` and false without it.
  return defaultYes ? !no : yes;
}

}  // namespace common
