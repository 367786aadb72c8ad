// Time of day and date, real or settable (tests).
#pragma once

#include <string>

namespace plat {

// The clock's seconds run from midnight up to this.
inline constexpr double kSecondsPerDay = 24 * 3600.0;

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since midnight, with fractions.
  virtual double seconds() = 0;
  // Calendar date.
  virtual int year() = 0;
  virtual int month() = 0;
  virtual int day() = 0;
};

Clock& clock();
void setClock(Clock* c);  // not owned; nullptr restores the real clock

// A clock that stands still until told to move.
class FakeClock : public Clock {
 public:
  FakeClock(int y = 1995, int m = 1, int d = 5, double secs = 8 * 3600.0)
      : y_(y), m_(m), d_(d), s_(secs) {}
  double seconds() override { return s_; }
  int year() override { return y_; }
  int month() override { return m_; }
  int day() override { return d_; }
  void set(int y, int m, int d, double secs) {
    y_ = y;
    m_ = m;
    d_ = d;
    s_ = secs;
  }
  void setSeconds(double s) { s_ = s; }
  void advance(double s) { s_ += s; }

 private:
  int y_, m_, d_;
  double s_;
};

// "hh:mm:ss" and "mm-dd-yyyy" of the current clock.
std::string TimeText();
std::string DateText();
// Sleeps (for real only with the real clock; a fake clock just advances).
void Pause(double seconds);

}  // namespace plat
