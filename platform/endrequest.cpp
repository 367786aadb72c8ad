/*
 * Holds the flags through which a signal handler and the program's ordinary code meet;
 * ThrowIfEndRequested turns a recorded signal into an exception.
 */
#include "platform/endrequest.h"

#include <signal.h>

namespace plat {

namespace {
volatile sig_atomic_t gCaught = 0;
volatile sig_atomic_t gPending = 0;
}  // namespace

void CatchEndRequests(bool on) {
  gCaught = on ? 1 : 0;
}

bool EndRequestsCaught() {
  return gCaught != 0;
}

void RequestEnd(int sig) {
  // The first signal is kept; later ones do not replace it.
  if (gPending == 0) gPending = sig;
}

int PendingEndRequest() {
  return gPending;
}

void ThrowIfEndRequested() {
  if (const int sig = gPending; sig != 0) throw EndRequested(sig);
}

int EndRequestStatus(int sig) {
  return 128 + sig;
}

void ClearEndRequest() {
  gPending = 0;
}

}  // namespace plat
