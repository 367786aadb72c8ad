// The valve search over VALVE.LST up to the valve capacity.
#include "valve/valve_search.h"

#include "common/pattern_search.h"
#include "ui/screen.h"

namespace valve {

namespace {

struct SearchKind {
  const char* title;
  int field;
};
constexpr SearchKind kKinds[] = {
    {"Valve Name Search", kValveDesc1},
    {"Valve Number Search", kValveNumber},
    {"Valve Serial Number Search", kValveSerial},
};

// Before any search of the session the type is the first one.
const SearchKind& KindOf(int type) {
  return kKinds[type >= kSearchName && type <= kSearchSerial ? type - 1 : 0];
}

}  // namespace

void ValveSearch(ValveState& s) {
  ValveSaveCheck(s);
  ui::SaveScreen(s.screens[kSearchImage]);
  const SearchKind& kind = KindOf(s.searchType);
  const common::SearchBox box{kind.title, kind.title, s.attrs.prompt, s.attrs.windowText};
  long after = 0;
  if (!s.findAgain) {
    common::AskSearchPattern(box, s.searchPattern);
  } else {
    // No pattern typed yet in this session: nothing to continue.
    if (s.searchPattern.empty()) return;
    if (s.valves.eof() || s.current > s.valveCapacity) return;
    after = s.current;
  }
  common::Record r(common::kValveLayout);
  const long found = common::ScanForPattern(box, s.searchPattern, !s.findAgain, after,
                                            s.valveCapacity, [&](long n, std::string& key) {
                                              r.read(s.valves, n);
                                              key = r.get(kind.field);
                                              return !s.valves.eof();
                                            });
  if (found != 0) {
    ReadValve(s, found);
    ui::RestoreScreen(s.screens[kSearchImage]);
    return;
  }
  common::ShowFileNotFound(box);
  // The current record stays, with any changes the save check kept; the
  // file's end-of-file state is that of reading it again.
  r.read(s.valves, s.current);
}

}  // namespace valve
