// The terminal back end: raw keyboard, the painted screen, resizes, and the
// hand-over of the terminal to child programs.
#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/endrequest.h"
#include "platform/errors.h"

namespace plat {

namespace {

constexpr int kDefaultEscDelayMs = 25;
constexpr int kMaxEscDelayMs = 5000;

// The Linux console's shift state, for keys whose Ctrl form it does not
// send.  A plain function: the key decoder takes a function pointer.
int gConsoleFd = -1;
int ConsoleShiftState() {
  char state = 6;  // TIOCLINUX subcode: shift state
  if (gConsoleFd < 0 || ioctl(gConsoleFd, TIOCLINUX, &state) != 0) return 0;
  return static_cast<unsigned char>(state);
}

int EscDelayFromEnvironment() {
  const char* text = std::getenv("RUX_ESCDELAY");
  if (text == nullptr || *text == '\0') return kDefaultEscDelayMs;
  char* end = nullptr;
  const long ms = std::strtol(text, &end, 10);
  if (*end != '\0' || ms < 0) return kDefaultEscDelayMs;
  return static_cast<int>(std::min<long>(ms, kMaxEscDelayMs));
}

int MillisecondsLeft(std::chrono::steady_clock::time_point deadline) {
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return static_cast<int>(std::max<long long>(0, left.count()));
}

}  // namespace

TerminalConsole::TerminalConsole(int inFd, int outFd, const char* termName)
    : inFd_(inFd), outFd_(outFd), caps_(ReadTerminalCaps(inFd, termName)), painter_(caps_) {
  if (!isatty(inFd_) || tcgetattr(inFd_, &saved_) != 0)
    throw RuntimeError(kDeviceIOError, "the keyboard is not a terminal");
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) ThrowErrno(errno, "wake pipe");
  wakeRead_ = fds[0];
  wakeWrite_ = fds[1];
  for (const auto& [bytes, key] : caps_.keys) decoder_.addSequence(bytes, key);
  if (caps_.linuxConsole) {
    gConsoleFd = inFd_;
    decoder_.setConsoleModifiers(&ConsoleShiftState);
  }
  escDelayMs_ = EscDelayFromEnvironment();
  takeTerminal();
  querySize();
}

TerminalConsole::~TerminalConsole() {
  shutdown();
  close(wakeRead_);
  close(wakeWrite_);
  if (gConsoleFd == inFd_) gConsoleFd = -1;
}

// No signals from Ctrl-C, no flow control from Ctrl-S/Ctrl-Q, Enter as CR,
// every byte as it is typed; no wrap at the right margin.
void TerminalConsole::takeTerminal() {
  termios raw = saved_;
  raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  raw.c_oflag &= ~OPOST;
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(inFd_, TCSADRAIN, &raw);
  send(painter_.takeoverSequence());
}

// A size the terminal does not tell (0 x 0) counts as big enough.
void TerminalConsole::querySize() {
  winsize ws{};
  if ((ioctl(outFd_, TIOCGWINSZ, &ws) == 0 || ioctl(inFd_, TIOCGWINSZ, &ws) == 0) &&
      ws.ws_row > 0 && ws.ws_col > 0) {
    rows_ = ws.ws_row;
    cols_ = ws.ws_col;
  } else {
    rows_ = kRows;
    cols_ = kCols;
  }
}

bool TerminalConsole::tooSmall() const {
  return rows_ < kRows || cols_ < kCols;
}

CursorState TerminalConsole::cursorState() const {
  return {cursorRow, cursorCol, cursorVisible, cursorShape};
}

std::string TerminalConsole::restoreBytes() const {
  return painter_.restoreSequence(cursorState());
}

void TerminalConsole::send(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(outFd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      bytesSent_ += static_cast<std::uint64_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{outFd_, POLLOUT, 0};
      poll(&p, 1, 1000);
    } else {
      // The terminal is gone or refuses output: what it shows is unknown.
      painter_.forget();
      return;
    }
  }
}

void TerminalConsole::flush() {
  if (suspended_ || finished_) return;
  std::string out;
  if (tooSmall()) {
    painter_.paintTooSmall(rows_, cols_, out);
  } else {
    painter_.paint(cells, cursorState(), out);
  }
  send(out);
  UpdateTerminalRestore(*this);
}

