#ifndef KORVANEX_COMMON_DOOR_REQUEST_H_
#define KORVANEX_COMMON_DOOR_REQUEST_H_

#include <string>
#include <string_view>

namespace korvanex {

// The door type keywords, compared as exact upper-case texts.
namespace door_type {
inline constexpr std::string_view kGap = "GAP";
inline constexpr std::string_view kWildcat = "WILDCAT";
inline constexpr std::string_view kRbbs = "RBBS";
}  // namespace door_type

// What the host board asked for: the normalised command tail and the nine
// fields cut from it. Every field stays the text exactly as cut; nothing is
// converted to a number.
struct DoorRequest {
  std::string tail;
  std::string door_type;
  std::string port;
  std::string baud;
  std::string graphics;
  std::string security;
  std::string time_left;
  std::string node;
  std::string first_name;
  std::string last_name;
};

// First name, one blank, last name. A one-word caller name has a one-blank
// last name, so the full name then ends in two blanks.
inline std::string FullName(const DoorRequest& request) {
  return request.first_name + ' ' + request.last_name;
}

}  // namespace korvanex

#endif  // KORVANEX_COMMON_DOOR_REQUEST_H_
