/*
 * Reads the realtime clock anew on each call, as local calendar fields or as UTC seconds, and
 * keeps no reading between calls.
 */
#include <time.h>

#include "platform/clock.h"

namespace korvanex {
namespace {

class PosixClock final : public Clock {
 public:
  ClockReading Now() override {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    ::localtime_r(&now.tv_sec, &local);
    // tm counts years from 1900 and months from 0, so 89 and 0 become 1989 and 1. The division
    // truncates: 999,999,999 ns gives 99 hundredths, never 100.
    return ClockReading{
        .year = local.tm_year + 1900,
        .month = local.tm_mon + 1,
        .day = local.tm_mday,
        .hour = local.tm_hour,
        .minute = local.tm_min,
        // A leap second reads as the last ordinary one.
        .second = local.tm_sec > 59 ? 59 : local.tm_sec,
        .hundredths = static_cast<int>(now.tv_nsec / 10'000'000),
    };
  }

  std::int64_t UtcSeconds() override {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec;
  }
};

}  // namespace

Clock& SystemClock() {
  static PosixClock clock;
  return clock;
}

}  // namespace korvanex
