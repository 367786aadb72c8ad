// The key table of the task form: each key, the security level it needs
// and where the main loop goes on afterwards.  A key refused for a too
// low level, and a key not in the table, does nothing.
#include <array>

#include "common/levels.h"
#include "common/screens.h"
#include "offplan/offplan.h"
#include "offplan/task_search.h"
#include "platform/keys.h"

namespace offplan {

namespace {

using common::kAnyLevel;
using common::kDeleteLevel;
using common::kEditLevel;
using common::kNotesLevel;
using common::kPrintLevel;

// One row of the dispatch table. HandleFormKey runs the action only when s.level is at least
// level, and hands the action's result on to the main loop unchanged.
struct FormKey {
  plat::KeyString key;
  int level;
  Next (*action)(OffplanState&);
};

using S = OffplanState;
using plat::Extended;

// Fits an operation that returns nothing to the table: click, run, then report a fixed next step.
// The result can't depend on how the operation went, so next must suit a refused or abandoned one
// too.
Next Clicked(S& s, void (*operation)(S&), Next next) {
  common::KeyClick();
  operation(s);
  return next;
}

Next BlankField(S& s) {
  common::KeyClick();
  constexpr std::array<int, 12> kBlanked{{0, 0, kTaskNumber, kTask1, kTask2, kTask3, kDateLastDone,
                                          0, kTimesPerYear, 0, kManHours, kLastDoneBy}};
  if (kBlanked.at(s.field) != 0) s.record.set(kBlanked.at(s.field), "");
  s.changed = true;
  return Next::FormRedraw;
}

// The line being left must be repainted in the plain colour before s.field changes, or its
// highlight would remain. FormPass highlights the new line on its next turn, so Stay is enough.
Next MoveCursor(S& s, int (*to)(int)) {
  common::KeyClick();
  ShowFormLine(s, s.field, s.attrs.value);
  s.field = to(s.field);
  return Next::Stay;
}

// The step is a distance in record numbers, not in records in use: 10 from record 5 aims at 15 and
// searches on from there if that one is free.
Next Move(S& s, void (*move)(S&, long), long step) {
  move(s, step);
  return Next::FormRedraw;
}

// clang-format off
const std::array<FormKey, 20> kFormKeys{{
    {Extended(plat::kDel), kEditLevel, BlankField},
    {"\x08", kAnyLevel, [](S& s) { ShortHelp(s); return Next::Stay; }},
    {"\x01", kEditLevel, [](S& s) { return Clicked(s, AddTaskRecord, Next::FullRedraw); }},
    {"\x13", kAnyLevel, [](S& s) { return Clicked(s, SavePrompt, Next::Stay); }},
    {"\x0C", kPrintLevel, [](S& s) { return Clicked(s, ContinueTaskSearch, Next::FullRedraw); }},
    {Extended(plat::kEnd), kAnyLevel, [](S& s) { LastRecord(s); return Next::FormRedraw; }},
    {Extended(plat::kHome), kAnyLevel, [](S& s) { FirstRecord(s); return Next::FormRedraw; }},
    {"\x04", kDeleteLevel, [](S& s) { return Clicked(s, DeleteTaskRecord, Next::FullRedraw); }},
    {"\x0E", kNotesLevel, [](S& s) { return Clicked(s, EditTaskNotes, Next::FullRedraw); }},
    {"\x03", kEditLevel, [](S& s) { return Clicked(s, CopyTaskRecord, Next::FullRedraw); }},
    {"\x1B", kAnyLevel, [](S& s) -> Next { ExitSequence(s); }},
    {Extended(plat::kPgDn), kAnyLevel, [](S& s) { return Move(s, ForwardRecords, 1); }},
    {Extended(plat::kCtrlPgDn), kAnyLevel, [](S& s) { return Move(s, ForwardRecords, 10); }},
    {Extended(plat::kPgUp), kAnyLevel, [](S& s) { return Move(s, BackRecords, 1); }},
    {Extended(plat::kCtrlPgUp), kAnyLevel, [](S& s) { return Move(s, BackRecords, 10); }},
    {Extended(plat::kUp), kAnyLevel, [](S& s) { return MoveCursor(s, PreviousFormLine); }},
    {Extended(plat::kDown), kAnyLevel, [](S& s) { return MoveCursor(s, NextFormLine); }},
    {" ", kAnyLevel, [](S& s) { return Clicked(s, ShowPartsScreen, Next::FullRedraw); }},
    {Extended(plat::kF1), kAnyLevel, [](S& s) { common::KeyClick(); return RunTaskMenu(s); }},
    {"\r", kAnyLevel, [](S& s) { common::KeyClick(); return RunTaskMenu(s); }},
}};
// clang-format on

bool IsEditCharacter(const plat::KeyString& key) {
  // Keys reported as more than one character are not typed text and must not start an edit.
  if (key.size() != 1) return false;
  const unsigned char c = static_cast<unsigned char>(key[0]);
  // From '#' to '~'. A space, '!' and '"' (32 to 34) fall below the range and start no edit.
  return c >= 35 && c <= 126;
}

}  // namespace

// Built from the table that HandleFormKey searches, so keys and levels can't drift apart. The
// characters that start an edit are not listed.
common::KeyLevels FormKeyLevels() {
  common::KeyLevels keys;
  for (const FormKey& k : kFormKeys) keys.push_back({k.key, k.level});
  return keys;
}

Next HandleFormKey(OffplanState& s, const plat::KeyString& key) {
  for (const FormKey& k : kFormKeys) {
    if (k.key != key) continue;
    // A refused key ends here and is not tried as an edit character.
    if (s.level < k.level) return Next::Stay;
    return k.action(s);
  }
  if (IsEditCharacter(key) && s.level >= kEditLevel) {
    // The typed character goes along, as it is already the first input of the edit.
    EditTaskLine(s, s.field, static_cast<unsigned char>(key[0]));
    return Next::FormRedraw;
  }
  return Next::Stay;
}

}  // namespace offplan
