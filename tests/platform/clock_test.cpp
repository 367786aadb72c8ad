/*
 * Checks the replaceable clock behind the time and date texts and behind Pause. Each test installs
 * a clock with setClock and reads it back through TimeText, DateText and Pause; passing null
 * brings back the real clock. Pause moves a fake clock forward, returns at once for another
 * substitute, and sleeps only on the real one.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>
#include <time.h>

#include <chrono>

namespace {

// Installs a clock for the life of the test, the real one afterwards.
class ClockTest : public ::testing::Test {
 protected:
  // The installed clocks are locals of the test bodies, so the global pointer must let go of them
  // before the next test.
  ~ClockTest() override { plat::setClock(nullptr); }
};

// Fractions of a second are cut off, not rounded: 59.999 shows as 59. Seconds past midnight wrap
// in the time, but the date stays as set.
TEST_F(ClockTest, TimeAndDateTextsAreZeroPadded) {
  const struct {
    int y, m, d;
    double secs;
    const char* time;
    const char* date;
  } cases[] = {
      {2026, 3, 7, 9 * 3600 + 5 * 60 + 4.7, "09:05:04", "03-07-2026"},
      {1995, 12, 31, 23 * 3600 + 59 * 60 + 59.999, "23:59:59", "12-31-1995"},
      {2000, 1, 1, 0.0, "00:00:00", "01-01-2000"},
      // A settable clock moved past midnight shows the time of day.
      {2026, 1, 5, 24 * 3600 + 61.0, "00:01:01", "01-05-2026"},
  };
  plat::FakeClock fake;
  plat::setClock(&fake);
  for (const auto& c : cases) {
    fake.set(c.y, c.m, c.d, c.secs);
    EXPECT_EQ(plat::TimeText(), c.time) << c.secs;
    EXPECT_EQ(plat::DateText(), c.date);
  }
}

TEST_F(ClockTest, PauseAdvancesAFakeClockAtOnce) {
  plat::FakeClock fake(2026, 1, 5, 8 * 3600.0);
  plat::setClock(&fake);
  const auto start = std::chrono::steady_clock::now();
  plat::Pause(120);
  plat::Pause(1.5);
  plat::Pause(0);
  plat::Pause(-3);
  // 120 + 1.5; pauses of zero and less add nothing.
  EXPECT_DOUBLE_EQ(fake.seconds(), 8 * 3600.0 + 121.5);
  EXPECT_EQ(plat::TimeText(), "08:02:01");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

// A clock of a test that is neither real nor fake: Pause must not sleep.
class FrozenClock : public plat::Clock {
 public:
  double seconds() override { return 100.0; }
  int year() override { return 2026; }
  int month() override { return 2; }
  int day() override { return 3; }
};

TEST_F(ClockTest, PauseWithAnotherClockReturnsAtOnce) {
  FrozenClock frozen;
  plat::setClock(&frozen);
  const auto start = std::chrono::steady_clock::now();
  plat::Pause(30);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // 100 seconds are 1 minute 40, unchanged by the pause of 30.
  EXPECT_EQ(plat::TimeText(), "00:01:40");
  EXPECT_EQ(plat::DateText(), "02-03-2026");
}

TEST_F(ClockTest, TheRealClockIsLocalTimeAndPauseSleeps) {
  plat::FakeClock fake;
  plat::setClock(&fake);
  // The fake goes in first so that null is seen to replace it.
  plat::setClock(nullptr);
  plat::Clock& real = plat::clock();
  EXPECT_NE(&real, &fake);

  const time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  const double expected = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  const double secs = real.seconds();
  EXPECT_GE(secs, 0.0);
  EXPECT_LT(secs, 86400.0);
  // Allow for the test straddling a second (or midnight).
  if (secs > 2 && secs < 86398) {
    EXPECT_NEAR(secs, expected, 2.0);
    EXPECT_EQ(real.year(), local.tm_year + 1900);
    EXPECT_EQ(real.month(), local.tm_mon + 1);
    EXPECT_EQ(real.day(), local.tm_mday);
  }
  EXPECT_EQ(plat::DateText().size(), 10u);
  EXPECT_EQ(plat::TimeText().size(), 8u);

  const auto start = std::chrono::steady_clock::now();
  plat::Pause(0.05);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
}

}  // namespace
