/*
 * Reads the system time as local calendar fields or as whole UTC seconds since 1970, through one
 * shared object.
 */
#include <windows.h>

#include "platform/clock.h"

namespace korvanex {
namespace {

class WindowsClock final : public Clock {
 public:
  ClockReading Now() override {
    SYSTEMTIME local{};
    ::GetLocalTime(&local);
    // Milliseconds run from 0 to 999, so 987 gives 98 hundredths, never 100.
    return ClockReading{
        .year = local.wYear,
        .month = local.wMonth,
        .day = local.wDay,
        .hour = local.wHour,
        .minute = local.wMinute,
        .second = local.wSecond,
        .hundredths = local.wMilliseconds / 10,
    };
  }

  std::int64_t UtcSeconds() override {
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    // Hundreds of nanoseconds since 1601-01-01, and 1970 is 11644473600
    // seconds later.
    const std::uint64_t ticks =
        (std::uint64_t{now.dwHighDateTime} << 32) | now.dwLowDateTime;
    // The fraction is dropped first: 116444736019999999 ticks give 11644473601, so 1. Before 1970
    // the result is negative.
    return static_cast<std::int64_t>(ticks / 10'000'000) - 11'644'473'600;
  }
};

}  // namespace

Clock& SystemClock() {
  // Built on the first call, then shared by every caller.
  static WindowsClock clock;
  return clock;
}

}  // namespace korvanex
