#include "platform/keys.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/endrequest.h"

namespace plat {

namespace {

// How long a polling read sleeps inside the poll when no key is waiting:
// short enough for a live clock and menus, long enough to use no CPU.
constexpr int kPollMs = 50;

struct KeyboardState {
  bool f10Trap = false;
  bool insertOn = false;     // the toggle as this program last knew it
  bool insertKnown = false;  // false: read the state file at the next look
  int editStart = 0;
  std::string ownStateFile;      // the state file name this process chose
  bool stateFileFailed = false;  // no name could be had: keep it local
  ~KeyboardState() {
    if (!ownStateFile.empty()) unlink(ownStateFile.c_str());
  }
};

KeyboardState& state() {
  static KeyboardState s;
  return s;
}

const char* kInsertStateVar = "RUX_INSERT_STATE";

// The first program of a session chooses the state file's name and hands
// it to its children through the environment; the file itself is made by
// whichever program first flips the toggle, so a child's change is seen
// by its parent afterwards, and a session that never flips it leaves
// nothing behind.  The first program removes the file when it ends.
std::string insertStateFile(bool choose) {
  if (const char* p = std::getenv(kInsertStateVar); p && *p) return p;
  if (!choose || state().stateFileFailed) return "";
  std::string name = "/tmp/rux-insert.XXXXXX";
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    state().stateFileFailed = true;
    return "";
  }
  close(fd);
  unlink(name.c_str());  // only the unique name is wanted for now
  setenv(kInsertStateVar, name.c_str(), 1);
  if (!state().ownStateFile.empty()) unlink(state().ownStateFile.c_str());
  state().ownStateFile = name;
  return name;
}

// Every key read goes through here.  The state file's name is chosen
// before any child can be started (children start only after some key),
// and the Insert key flips the toggle whoever reads it, as the keyboard
// itself did; the key is still handed on.
KeyString checked(KeyString k) {
  ThrowIfEndRequested();
  insertStateFile(true);
  if (k == Extended(kInsert)) SetInsert(!InsertOn());
  if (state().f10Trap && k == Extended(kF10)) throw F10Pressed();
  return k;
}

}  // namespace

void EnableF10Trap(bool on) {
  state().f10Trap = on;
}
bool F10TrapEnabled() {
  return state().f10Trap;
}

// A pending end request is answered before the screen is brought up to
// date: the terminal may be gone.
KeyString InKey() {
  ThrowIfEndRequested();
  return checked(console().readKey(kPollMs));
}

KeyString TypedKey() {
  ThrowIfEndRequested();
  return checked(console().readKey(0));
}

KeyString WaitKey() {
  ThrowIfEndRequested();
  for (;;) {
    KeyString k = checked(console().readKey(-1));
    if (!k.empty()) return k;
  }
}

// Only one program runs at a time and a parent waits for its child, so the
// toggle can change under a program only while a child runs: the file is
// read at the first look and after each child, not before every key.
bool InsertOn() {
  KeyboardState& st = state();
  if (st.insertKnown) return st.insertOn;
  st.insertKnown = true;
  const std::string file = insertStateFile(false);
  if (file.empty()) return st.insertOn;
  const int fd = open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return st.insertOn;
  char c = '0';
  if (read(fd, &c, 1) == 1) st.insertOn = c == '1';
  close(fd);
  return st.insertOn;
}

void ReloadInsertState() {
  state().insertKnown = false;
}

void SetInsert(bool on) {
  state().insertOn = on;
  state().insertKnown = true;
  const std::string file = insertStateFile(true);
  if (file.empty()) return;
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const char c = on ? '1' : '0';
  (void)!write(fd, &c, 1);
  close(fd);
}

int TakeEditStart() {
  int v = state().editStart;
  state().editStart = 0;
  return v;
}

void StoreEditStart(int offset) {
  state().editStart = offset;
}

}  // namespace plat
