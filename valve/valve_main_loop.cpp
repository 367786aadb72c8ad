// The form's main loop and its key table with the level gates and the
// redraw each key is followed by.
#include <array>

#include "common/levels.h"
#include "common/screens.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "ui/screen.h"
#include "valve/valve.h"
#include "valve/valve_search.h"

namespace valve {

namespace {

using plat::Extended;

using common::kAnyLevel;
using common::kDeleteLevel;
using common::kEditLevel;
using common::kNotesLevel;
using common::kPrintLevel;

struct FormKey {
  plat::KeyString key;
  int level;
  Redraw refused;  // what follows when the gate refuses
  Redraw (*act)(ValveState&);
};

Redraw Clicked(ValveState& s, void (*operation)(ValveState&), Redraw afterwards) {
  operation(s);
  return afterwards;
}

Redraw Move(ValveState& s, void (*move)(ValveState&), long step) {
  s.step = step;
  move(s);
  return Redraw::ValuesOnly;
}

Redraw Jump(ValveState& s, long from) {
  s.step = 1;
  MoveBackFrom(s, from);
  return Redraw::ValuesOnly;
}

Redraw MoveField(ValveState& s, int by) {
  common::KeyClick();
  ShowValveField(s, s.field, s.attrs.windowText);
  s.field += by;
  if (s.field < kFirstFormField) s.field = kLastFormField;
  if (s.field > kLastFormField) s.field = kFirstFormField;
  return Redraw::KeyLoop;
}

Redraw SearchAgain(ValveState& s) {
  s.findAgain = true;
  ValveSearch(s);
  return Redraw::Full;
}

[[noreturn]] Redraw Quit(ValveState& s) {
  ValveSaveCheck(s);
  ValveExit(s);
}

using S = ValveState;
constexpr Redraw kLoop = Redraw::KeyLoop;
constexpr Redraw kFull = Redraw::Full;
constexpr Redraw kValues = Redraw::ValuesOnly;

// Keys with a click of their own sound it before the gate is asked; the
// paging keys get theirs from the save check.
// clang-format off
const std::array<FormKey, 9> kFormKeys{{
    {"\x08", kAnyLevel, kLoop, [](S& s) { return Clicked(s, QuickHelp, kLoop); }},
    {"\x01", kEditLevel, kFull, [](S& s) { return Clicked(s, AddValve, kFull); }},
    {"\x13", kAnyLevel, kLoop, [](S& s) { return Clicked(s, ValveSaveCheck, kLoop); }},
    {"\x0C", kPrintLevel, kValues, SearchAgain},
    {Extended(plat::kDel), kDeleteLevel, kFull, [](S& s) { return Clicked(s, DeleteValve, kFull); }},
    {"\x0E", kNotesLevel, kFull, [](S& s) { return Clicked(s, ValveNotes, kFull); }},
    {"\x03", kEditLevel, kFull, [](S& s) { return Clicked(s, CopyValve, kFull); }},
    {"\x1B", kAnyLevel, kLoop, Quit},
    // Editing is level 3 as everywhere else in the suite: a view-only user
    // must not change a valve.
    {"\r", kEditLevel, kLoop, [](S& s) { return Clicked(s, EditValveField, kLoop); }},
}};
// The keys that sound no click before they act.
const std::array<FormKey, 9> kQuietKeys{{
    {Extended(plat::kPgDn), kAnyLevel, kLoop, [](S& s) { return Move(s, MoveForward, 1); }},
    {Extended(plat::kCtrlPgDn), kAnyLevel, kLoop, [](S& s) { return Move(s, MoveForward, 10); }},
    {Extended(plat::kPgUp), kAnyLevel, kLoop, [](S& s) { return Move(s, MoveBack, 1); }},
    {Extended(plat::kCtrlPgUp), kAnyLevel, kLoop, [](S& s) { return Move(s, MoveBack, 10); }},
    {Extended(plat::kHome), kAnyLevel, kLoop, [](S& s) { return Jump(s, 1); }},
    {Extended(plat::kEnd), kAnyLevel, kLoop, [](S& s) { return Jump(s, s.valveCapacity); }},
    {Extended(plat::kUp), kAnyLevel, kLoop, [](S& s) { return MoveField(s, -1); }},
    {Extended(plat::kDown), kAnyLevel, kLoop, [](S& s) { return MoveField(s, +1); }},
    {Extended(plat::kF1), kAnyLevel, kLoop, RunValveMenu},
}};
// clang-format on

template <size_t N>
const FormKey* Find(const std::array<FormKey, N>& table, const plat::KeyString& key) {
  for (const FormKey& k : table)
    if (k.key == key) return &k;
  return nullptr;
}

// One pass of the key loop up to a key that needs a redraw.
Redraw KeyLoop(ValveState& s) {
  for (;;) {
    ShowValveField(s, s.field, s.attrs.highlight);
    const plat::KeyString key =
        common::WaitKeyWithClock(kClockRow, kClockColumn, s.attrs.windowText, s.idleStart);
    if (key.empty()) {
      common::ScreenSaver(s.cfg);
      return Redraw::Full;
    }
    const Redraw r = HandleFormKey(s, key);
    if (r != Redraw::KeyLoop) return r;
  }
}

}  // namespace

common::KeyLevels ValveKeyLevels() {
  common::KeyLevels keys;
  for (const FormKey& k : kFormKeys) keys.push_back({k.key, k.level});
  for (const FormKey& k : kQuietKeys) keys.push_back({k.key, k.level});
  return keys;
}

Redraw HandleFormKey(ValveState& s, const plat::KeyString& key) {
  if (const FormKey* k = Find(kFormKeys, key)) {
    common::KeyClick();
    return s.level >= k->level ? k->act(s) : k->refused;
  }
  if (const FormKey* k = Find(kQuietKeys, key)) return k->act(s);
  return Redraw::KeyLoop;
}

void MainLoop(ValveState& s) {
  Redraw r = Redraw::Full;
  for (;;) {
    if (r == Redraw::Full) DrawValveForm(s);
    ShowValveFields(s);
    s.idleStart = plat::clock().seconds();
    ui::SaveScreen(s.screens[kFormImage]);
    r = KeyLoop(s);
  }
}

}  // namespace valve
