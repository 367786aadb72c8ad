// The company listings editor: one form for the manufacturers or the
// vendors, its key loop and its own error trap.
#include <array>

#include "common/screens.h"
#include "common/session.h"
#include "main/company.h"
#include "platform/errors.h"
#include "platform/keys.h"
#include "ui/screen.h"

namespace rux {

namespace {

constexpr int kAnyLevel = 0;
constexpr int kEditLevel = 3;

EditorStep Leave(CompanyEditorState& e) {
  return SavePrompt(e) ? EditorStep::Leave : EditorStep::Redraw;
}

// The save prompt comes while the current record is still the one edited:
// a jump that set the record first would write the edits over the record
// it jumps to.
EditorStep Jump(CompanyEditorState& e, long to, void (*move)(CompanyEditorState&, long)) {
  if (!SavePrompt(e)) return EditorStep::Redraw;
  e.current = to;
  move(e, 1);
  ShowCompanyValues(e);
  return EditorStep::Stay;
}

EditorStep Browse(CompanyEditorState& e, void (*move)(CompanyEditorState&, long), long step) {
  move(e, step);
  ShowCompanyValues(e);
  return EditorStep::Stay;
}

EditorStep MoveField(CompanyEditorState& e, int by) {
  common::KeyClick();
  ShowCompanyField(e, e.field, e.rux.cfg.attrs.windowText);
  e.field += by;
  if (e.field < kFirstFormField) e.field = kLastFormField;
  if (e.field > kLastFormField) e.field = kFirstFormField;
  return EditorStep::Stay;
}

EditorStep BlankField(CompanyEditorState& e) {
  common::KeyClick();
  if (OthersHaveCompanyRecord(e)) return EditorStep::Redraw;
  e.record.set(e.field, "");
  e.changed = true;
  ShowCompanyValues(e);
  return EditorStep::Stay;
}

EditorStep Menu(CompanyEditorState& e) {
  common::KeyClick();
  return RunCompanyMenu(e);
}

struct KeyAction {
  plat::KeyString key;
  int level;
  EditorStep (*action)(CompanyEditorState&);
};

using E = CompanyEditorState;
using plat::Extended;

// clang-format off
const std::array<KeyAction, 12> kKeyActions{{
    {"\x1b", kAnyLevel, [](E& e) { common::KeyClick(); return Leave(e); }},
    {Extended(plat::kPgDn), kAnyLevel, [](E& e) { return Browse(e, NextRecord, 1); }},
    {Extended(plat::kCtrlPgDn), kAnyLevel, [](E& e) { return Browse(e, NextRecord, 10); }},
    {Extended(plat::kEnd), kAnyLevel, [](E& e) { CatchUpCompanyCapacity(e); return Jump(e, e.capacity, NextRecord); }},
    {Extended(plat::kPgUp), kAnyLevel, [](E& e) { return Browse(e, PreviousRecord, 1); }},
    {Extended(plat::kCtrlPgUp), kAnyLevel, [](E& e) { return Browse(e, PreviousRecord, 10); }},
    {Extended(plat::kHome), kAnyLevel, [](E& e) { return Jump(e, 1, PreviousRecord); }},
    {Extended(plat::kUp), kAnyLevel, [](E& e) { return MoveField(e, -1); }},
    {Extended(plat::kDown), kAnyLevel, [](E& e) { return MoveField(e, +1); }},
    {Extended(plat::kF1), kAnyLevel, Menu},
    {"\r", kAnyLevel, Menu},
    {Extended(plat::kDel), kEditLevel, BlankField},
}};
// clang-format on

bool IsOvertypeKey(const plat::KeyString& key) {
  if (key.size() != 1) return false;
  const unsigned char c = static_cast<unsigned char>(key[0]);
  return c >= 32 && c <= 122;
}

EditorStep HandleKey(CompanyEditorState& e, const plat::KeyString& key) {
  for (const KeyAction& k : kKeyActions) {
    if (k.key != key) continue;
    if (e.rux.level < k.level) return EditorStep::Stay;
    return k.action(e);
  }
  if (IsOvertypeKey(key) && e.rux.level >= kEditLevel && !OthersHaveCompanyRecord(e))
    OvertypeCompanyField(e, static_cast<unsigned char>(key[0]));
  return EditorStep::Stay;
}

void OpenEditor(CompanyEditorState& e) {
  e.capacity = CompanyCapacity(e);
  common::AppendUserLog(e.rux.cfg,
                        common::TimedLine(std::string("  SHELL TO ") + e.list->fileName + " At "));
  OpenCompanyFile(e);
  e.changed = false;
  GoToFirstUsedRecord(e);
  e.field = kCompanyId;
}

// The file is closed on every way out of the editor.
EditorStep RunEditor(CompanyEditorState& e) {
  OpenEditor(e);
  DrawCompanyEditor(e);
  for (;;) {
    HoldShownCompanyRecord(e);
    ShowCompanyField(e, e.field, e.rux.cfg.attrs.highlight);
    const plat::KeyString key =
        common::WaitKeyWithClock(2, 72, e.rux.cfg.attrs.windowText, e.idleStart);
    if (key.empty()) {
      common::ScreenSaver(e.rux.cfg);
      DrawCompanyEditor(e);
      continue;
    }
    const EditorStep step = HandleKey(e, key);
    switch (step) {
      case EditorStep::Stay:
        break;
      case EditorStep::Redraw:
        DrawCompanyEditor(e);
        break;
      case EditorStep::Leave:
      case EditorStep::ExitProgram:
      case EditorStep::SwitchList:
        e.file.close();
        return step;
    }
  }
}

}  // namespace

// The exit sequence runs outside the editor's trap: an error in it is
// the program's, as it is everywhere else.
void CompanyEditor(RuxState& s, const std::string& selector) {
  const CompanyList* list = &CompanyListFor(selector);
  for (;;) {
    CompanyEditorState e(s);
    e.list = list;
    EditorStep step = EditorStep::Leave;
    try {
      step = RunEditor(e);
    } catch (const plat::RuntimeError& error) {
      e.file.close();
      common::RunErrorHandler(common::EditorErrorPrefix(e.list->fileName), error.number);
      ui::WaitKey();
      return;
    }
    if (step == EditorStep::ExitProgram) ExitSequence(s);
    if (step != EditorStep::SwitchList) return;
    list = &OtherCompanyList(*list);
  }
}

}  // namespace rux
