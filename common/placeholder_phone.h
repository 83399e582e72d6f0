#ifndef KORVANEX_COMMON_PLACEHOLDER_PHONE_H_
#define KORVANEX_COMMON_PLACEHOLDER_PHONE_H_

#include <string_view>

namespace korvanex {

// The telephone number written wherever a door file asks for the caller's,
// who never gave one: a build setting of the form ddd-ddd-dddd, checked by
// the build.
inline constexpr std::string_view kPlaceholderPhone =
    KORVANEX_PLACEHOLDER_PHONE;

}  // namespace korvanex

#endif  // KORVANEX_COMMON_PLACEHOLDER_PHONE_H_
