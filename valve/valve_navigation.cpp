// Paging through VALVE.LST: MoveForward and MoveBack skip free slots and
// turn round at the capacity and at record 1.
#include "common/config.h"
#include "valve/valve.h"

namespace valve {

namespace {

// Only the live records up to the capacity count: with none of them, the
// two moves would hand over to each other for ever.
bool AnyLiveRecord(ValveState& s) {
  return FirstLiveRecord(s) != 0;
}

// Records past the end of the file are free slots.  A capacity far above
// the file's size must not make a move read them one by one: the search
// passes over them at once, with the same outcome.
long LastInFile(ValveState& s) {
  return s.valves.recordCount();
}

// Every move starts with the save check.  A record whose save failed is
// kept on the form with its edits, still to be saved: moving on would
// read another record over them.
bool SaveChecked(ValveState& s) {
  return RunSaveCheck(s) != SaveOutcome::Failed;
}

void SearchForward(ValveState& s) {
  if (s.current + s.step >= s.valveCapacity) CatchUpCapacity(s);
  long n = s.current + s.step;
  if (n >= s.valveCapacity) n = s.valveCapacity;
  ReadValve(s, n);
  if (IsLive(s.record)) return;
  for (;;) {
    ++n;
    if (n > LastInFile(s) && n < s.valveCapacity) n = s.valveCapacity;
    ReadValve(s, n);
    if (IsLive(s.record)) return;
    if (n >= s.valveCapacity) {
      s.current = s.valveCapacity;
      s.step = 1;
      MoveBack(s);
      return;
    }
  }
}

void SearchBack(ValveState& s) {
  long n = s.current - s.step;
  if (n <= 1) n = 1;
  if (const long last = LastInFile(s); n > last) n = last < 1 ? 1 : last;
  ReadValve(s, n);
  if (IsLive(s.record)) return;
  while (n > 1) {
    --n;
    ReadValve(s, n);
    if (IsLive(s.record)) return;
  }
  s.current = 1;
  s.step = 1;
  if (!AnyLiveRecord(s)) {
    ReadValve(s, 1);
    return;
  }
  MoveForward(s);
}

}  // namespace

// The capacity raised to the entry of MASTER.CFG when another user's add
// has raised it since this program read it, so that the valves added past
// the old capacity are paged to as well; never lowered.
void CatchUpCapacity(ValveState& s) {
  if (common::CatchUpCapacityEntry(s.cfg, common::kCapValve, s.valveCapacity))
    s.valveCapacity = s.cfg.capacity(common::kCapValve);
}

void MoveForward(ValveState& s) {
  if (SaveChecked(s)) SearchForward(s);
}

void MoveBack(ValveState& s) {
  if (SaveChecked(s)) SearchBack(s);
}

// The record is saved to the slot it came from before the search is given
// its starting number.
void MoveBackFrom(ValveState& s, long from) {
  if (!SaveChecked(s)) return;
  // From the capacity (End): from past the valves another user added too.
  if (from >= s.valveCapacity) {
    CatchUpCapacity(s);
    from = s.valveCapacity;
  }
  s.current = from;
  SearchBack(s);
}

}  // namespace valve
