#ifndef KORVANEX_COMMON_UTC_TIME_H_
#define KORVANEX_COMMON_UTC_TIME_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvanex {

// A time as seconds since 1970-01-01 00:00:00 UTC, written as
// "YYYY-MM-DDTHH:MM:SSZ" (years 0 to 9999).
std::string UtcTimeText(std::int64_t seconds);

// Reads a time written by these rules, as seconds since 1970-01-01 00:00:00
// UTC; nullopt for any other text:
//  1. "YYYY-MM-DDTHH:MM:SS", each part its digits exactly, the T upper case.
//  2. A real date (February 29 only in a leap year) and time: hours 00 to
//     23, minutes and seconds 00 to 59, no fraction.
//  3. Then "Z" (UTC, upper case), or an offset from UTC "+HH:MM" or
//     "-HH:MM", hours 00 to 23 and minutes 00 to 59.
std::optional<std::int64_t> ReadUtcTime(std::string_view text);

// Whether text has the form of rules 1 and 3, digits where digits stand,
// whatever their values: a text of this form that ReadUtcTime refuses is
// no real date and time (2027-02-29T00:00:00Z, 19:00:60).
bool HasUtcTimeForm(std::string_view text);

}  // namespace korvanex

#endif  // KORVANEX_COMMON_UTC_TIME_H_
