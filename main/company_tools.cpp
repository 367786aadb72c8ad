// TOOLS: adding, saving and deleting a company record.
#include <array>

#include "common/numbers.h"
#include "main/company.h"
#include "ui/editfield.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace rux {

namespace {

// How each field is asked for in a new record.
struct AddPrompt {
  int field;
  int mode;
  bool phoneTemplate;  // the template editor on the phone layout
};

constexpr std::array<AddPrompt, 11> kAddPrompts{{
    {kCompanyId, 2, false},
    {kCompanyName, 0, false},
    {kCompanyAddress, 0, false},
    {kCompanyCity, 0, false},
    {kCompanyState, 2, false},
    {kCompanyZip, 7, false},
    {kCompanyPhone, 3, true},
    {kContactPerson, 0, false},
    {kContactExtension, 0, false},
    {kCompanyFax, 3, true},
    {kFaxExtension, 0, false},
}};

void AskField(CompanyEditorState& e, const AddPrompt& prompt) {
  const int row = CompanyFieldRow(prompt.field);
  const int editAttr = e.rux.cfg.attrs.edit;
  if (prompt.phoneTemplate) {
    std::string text = PhoneTemplate(e.rux);
    ui::EditMaskedField(text, row, kCompanyValueColumn, editAttr, prompt.mode);
    e.record.set(prompt.field, text);
  } else {
    const int width = common::kCompanyLayout.widths[prompt.field - 1];
    std::string text(width, ' ');
    int exitKey = 0;
    ui::EditField(text, row, kCompanyValueColumn, editAttr, prompt.mode, exitKey);
    e.record.set(prompt.field, text);
  }
  ShowCompanyField(e, prompt.field, e.rux.cfg.attrs.windowText);
}

void BlankAllFields(common::Record& r) {
  for (int field = 1; field <= kLastFormField; ++field) r.set(field, "");
}

// Nothing typed: every field blank, the phone and fax numbers still the
// bare template.
bool NothingTyped(const CompanyEditorState& e) {
  for (const AddPrompt& prompt : kAddPrompts) {
    const std::string value = e.record.get(prompt.field);
    const bool untouched =
        prompt.phoneTemplate && common::TrimRight(value) == common::TrimRight(PhoneTemplate(e.rux));
    if (!untouched && !common::Trim(value).empty()) return false;
  }
  return true;
}

bool IsYes(const plat::KeyString& key) {
  return key == "Y" || key == "y";
}

}  // namespace

EditorStep AddCompanyRecord(CompanyEditorState& e) {
  const long n = FindFreeRecord(e);
  BlankAllFields(e.record);
  ui::DrawWindow(7, 3, 15, 70, e.rux.cfg.attrs.windowText, 2, 2, "Add Record Menu", 3);
  DrawCompanyLabels(e);
  for (const AddPrompt& prompt : kAddPrompts) AskField(e, prompt);
  e.changed = false;
  // An empty record would count as a company in use: the form goes back
  // to the record it showed.
  if (NothingTyped(e)) {
    ReadCompanyRecord(e, e.current);
    return EditorStep::Redraw;
  }
  // Written, or kept on the form in its free record while the files are
  // busy (changed set again), still to be saved there.
  if (WriteUsedCompanyRecord(e, n) || e.changed) e.current = n;
  return EditorStep::Redraw;
}

EditorStep SaveCompanyRecord(CompanyEditorState& e) {
  if (WriteUsedCompanyRecord(e, e.current)) e.changed = false;
  return EditorStep::Redraw;
}

EditorStep DeleteCompanyRecord(CompanyEditorState& e) {
  if (OthersHaveCompanyRecord(e)) return EditorStep::Redraw;
  plat::ScreenImage& image = e.rux.screens[1];
  ui::SaveScreen(image);
  ui::DrawWindow(20, 21, 3, 40, 78, 2, 2, "", 3);
  ui::PrintAt("Should Record Be Deleted. [Yes / No]", 21, 23, 79);
  const plat::KeyString key = ui::WaitKey();
  ui::RestoreScreen(image);
  if (!IsYes(key)) return EditorStep::Redraw;
  CompanySaveLock update(std::in_place);
  if (MayWriteCompanyRecord(e, e.current, update)) {
    e.record.makeFree();
    WriteCompanyRecord(e, e.current);
    e.changed = false;
    GoToFirstUsedRecord(e);
  }
  return EditorStep::Redraw;
}

}  // namespace rux
