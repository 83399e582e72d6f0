#ifndef KORVANEX_COMMON_LETTER_CASE_H_
#define KORVANEX_COMMON_LETTER_CASE_H_

#include <cstddef>
#include <string_view>

namespace korvanex {

// The letter A to Z as a to z; every other byte as it is.
constexpr char ToLowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The letter a to z as A to Z; every other byte as it is.
constexpr char ToUpperAscii(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether two words are the same with the letters a to z taken as A to Z,
// as option names and the words of board files are compared.
inline bool SameWordIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && ToUpperAscii(a[i]) != ToUpperAscii(b[i])) return false;
  }
  return true;
}

}  // namespace korvanex

#endif  // KORVANEX_COMMON_LETTER_CASE_H_
