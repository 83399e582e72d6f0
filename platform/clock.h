#ifndef KORVANEX_PLATFORM_CLOCK_H_
#define KORVANEX_PLATFORM_CLOCK_H_

#include <cstdint>

namespace korvanex {

// One reading of the local date and time of day, to the hundredth.
struct ClockReading {
  int year = 0;   // e.g. 1989
  int month = 0;  // 1 to 12
  int day = 0;    // 1 to 31
  int hour = 0;   // 0 to 23
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

// The system clock, read in this one place so that tests can set it.
class Clock {
 public:
  virtual ClockReading Now() = 0;
  // The seconds since 1970-01-01 00:00:00 UTC, cut to the whole second.
  virtual std::int64_t UtcSeconds() = 0;

 protected:
  // Never destroyed through this interface: the system's lives as long as
  // the process, with nothing to run at its end.
  ~Clock() = default;
};

// The local clock of the machine the program runs on.
Clock& SystemClock();

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_CLOCK_H_
