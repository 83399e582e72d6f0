#ifndef KORVANEX_COMMON_DOOR_REQUEST_H_
#define KORVANEX_COMMON_DOOR_REQUEST_H_

#include <string_view>

namespace korvanex {

// What the host board asked for: the normalised command tail and the nine
// fields cut from it. Every field is a view of the text exactly as cut from
// the tail, which the run owns and keeps unchanged; nothing is converted to
// a number.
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
};

// What a door type accepts in the security and time-left fields: the
// classic types take any text there, the standard ones a whole number.
enum class NumberFields {
  kAnyText,
  kWholeNumbers,  // 1 to 5 digits, leading zeros counted
};

}  // namespace korvanex

#endif  // KORVANEX_COMMON_DOOR_REQUEST_H_
