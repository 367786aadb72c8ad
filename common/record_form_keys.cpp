// The key table of the form with its level gates, and the key loop.
#include <array>

#include "common/record_form.h"
#include "common/screens.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "ui/screen.h"

namespace common {

namespace {

using plat::Extended;
constexpr FormRedraw kLoop = FormRedraw::KeyLoop;
constexpr FormRedraw kFull = FormRedraw::Full;
constexpr FormRedraw kValues = FormRedraw::ValuesOnly;
constexpr char kFormWindowTitle[] = "Hit F1 for Menu  -  Hit <ESC> to Quit";

struct FormKey {
  plat::KeyString key;
  int level;
  bool click;  // sounded before the gate is asked
  FormRedraw (*act)(RecordForm&);
};

// The save check runs while the current record number is still the edited
// record's (a jump that set the number first would write the edits into
// the record it jumps to), and a save that failed stays on the record so
// the edits are not read over.
FormRedraw Move(RecordForm& f, void (*move)(RecordForm&), long step, long from = 0) {
  if (FormSaveCheck(f) == FormSaveOutcome::Failed) return kFull;
  if (from > 0) f.current = from;
  f.step = step;
  move(f);
  return kValues;
}

FormRedraw MoveCursor(RecordForm& f, int by) {
  KeyClick();
  const size_t count = f.spec->fields.size();
  if (count == 0) return kLoop;
  ShowFormField(f, *CursorField(f), f.attrs.windowText);
  f.cursor = (f.cursor + count + by) % count;
  return kLoop;
}

// A save that failed keeps the form open, so the edit is not lost.
FormRedraw Quit(RecordForm& f) {
  if (FormSaveCheck(f) == FormSaveOutcome::Failed) return kFull;
  CloseRecordForm(f, 0);
}

using F = RecordForm;
// clang-format off
const std::array<FormKey, 19> kFormKeys{{
    {"\x01", kEditLevel, true, [](F& f) { AddFormRecord(f); return kFull; }},
    {"\x03", kEditLevel, true, [](F& f) { CopyFormRecord(f); return kFull; }},
    {"\x04", kDeleteLevel, true, [](F& f) { DeleteFormRecord(f); return kFull; }},
    {"\x13", kViewLevel, true, [](F& f) { FormSaveCheck(f); return kLoop; }},
    {"\x0E", kEditLevel, true, [](F& f) { FormNotes(f); return kFull; }},
    {"\x0C", kPrintLevel, true, [](F& f) { FormSearchRecords(f, f.searchType, true); return kFull; }},
    {"\x08", kViewLevel, true, [](F& f) { FormQuickHelp(f); return kFull; }},
    {"\x1B", kViewLevel, false, Quit},
    {"\r", kEditLevel, false, [](F& f) { EditCursorField(f); return kLoop; }},
    {Extended(plat::kDel), kEditLevel, false, [](F& f) { BlankCursorField(f); return kLoop; }},
    {Extended(plat::kPgDn), kViewLevel, false, [](F& f) { return Move(f, FormMoveForward, 1); }},
    {Extended(plat::kCtrlPgDn), kViewLevel, false, [](F& f) { return Move(f, FormMoveForward, 10); }},
    {Extended(plat::kPgUp), kViewLevel, false, [](F& f) { return Move(f, FormMoveBack, 1); }},
    {Extended(plat::kCtrlPgUp), kViewLevel, false, [](F& f) { return Move(f, FormMoveBack, 10); }},
    {Extended(plat::kHome), kViewLevel, false, [](F& f) { return Move(f, FormMoveBack, 1, 1); }},
    // From one past the capacity, so the record at the capacity is looked at first.
    {Extended(plat::kEnd), kViewLevel, false, [](F& f) { return Move(f, FormMoveBack, 1, f.capacity + 1); }},
    {Extended(plat::kUp), kViewLevel, false, [](F& f) { return MoveCursor(f, -1); }},
    {Extended(plat::kDown), kViewLevel, false, [](F& f) { return MoveCursor(f, +1); }},
    {Extended(plat::kF1), kViewLevel, false, [](F& f) { return f.onMenu ? f.onMenu() : kLoop; }},
}};
// clang-format on

FormRedraw KeyLoop(RecordForm& f) {
  for (;;) {
    if (const FormField* field = CursorField(f)) ShowFormField(f, *field, f.attrs.highlight);
    const plat::KeyString key = WaitKeyWithClock(2, 72, f.attrs.windowText, f.idleStart);
    if (key.empty()) {
      ScreenSaver(f.cfg);
      return kFull;
    }
    const FormRedraw r = HandleFormKey(f, key);
    if (r != kLoop) return r;
  }
}

}  // namespace

KeyLevels RecordFormKeyLevels() {
  KeyLevels keys;
  for (const FormKey& k : kFormKeys) keys.push_back({k.key, k.level});
  return keys;
}

FormRedraw HandleFormKey(RecordForm& f, const plat::KeyString& key) {
  if (f.onKey)
    if (const std::optional<FormRedraw> r = f.onKey(key)) return *r;
  for (const FormKey& k : kFormKeys) {
    if (k.key != key) continue;
    if (k.click) KeyClick();
    // A refused key does nothing.
    return f.level >= k.level ? k.act(f) : kLoop;
  }
  // A typed character starts the edit of the field under the cursor.
  if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 && key[0] != 127 &&
      f.level >= kEditLevel)
    EditCursorField(f, static_cast<unsigned char>(key[0]));
  return kLoop;
}

void RunFormLoop(RecordForm& f) {
  FormRedraw r = kFull;
  for (;;) {
    if (r == kFull) DrawForm(f, kFormWindowTitle);
    ShowFormValues(f);
    f.idleStart = plat::clock().seconds();
    ui::SaveScreen(f.screens[kFormImage]);
    r = KeyLoop(f);
  }
}

}  // namespace common
