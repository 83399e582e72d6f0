/*
 * Checks the time and date texts made from a clock reading, and the real clock that supplies such
 * readings. The stamp tests feed in fixed readings, which At builds so that they differ in the
 * time alone, and compare whole texts. The last test samples the system clock and checks the
 * ranges of its fields.
 */
#include "doorfiles/date_time_stamp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/clock.h"

namespace korvanex {
namespace {

ClockReading At(int hour, int minute, int second, int hundredths) {
  return ClockReading{.year = 1989,
                      .month = 4,
                      .day = 27,
                      .hour = hour,
                      .minute = minute,
                      .second = second,
                      .hundredths = hundredths};
}

// A stamp goes up a minute only when the seconds round to 60: 10:14:59.50 gives 10:15, while
// 10:14:58.99 rounds to second 59 and stays 10:14.
TEST(TimeStampTest, RoundsToTheNearestSecond) {
  const struct {
    ClockReading now;
    const char* stamp;
  } cases[] = {
      {At(13, 5, 10, 0), "13:05"},
      {At(10, 14, 59, 49), "10:14"},
      {At(10, 14, 59, 50), "10:15"},
      {At(10, 14, 58, 99), "10:14"},
      {At(10, 59, 59, 50), "11:00"},
      {At(9, 59, 59, 49), "09:59"},
      {At(0, 0, 0, 0), "00:00"},
      // The hour is not wrapped.
      {At(23, 59, 59, 50), "24:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeStamp(c.now), c.stamp)
        << c.now.hour << ":" << c.now.minute << ":" << c.now.second << "."
        << c.now.hundredths;
  }
}

TEST(DateStampTest, ShowsMonthDayAndTwoDigitYear) {
  EXPECT_EQ(DateStamp(At(0, 0, 0, 0)), "04/27/89");
  EXPECT_EQ(DateStamp({.year = 2000, .month = 1, .day = 2}), "01/02/00");
  EXPECT_EQ(DateStamp({.year = 2026, .month = 12, .day = 31}), "12/31/26");
  EXPECT_EQ(DateStamp({.year = 2105, .month = 10, .day = 9}), "10/09/05");
}

// The system clock gives hundredths, 0 to 99, whatever unit the system
// counts in.
TEST(SystemClockTest, ReadsHundredthsOfASecond) {
  for (int i = 0; i < 200; ++i) {
    const ClockReading now = SystemClock().Now();
    ASSERT_GE(now.hundredths, 0);
    ASSERT_LE(now.hundredths, 99);
    ASSERT_GE(now.month, 1);
    ASSERT_LE(now.month, 12);
    ASSERT_LE(now.second, 59);
    // Two hundred pauses of 0.7 ms take at least 140 ms, so the readings span many different
    // hundredths.
    std::this_thread::sleep_for(std::chrono::microseconds(700));
  }
}

}  // namespace
}  // namespace korvanex
