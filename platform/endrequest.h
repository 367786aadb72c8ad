// A request from outside to end the program: SIGHUP (the terminal hung
// up, as when an SSH connection drops) or SIGTERM.
//
// A program that can end in order (files closed, its log line written, its
// session file removed) switches the request on with CatchEndRequests(true)
// once it has a terminal.  The signal then only sets a flag and wakes the
// key wait; the next key read (InKey, TypedKey, WaitKey) throws
// EndRequested, which the program catches beside F10 and answers by ending
// without its screens or questions.  A terminal that reports its hang-up
// before the signal arrives counts as SIGHUP.
//
// A program that never switches it on gives the terminal back and dies of
// the signal at once, as before; so does one that gets a second SIGTERM
// while it is ending (a hang-up may be told several times and never
// forces it).
#pragma once

#include <exception>

namespace plat {

struct EndRequested : std::exception {
  explicit EndRequested(int sig) : signal(sig) {}
  const char* what() const noexcept override { return "end requested"; }
  int signal;
};

void CatchEndRequests(bool on);
bool EndRequestsCaught();

// Records a request (async-signal-safe; the signal handler's).
void RequestEnd(int sig);
// The signal of the pending request, 0 when there is none.
int PendingEndRequest();
// Throws EndRequested when a request is pending.  The key reads call it;
// long work without key reads may call it between its steps.
void ThrowIfEndRequested();
// The exit status of a program that ended on request: 128 + the signal,
// as a shell reports a death by that signal.
int EndRequestStatus(int sig);
// Forgets a pending request (tests).
void ClearEndRequest();

}  // namespace plat
