#ifndef KORVANEX_DOORFILES_DATE_TIME_STAMP_H_
#define KORVANEX_DOORFILES_DATE_TIME_STAMP_H_

#include <string>

#include "platform/clock.h"

namespace korvanex {

// "mm/dd/yy": two-digit month, day and the last two digits of the year.
std::string DateStamp(const ClockReading& now);

// "hh:mm" on the 24-hour clock, after rounding the reading to the nearest
// second: 50 hundredths and more count up, carrying into the minutes at 60
// seconds and into the hours at 60 minutes. The hour is not wrapped, so
// 23:59:59.50 gives "24:00".
std::string TimeStamp(const ClockReading& now);

}  // namespace korvanex

#endif  // KORVANEX_DOORFILES_DATE_TIME_STAMP_H_
