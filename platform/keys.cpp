#include "platform/keys.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace plat {

namespace {

// How long a polling read sleeps inside the poll when no key is waiting:
// short enough for a live clock and menus, long enough to use no CPU.
constexpr int kPollMs = 50;

struct KeyboardState {
  bool f10Trap = false;
  bool insertLocal = false;  // used when no session state file exists
  int editStart = 0;
  std::string createdStateFile;  // the state file this process made
  bool stateFileFailed = false;  // no temporary file could be made: keep it local
  ~KeyboardState() {
    if (!createdStateFile.empty()) unlink(createdStateFile.c_str());
  }
};

KeyboardState& state() {
  static KeyboardState s;
  return s;
}

const char* kInsertStateVar = "RUX_INSERT_STATE";

// The first program of a session makes the state file and passes its name
// to its children through the environment, so a child's change is seen by
// its parent afterwards.
std::string insertStateFile(bool create) {
  if (const char* p = std::getenv(kInsertStateVar); p && *p) return p;
  if (!create || state().stateFileFailed) return "";
  std::string tmpl = "/tmp/rux-insert.XXXXXX";
  int fd = mkstemp(tmpl.data());
  if (fd < 0) {
    state().stateFileFailed = true;
    return "";
  }
  close(fd);
  setenv(kInsertStateVar, tmpl.c_str(), 1);
  if (!state().createdStateFile.empty()) unlink(state().createdStateFile.c_str());
  state().createdStateFile = tmpl;
  return tmpl;
}

// Every key read goes through here.  The state file is made before any
// child can be started (children start only after some key), and the
// Insert key flips the toggle whoever reads it, as the keyboard itself
// did; the key is still handed on.
KeyString checked(KeyString k) {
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

KeyString InKey() {
  return checked(console().readKey(kPollMs));
}

KeyString WaitKey() {
  for (;;) {
    KeyString k = checked(console().readKey(-1));
    if (!k.empty()) return k;
  }
}

bool InsertOn() {
  std::string file = insertStateFile(false);
  if (file.empty()) return state().insertLocal;
  int fd = open(file.c_str(), O_RDONLY);
  if (fd < 0) return state().insertLocal;
  char c = '0';
  ssize_t n = read(fd, &c, 1);
  close(fd);
  return n == 1 ? c == '1' : state().insertLocal;
}

void SetInsert(bool on) {
  state().insertLocal = on;
  std::string file = insertStateFile(true);
  if (file.empty()) return;
  int fd = open(file.c_str(), O_WRONLY | O_TRUNC);
  if (fd < 0) return;
  char c = on ? '1' : '0';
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
