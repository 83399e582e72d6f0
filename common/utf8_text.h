#ifndef KORVANEX_COMMON_UTF8_TEXT_H_
#define KORVANEX_COMMON_UTF8_TEXT_H_

#include <cstddef>
#include <string_view>

namespace korvanex {

// How many bytes text starts with that are valid UTF-8: every character in
// its shortest form, none a UTF-16 surrogate (U+D800 to U+DFFF) or above
// U+10FFFF. Where that length is short of the whole text, the first bytes
// that are no such character start.
constexpr std::size_t ValidUtf8Length(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
      ++at;
      continue;
    }
    std::size_t length = 0;
    // The range the second byte must be in, which rules out the overlong
    // forms, the surrogates and what lies above U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return at;
    }
    if (text.size() - at < length) return at;
    for (std::size_t i = 1; i < length; ++i) {
      const auto byte = static_cast<unsigned char>(text[at + i]);
      if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF)) {
        return at;
      }
    }
    at += length;
  }
  return at;
}

constexpr bool IsValidUtf8(std::string_view text) {
  return ValidUtf8Length(text) == text.size();
}

}  // namespace korvanex

#endif  // KORVANEX_COMMON_UTF8_TEXT_H_
