// The menu bar of a companion form and its dispatch through the
// program's table of choices with their level gates.
#include "common/record_form.h"
#include "common/screens.h"
#include "ui/menubar.h"
#include "ui/screen.h"
#include "ui/window.h"

namespace common {

namespace {

// Colours of the menu bar and its lists.
constexpr int kBarAttr = 30, kHotAttr = 31, kListAttr = 120, kItemAttr = 112;
constexpr int kShadowStyle = 2;

}  // namespace

FormRedraw RunFormMenu(RecordForm& f, const ui::MenuTable& menu,
                       const std::vector<FormChoice>& choices) {
  KeyClick();
  if (const FormField* field = CursorField(f)) ShowFormField(f, *field, f.attrs.windowText);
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
    c.act();
    return FormRedraw::Full;
  }
  return FormRedraw::ValuesOnly;
}

}  // namespace common
