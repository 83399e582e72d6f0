#ifndef KORVANEX_PLATFORM_ERROR_LINE_H_
#define KORVANEX_PLATFORM_ERROR_LINE_H_

#include <initializer_list>
#include <span>
#include <string_view>

#include "platform/console.h"

namespace korvanex {

// What went wrong, in pieces that make one line.
using Why = std::span<const std::string_view>;

// Writes "korvanex: " and the pieces as one line on standard error,
// assembled without the heap, so the line costs a failed run no more than
// its screen does and never runs out of memory. A line longer than its room
// of 1,024 bytes loses the middle of its longest piece, shown as "...";
// only when that cannot make room is the line cut at its end.
void ReportErrorLine(Console& console, Why why) noexcept;

inline void ReportErrorLine(
    Console& console, std::initializer_list<std::string_view> why) noexcept {
  ReportErrorLine(console, Why(why.begin(), why.size()));
}

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_ERROR_LINE_H_