void TerminalConsole::repaintAll() {
  querySize();
  painter_.forget();
  flush();
}

void TerminalConsole::handleWakeups() {
  char events[64];
  bool resized = false, continued = false;
  for (;;) {
    const ssize_t n = read(wakeRead_, events, sizeof events);
    if (n <= 0) break;
    resized = resized || std::find(events, events + n, 'w') != events + n;
    continued = continued || std::find(events, events + n, 'c') != events + n;
  }
  if (suspended_ || finished_) return;
  if (continued) {
    // The shell may have reset the modes while the program was stopped.
    takeTerminal();
  }
  if (resized || continued) repaintAll();
}

void TerminalConsole::readInput() {
  char bytes[512];
  const ssize_t n = read(inFd_, bytes, sizeof bytes);
  if (n > 0) {
    decoder_.feed(std::string(bytes, static_cast<std::size_t>(n)));
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  terminalClosed();
}

// A hang-up may be seen here before its SIGHUP arrives; a program that
// ends in order on the signal ends the same way on this.
void TerminalConsole::terminalClosed() {
  if (!EndRequestsCaught()) throw RuntimeError(kDeviceIOError, "the terminal was closed");
  RequestEnd(SIGHUP);
}

// The next decoded key.  While the terminal is too small to show the
// screen, typed keys are dropped: the user cannot see what they would do.
KeyString TerminalConsole::takeKey(bool escDelayOver) {
  for (;;) {
    KeyString k = decoder_.next(escDelayOver);
    if (decoder_.pending() && !wasPending_) pendingSince_ = Clock::now();
    wasPending_ = decoder_.pending();
    if (k.empty() || !tooSmall()) return k;
  }
}

bool TerminalConsole::escDelayPassed() const {
  return wasPending_ && Clock::now() - pendingSince_ >= std::chrono::milliseconds(escDelayMs_);
}

KeyString TerminalConsole::readKey(int timeoutMs) {
  flush();
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
  for (;;) {
    // The key read that called us answers the request.
    if (PendingEndRequest() != 0) return "";
    if (KeyString k = takeKey(escDelayPassed()); !k.empty()) return k;

    int waitMs = timeoutMs < 0 ? -1 : MillisecondsLeft(deadline);
    if (wasPending_) {
      const int escLeft = MillisecondsLeft(pendingSince_ + std::chrono::milliseconds(escDelayMs_));
      waitMs = waitMs < 0 ? escLeft : std::min(waitMs, escLeft);
    }
    pollfd fds[2] = {{inFd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    const int n = poll(fds, 2, waitMs);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, "keyboard");
    }
    if (n == 0) {
      if (escDelayPassed()) continue;  // decode what is there, a lone Esc included
      if (timeoutMs >= 0 && MillisecondsLeft(deadline) == 0) return "";
      continue;
    }
    if (fds[1].revents & POLLIN) handleWakeups();
    if (fds[0].revents & POLLIN) {
      readInput();
    } else if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      terminalClosed();
      continue;
    }
    if (timeoutMs >= 0 && MillisecondsLeft(deadline) == 0 && !decoder_.pending()) {
      if (KeyString k = takeKey(false); !k.empty()) return k;
      return "";
    }
  }
}

void TerminalConsole::suspend() {
  if (suspended_ || finished_) return;
  flush();
  send(restoreBytes());
  tcsetattr(inFd_, TCSADRAIN, &saved_);
  suspended_ = true;
  UpdateTerminalRestore(*this);
}

void TerminalConsole::resume() {
  if (!suspended_ || finished_) return;
  suspended_ = false;
  takeTerminal();
  repaintAll();
}

void TerminalConsole::bell() {
  if (suspended_ || finished_) return;
  flush();
  send("\a");
}

void TerminalConsole::shutdown() {
  if (finished_) return;
  if (!suspended_) {
    flush();
    send(restoreBytes());
  }
  tcsetattr(inFd_, TCSADRAIN, &saved_);
  finished_ = true;
  RemoveTerminalRestore(*this);
}

}  // namespace plat
