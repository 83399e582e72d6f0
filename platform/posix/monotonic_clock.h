#ifndef KORVANEX_PLATFORM_POSIX_MONOTONIC_CLOCK_H_
#define KORVANEX_PLATFORM_POSIX_MONOTONIC_CLOCK_H_

#include <time.h>

#include <cstdint>

namespace korvanex {

// Milliseconds on the system's monotonic clock, which no change of the
// calendar time moves.
inline std::int64_t MonotonicMillisecondsNow() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_POSIX_MONOTONIC_CLOCK_H_
