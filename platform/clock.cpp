/*
 * Supplies the time of day, the date and pauses through one replaceable clock. The host's clock
 * serves until setClock puts another in its place, and the text functions and Pause follow
 * whichever is current. A clock that is set is not owned, so it must outlive its use here.
 */
#include "platform/clock.h"

#include <time.h>

#include <cerrno>
#include <cmath>
#include <cstdio>

namespace plat {

namespace {

// The host's local time of day and date.
class RealClock : public Clock {
 public:
  double seconds() override {
    timespec now{};
    const tm t = Now(&now);
    return t.tm_hour * 3600.0 + t.tm_min * 60.0 + t.tm_sec + now.tv_nsec / 1e9;
  }
  int year() override { return Now().tm_year + 1900; }
  int month() override { return Now().tm_mon + 1; }
  int day() override { return Now().tm_mday; }

 private:
  // Hands back the instant it converted, so the fraction seconds() adds belongs to the same
  // second.
  static tm Now(timespec* now = nullptr) {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    if (now) *now = ts;
    tm t{};
    localtime_r(&ts.tv_sec, &t);
    return t;
  }
};

RealClock realClock;
Clock* currentClock = &realClock;

// A signal can cut nanosleep short; the loop then sleeps only the time left.
void SleepFor(double seconds) {
  timespec want{};
  want.tv_sec = static_cast<time_t>(seconds);
  want.tv_nsec = static_cast<long>((seconds - static_cast<double>(want.tv_sec)) * 1e9);
  timespec left{};
  while (nanosleep(&want, &left) != 0 && errno == EINTR) want = left;
}

}  // namespace

Clock& clock() {
  return *currentClock;
}

void setClock(Clock* c) {
  currentClock = c ? c : &realClock;
}

std::string TimeText() {
  // A settable clock may run past midnight; the time of day wraps as it would.
  double s = std::fmod(std::floor(clock().seconds()), kSecondsPerDay);
  // fmod keeps the sign: -1 becomes 86399, shown as 23:59:59.
  if (s < 0) s += kSecondsPerDay;
  const int whole = static_cast<int>(s);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", whole / 3600, whole / 60 % 60, whole % 60);
  return text;
}

std::string DateText() {
  Clock& c = clock();
  int m = 0, d = 0, y = 0;
  // Read again when midnight fell between the parts of the date.
  for (int attempt = 0; attempt < 3; ++attempt) {
    m = c.month();
    d = c.day();
    y = c.year();
    // The year was read between the two looks at month and day, so if those agree it belongs to
    // them.
    if (m == c.month() && d == c.day()) break;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", m, d, y);
  return text;
}

void Pause(double seconds) {
  // Written this way round so that NaN is turned away too.
  if (!(seconds > 0)) return;
  // A clock that is neither the real one nor a FakeClock makes Pause return at once.
  if (currentClock == &realClock) {
    SleepFor(seconds);
  } else if (auto* fake = dynamic_cast<FakeClock*>(currentClock)) {
    fake->advance(seconds);
  }
}

}  // namespace plat
