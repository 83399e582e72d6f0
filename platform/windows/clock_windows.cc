#include <windows.h>

#include "platform/clock.h"

namespace korvanex {
namespace {

class WindowsClock final : public Clock {
 public:
  ClockReading Now() override {
    SYSTEMTIME local{};
    ::GetLocalTime(&local);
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
};

}  // namespace

Clock& SystemClock() {
  static WindowsClock clock;
  return clock;
}

}  // namespace korvanex
