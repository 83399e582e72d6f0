#ifndef KORVANEX_DOORFILES_STANDARD_FIELDS_H_
#define KORVANEX_DOORFILES_STANDARD_FIELDS_H_

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/board_info.h"
#include "common/door_request.h"
#include "doorfiles/door_line_file.h"

namespace korvanex {

// The fields of the standard layouts, as today's door kits read them.
//  1. The last name is written without its trailing blanks; blanks at its
//     start stay. A one-word name, or one followed by blanks only, has an
//     empty last name.
//  2. NAME is the first name alone when the last name is empty, else the
//     first name, one blank and the last name: never a trailing blank,
//     which the kits would keep as part of the name.
//  3. SYSOP is the sysop's first name, one blank and last name, nothing
//     trimmed; a sysop with no last name is the first name alone, since the
//     kits would keep the blank.
//  4. A local caller is on port 0, and where a line has a word of its own
//     for that, the word stands in place of the speed.
//  5. The graphics C and M mean graphics on, N off.
//  6. Security is written as typed. Minutes are written as typed up to 546,
//     and as 546 above it; SECS is those minutes times 60, without leading
//     zeros, so never more than 32760: doors of the DOS era keep seconds in
//     a signed 16-bit number, and more reads to them as a negative time.

std::string_view TrimmedLastName(const DoorRequest& request);

// NAME and SYSOP as three pieces to join: the first name, and a blank and
// the (trimmed) last name, or two empty pieces when it is empty.
using NamePieces = std::array<std::string_view, 3>;
NamePieces CallerName(const DoorRequest& request);
NamePieces SysopName(const BoardInfo& board);

void AddCallerName(DoorLineFile& file, const DoorRequest& request);

void AddSysopName(DoorLineFile& file, const BoardInfo& board);

// The longest line OpenDoors reads whole from CHAIN.TXT, TRIBBS.SYS and
// DOOR32.SYS: it reads each into 34 bytes, and a longer one leaves its rest
// for the next read, which shifts every later line by one.
inline constexpr std::size_t kMostShortLineBytes = 32;

// A name for those types: text as it is when it fits, else cut to
// kMostShortLineBytes bytes, never inside a character, and then without
// trailing blanks, which the kits would keep as part of the name.
std::string_view ShortLine(std::string_view text);

// NAME and SYSOP as lines of those types, the name cut as ShortLine cuts.
void AddShortCallerName(DoorLineFile& file, const DoorRequest& request);
void AddShortSysopName(DoorLineFile& file, const BoardInfo& board);

// The speed, or local_text for a local caller.
inline std::string_view SpeedOr(const DoorRequest& request,
                                std::string_view local_text) {
  return request.port == "0" ? local_text : request.baud;
}

inline std::string_view GraphicsFlag(const DoorRequest& request,
                                     std::string_view on,
                                     std::string_view off) {
  return request.graphics == "N" ? off : on;
}

// A whole number of minutes as typed, 1 to 5 digits, as a number.
constexpr long WholeMinutes(std::string_view digits) {
  long minutes = 0;
  for (const char digit : digits) minutes = minutes * 10 + (digit - '0');
  return minutes;
}

// The time left as written, at most 546; the time left is 1 to 5 digits.
std::string_view MinutesLeft(const DoorRequest& request);

// The time left in seconds, at most 32760.
std::string SecondsLeft(const DoorRequest& request);

}  // namespace korvanex

#endif  // KORVANEX_DOORFILES_STANDARD_FIELDS_H_
