#ifndef KORVANEX_COMMON_LETTER_CASE_H_
#define KORVANEX_COMMON_LETTER_CASE_H_

#include <algorithm>
#include <string_view>

namespace korvanex {

// Whether two words are the same with the letters a to z taken as A to Z,
// as option names and the words of board files are compared.
inline bool SameWordIgnoringCase(std::string_view a, std::string_view b) {
  const auto upper = [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&upper](char x, char y) { return upper(x) == upper(y); });
}

}  // namespace korvanex

#endif  // KORVANEX_COMMON_LETTER_CASE_H_
