// The process's own terminal: started once, and given back on every
// ending.  A fatal signal writes the prepared restore bytes and the saved
// modes (both async-signal-safe) and then dies of the same signal; a
// resize or a continue after a stop wakes the key wait through a pipe.
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "platform/endrequest.h"
#include "platform/errors.h"
#include "platform/screenhandover.h"
#include "platform/terminal.h"

namespace plat {

namespace {

constexpr std::size_t kMaxRestoreBytes = 128;

struct EmergencyRestore {
  const TerminalConsole* owner = nullptr;
  int inFd = -1, outFd = -1, wakeFd = -1;
  termios modes{};
  // Two buffers: a signal always finds one complete while the other is
  // being rewritten.
  char bytes[2][kMaxRestoreBytes]{};
  std::size_t length[2]{};
  volatile sig_atomic_t current = 0;
  volatile sig_atomic_t armed = 0;
  std::terminate_handler previousTerminate = nullptr;
};

EmergencyRestore gRestore;

constexpr std::array<int, 7> kFatalSignals = {SIGINT, SIGQUIT, SIGSEGV, SIGABRT,
                                              SIGBUS, SIGFPE,  SIGILL};
// Fatal too, unless the program ends in order on them (endrequest.h).
constexpr std::array<int, 2> kEndSignals = {SIGTERM, SIGHUP};

void RestoreNow() {
  if (!gRestore.armed) return;
  gRestore.armed = 0;
  const int i = gRestore.current;
  ssize_t ignored = write(gRestore.outFd, gRestore.bytes[i], gRestore.length[i]);
  (void)ignored;
  tcsetattr(gRestore.inFd, TCSADRAIN, &gRestore.modes);
}

void Wake(char event) {
  const int saved = errno;
  ssize_t ignored = write(gRestore.wakeFd, &event, 1);
  (void)ignored;
  errno = saved;
}

void Handle(int sig, void (*handler)(int), int flags) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  sigaction(sig, &sa, nullptr);
}

// Dies of the same signal once the terminal is given back.
void OnFatalSignal(int sig) {
  RestoreNow();
  Handle(sig, SIG_DFL, 0);
  raise(sig);  // delivered when the handler returns
}

// A program that answers requests is left to end in order.  A hang-up
// may be told more than once (by the shell passing it on, by the kernel
// when the session leader goes, by the terminal itself), so only a second
// SIGTERM, someone insisting, ends it at once.
volatile sig_atomic_t gTermSeen = 0;

void OnEndSignal(int sig) {
  if (!EndRequestsCaught() || (sig == SIGTERM && gTermSeen)) {
    OnFatalSignal(sig);
    return;
  }
  if (sig == SIGTERM) gTermSeen = 1;
  RequestEnd(sig);
  Wake('e');
}

void OnResize(int) {
  Wake('w');
}
void OnContinue(int) {
  Wake('c');
}

void OnStop(int sig) {
  const sig_atomic_t wasArmed = gRestore.armed;
  RestoreNow();
  const int saved = errno;
  Handle(sig, SIG_DFL, 0);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);  // stops here until continued
  Handle(sig, OnStop, SA_RESTART);
  // Until the key wait takes the terminal again, an ending still gives it
  // back.
  gRestore.armed = wasArmed;
  errno = saved;
  Wake('c');  // raw mode and a repaint again
}

void OnTerminate() {
  RestoreNow();
  if (gRestore.previousTerminate) gRestore.previousTerminate();
  std::abort();
}

// A normal exit that did not shut the console down still shows the last
// screen and gives the terminal back.
void AtExit() {
  if (gRestore.owner == nullptr) return;
  try {
    const_cast<TerminalConsole*>(gRestore.owner)->shutdown();
  } catch (...) {
    RestoreNow();
  }
}

}  // namespace

void InstallTerminalRestore(TerminalConsole& terminal) {
  static bool handlersInstalled = false;
  gRestore.owner = &terminal;
  gRestore.inFd = STDIN_FILENO;
  gRestore.outFd = STDOUT_FILENO;
  gRestore.wakeFd = terminal.wakeFd();
  gRestore.modes = terminal.savedModes();
  UpdateTerminalRestore(terminal);
  if (handlersInstalled) return;
  handlersInstalled = true;
  for (int sig : kFatalSignals) Handle(sig, OnFatalSignal, 0);
  for (int sig : kEndSignals) Handle(sig, OnEndSignal, SA_RESTART);
  Handle(SIGWINCH, OnResize, SA_RESTART);
  Handle(SIGCONT, OnContinue, SA_RESTART);
  Handle(SIGTSTP, OnStop, SA_RESTART);
  gRestore.previousTerminate = std::set_terminate(OnTerminate);
  std::atexit(AtExit);
}

void UpdateTerminalRestore(const TerminalConsole& terminal) {
  if (gRestore.owner != &terminal) return;
  if (terminal.suspended()) {
    gRestore.armed = 0;
    return;
  }
  const std::string bytes = terminal.restoreBytes();
  const int next = 1 - gRestore.current;
  const std::size_t n = std::min(bytes.size(), kMaxRestoreBytes);
  std::memcpy(gRestore.bytes[next], bytes.data(), n);
  gRestore.length[next] = n;
  gRestore.current = next;
  gRestore.armed = 1;
}

void RemoveTerminalRestore(const TerminalConsole& terminal) {
  if (gRestore.owner != &terminal) return;
  gRestore.armed = 0;
  gRestore.owner = nullptr;
}

void StartTerminalConsole() {
  static TerminalConsole* terminal = nullptr;
  if (terminal == nullptr) {
    if (!isatty(STDOUT_FILENO)) throw RuntimeError(kDeviceIOError, "the screen is not a terminal");
    // Never deleted: signal handlers and the exit handler may need it to
    // the very end.
    terminal = new TerminalConsole(STDIN_FILENO, STDOUT_FILENO);
    // A program started by another draws over what its caller showed.
    TakeInheritedScreen(terminal->cells);
    InstallTerminalRestore(*terminal);
  }
  setConsole(terminal);
}

}  // namespace plat
