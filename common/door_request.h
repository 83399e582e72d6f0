#ifndef KORVANEX_COMMON_DOOR_REQUEST_H_
#define KORVANEX_COMMON_DOOR_REQUEST_H_

#include <string_view>

namespace korvanex {

// What the host board asked for: the normalised command tail, the nine
// fields cut from it, and the caller's telnet socket when one was given.
// Every field is a view of the text exactly as given, which the run owns and
// keeps unchanged; nothing is converted to a number.
struct DoorRequest {
  std::string_view tail;
  std::string_view door_type;
  std::string_view port;
  std::string_view baud;
  std::string_view graphics;
  std::string_view security;
  std::string_view time_left;
  std::string_view node;
  std::string_view first_name;
  std::string_view last_name;
  std::string_view socket;  // empty when the caller has no socket to pass
};

// The most minutes a door of today's layouts is told: doors of the DOS era
// keep seconds in a signed 16-bit number, and 546 minutes are 32,760
// seconds, the most boards write.
inline constexpr long kMostMinutes = 546;
inline constexpr std::string_view kMostMinutesText = "546";

// How a door type cuts and checks the fields of its line. The classic types
// keep the rules of the boards they were written for: one character for
// port, graphics and node, three speeds, nodes 0 to 9, any text as security
// and time left. The standard types take today's callers: port, graphics
// and node as whole words, speeds to 999999, nodes to 255, and whole
// numbers of 1 to 5 digits as security and time left.
enum class FieldRules {
  kClassic,
  kStandard,
};

}  // namespace korvanex

#endif  // KORVANEX_COMMON_DOOR_REQUEST_H_
