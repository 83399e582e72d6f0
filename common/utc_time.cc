/*
 * Turns a count of seconds since 1970 into a UTC stamp and reads such a stamp back, by integer
 * arithmetic alone, with no call to the system's clock or time zone. Writing splits the count into
 * whole days and a rest within the day, then goes through CivilFromDays; reading checks the text
 * by position and range, then goes through DaysFromCivil, its inverse. HasUtcTimeForm checks only
 * the shape, apart from both. The functions share no state.
 */
#include "common/utc_time.h"

namespace korvanex {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

bool IsLeapYear(std::int64_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table unchecked.
int DaysInMonth(std::int64_t year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a date, counted in 400-year eras of 146097 days
// from 0000-03-01, so that February's leap day ends each year of the count.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  // January and February count as the last months of the year before.
  year -= month <= 2 ? 1 : 0;
  // Division truncates toward zero, so a negative year is first moved down: -1 gives era -1 and
  // year 399 of it.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t year_of_era = year - era * 400;
  // With March as month 0, (153 * m + 2) / 5 is the days before month m: 0, 31, 61, 92.
  const std::int64_t day_of_year =
      (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // 719468 is the days from 0000-03-01 to 1970-01-01, which thus comes out as 0.
  return era * 146097 + day_of_era - 719468;
}

struct CivilDate {
  std::int64_t year;
  int month;
  int day;
};

CivilDate CivilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t day_of_era = days - era * 146097;
  // Taking out the leap days first keeps the division by 365 exact: the era's last day, 146096,
  // becomes 145999 and gives year 399, where it would otherwise give 400.
  const std::int64_t year_of_era = (day_of_era - day_of_era / 1460 +
                                    day_of_era / 36524 - day_of_era / 146096) /
                                   365;
  const std::int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  // Undoes the month formula: day 30 gives 0 (March 31), day 31 gives 1 (April 1).
  const std::int64_t shifted_month = (5 * day_of_year + 2) / 153;
  const int day =
      static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
  const int month = static_cast<int>(shifted_month < 10 ? shifted_month + 3
                                                        : shifted_month - 9);
  const std::int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

// Pads with zeros on the left and drops digits beyond width. The value must not be negative, and
// width at most 8.
void AppendDigits(std::string& text, std::int64_t value, int width) {
  char digits[8];
  for (int at = width - 1; at >= 0; --at) {
    digits[at] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  text.append(digits, static_cast<std::size_t>(width));
}

// The number the width digits at text[at] spell, or -1 when one is no digit.
int DigitsAt(std::string_view text, std::size_t at, std::size_t width) {
  int value = 0;
  for (std::size_t i = at; i < at + width; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::string UtcTimeText(std::int64_t seconds) {
  // Rounds down before 1970 too: -1 gives day -1 and second 86399, so 1969-12-31T23:59:59Z.
  const std::int64_t days =
      (seconds >= 0 ? seconds : seconds - (kSecondsPerDay - 1)) /
      kSecondsPerDay;
  const std::int64_t in_day = seconds - days * kSecondsPerDay;
  const CivilDate date = CivilFromDays(days);
  std::string text;
  text.reserve(20);
  AppendDigits(text, date.year, 4);
  text += '-';
  AppendDigits(text, date.month, 2);
  text += '-';
  AppendDigits(text, date.day, 2);
  text += 'T';
  AppendDigits(text, in_day / 3600, 2);
  text += ':';
  AppendDigits(text, in_day / 60 % 60, 2);
  text += ':';
  AppendDigits(text, in_day % 60, 2);
  text += 'Z';
  return text;
}

std::optional<std::int64_t> ReadUtcTime(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS, then Z or +HH:MM / -HH:MM.
  constexpr std::size_t kStamp = 19;
  // Only 20 or 25 characters pass, which keeps every fixed position read below inside the text.
  if (text.size() != kStamp + 1 && text.size() != kStamp + 6) return {};
  if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':') {
    return {};
  }
  const int year = DigitsAt(text, 0, 4);
  const int month = DigitsAt(text, 5, 2);
  const int day = DigitsAt(text, 8, 2);
  const std::int64_t hour = DigitsAt(text, 11, 2);
  const std::int64_t minute = DigitsAt(text, 14, 2);
  const std::int64_t second = DigitsAt(text, 17, 2);
  // A part with a non-digit arrives as -1 and fails here. The month is tested before DaysInMonth
  // uses it.
  if (year < 0 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || second < 0 || second > 59) {
    return {};
  }
  std::int64_t offset = 0;
  if (text.size() == kStamp + 1) {
    if (text[kStamp] != 'Z') return {};
  } else {
    const char sign = text[kStamp];
    const std::int64_t offset_hours = DigitsAt(text, kStamp + 1, 2);
    const std::int64_t offset_minutes = DigitsAt(text, kStamp + 4, 2);
    if ((sign != '+' && sign != '-') || text[kStamp + 3] != ':' ||
        offset_hours < 0 || offset_hours > 23 || offset_minutes < 0 ||
        offset_minutes > 59) {
      return {};
    }
    // 1970-01-01T02:00:00+02:00 has offset 7200 and reads as 0.
    offset = (offset_hours * 60 + offset_minutes) * 60;
    if (sign == '-') offset = -offset;
  }
  // A local time ahead of UTC by the offset is that much earlier in UTC.
  return DaysFromCivil(year, month, day) * kSecondsPerDay +
         (hour * 60 + minute) * 60 + second - offset;
}

bool HasUtcTimeForm(std::string_view text) {
  // "YYYY-MM-DDTHH:MM:SS" and "Z" or "+HH:MM" or "-HH:MM", D a digit.
  constexpr std::string_view kForm = "DDDD-DD-DDTDD:DD:DD";
  constexpr std::string_view kOffset = "+DD:DD";
  const auto fits = [](std::string_view part, std::string_view form) {
    if (part.size() != form.size()) return false;
    for (std::size_t i = 0; i < form.size(); ++i) {
      const bool digit = part[i] >= '0' && part[i] <= '9';
      // In a form, D stands for a digit, + for either sign, and any other character for itself.
      if (form[i] == 'D' ? !digit
                         : (form[i] == '+' ? part[i] != '+' && part[i] != '-'
                                           : part[i] != form[i])) {
        return false;
      }
    }
    return true;
  };
  if (text.size() < kForm.size() ||
      !fits(text.substr(0, kForm.size()), kForm)) {
    return false;
  }
  const std::string_view zone = text.substr(kForm.size());
  return zone == "Z" || fits(zone, kOffset);
}

}  // namespace korvanex
