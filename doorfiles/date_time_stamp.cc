/*
 * Formats a clock reading as MM/DD/YY and HH:MM text, padding each part to two digits.
 */
#include "doorfiles/date_time_stamp.h"

namespace korvanex {
namespace {

// Appends value as at least two digits, zero-padded.
void AppendTwoDigits(std::string& text, int value) {
  if (value < 10) text += '0';
  text += std::to_string(value);
}

}  // namespace

std::string DateStamp(const ClockReading& now) {
  std::string stamp;
  AppendTwoDigits(stamp, now.month);
  stamp += '/';
  AppendTwoDigits(stamp, now.day);
  stamp += '/';
  // Only the last two digits of the year are kept: 2005 gives "05".
  AppendTwoDigits(stamp, now.year % 100);
  return stamp;
}

std::string TimeStamp(const ClockReading& now) {
  int hour = now.hour;
  int minute = now.minute;
  // Half a second or more rounds up, which shows only from second 59: 10:59:59.50 becomes 11:00.
  if (now.hundredths >= 50 && now.second + 1 == 60) {
    if (++minute == 60) {
      minute = 0;
      ++hour;
    }
  }
  std::string stamp;
  AppendTwoDigits(stamp, hour);
  stamp += ':';
  AppendTwoDigits(stamp, minute);
  return stamp;
}

}  // namespace korvanex
