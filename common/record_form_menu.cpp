// The menu bar of a companion form and its dispatch through the
// program's table of choices with their level gates.
#include "common/record_form.h"
#include "common/screens.h"
#include "common/session.h"
#include "platform/command.h"
#include "ui/menubar.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace common {

namespace {

// Colours of the menu bar and its lists.
constexpr int kBarAttr = 30, kHotAttr = 31, kListAttr = 120, kItemAttr = 112;
constexpr int kShadowStyle = 2;

}  // namespace

// The bar hands back the chosen title and item through its two output arguments, and the first
// entry of choices with the same pair decides. Full is returned only after an action has run; a
// refused or unmatched pair gives ValuesOnly.
FormRedraw RunFormMenu(RecordForm& f, const ui::MenuTable& menu,
                       const std::vector<FormChoice>& choices) {
  KeyClick();
  if (const FormField* field = CursorField(f)) ShowFormField(f, *field, f.attrs.windowText);
  // Saved before the window and bar are drawn and put back before the action runs, so the action
  // starts on the plain form. DeleteFormRecord restores this same image slot.
  ui::SaveScreen(f.screens[kFormImage]);
  ui::DrawWindow(20, 20, 3, 42, 78, 2, 2, "", 3);
  ui::PrintAt("Press ESC to Quit", 21, 32, f.attrs.prompt);
  int title = 0, item = 0;
  ui::MenuBar(menu, kBarAttr, kHotAttr, kListAttr, kItemAttr, f.attrs.highlight, kShadowStyle,
              title, item);
  KeyClick();
  ui::RestoreScreen(f.screens[kFormImage]);
  for (const FormChoice& c : choices) {
    if (c.title != title || c.item != item) continue;
    // A refused choice does nothing.
    if (f.level < c.level) return FormRedraw::ValuesOnly;
    // May not return: CloseRecordForm leaves by throwing ProgramEnded.
    c.act();
    return FormRedraw::Full;
  }
  return FormRedraw::ValuesOnly;
}

// The actions hold the form by reference, so it must outlive the returned list.
std::vector<FormChoice> FormStandardChoices(RecordForm& f, int searchTitle, int searches,
                                            int helpTitle) {
  std::vector<FormChoice> choices = {
      {1, 1, kEditLevel, [&f] { AddFormRecord(f); }},
      {1, 2, kViewLevel, [&f] { FormSaveCheck(f); }},
      {1, 3, kDeleteLevel, [&f] { DeleteFormRecord(f); }},
      {1, 4, kEditLevel, [&f] { FormNotes(f); }},
      {1, 5, kEditLevel, [&f] { CopyFormRecord(f); }},
      {helpTitle, 1, kViewLevel, [] { plat::commandRunner().run("HELP"); }},
      {helpTitle, 2, kViewLevel, [&f] { FormQuickHelp(f); }},
      {helpTitle + 1, 1, kViewLevel, [&f] { CloseRecordForm(f); }},
      {helpTitle + 1, 2, kDeleteLevel, [] { ShellToCommandInterpreter(15, 0); }},
  };
  // type is captured by value, as each entry needs its own number. With searches = 2, items 1 and
  // 2 search and item 3 repeats.
  for (int type = 1; type <= searches; ++type)
    choices.push_back(
        {searchTitle, type, kPrintLevel, [&f, type] { FormSearchRecords(f, type, false); }});
  // searchType is read when the item is chosen, so it is the latest search, not the one current
  // when the list was built.
  choices.push_back(
      {searchTitle, searches + 1, kPrintLevel, [&f] { FormSearchRecords(f, f.searchType, true); }});
  return choices;
}

// Saving comes first because a listing such as PrintRecordTable reads the file, not the form's
// edits.
std::function<void()> FormPrintChoice(RecordForm& f, std::function<void()> listing) {
  return [&f, listing] {
    FormSaveCheck(f);
    listing();
  };
}

}  // namespace common
