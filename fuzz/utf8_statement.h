#ifndef KORVANEX_FUZZ_UTF8_STATEMENT_H_
#define KORVANEX_FUZZ_UTF8_STATEMENT_H_

// Valid UTF-8 stated again for the fuzzers, by decoding each character and
// checking its code point, not by the program's ranges of bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace korvanex::fuzzing {

inline bool IsUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    std::size_t length = lead < 0x80         ? 1
                         : lead >> 5 == 0x6  ? 2
                         : lead >> 4 == 0xE  ? 3
                         : lead >> 3 == 0x1E ? 4
                                             : 0;
    if (length == 0 || text.size() - at < length) return false;
    std::uint32_t point = length == 1 ? lead : lead & (0xFFu >> (length + 1));
    for (std::size_t i = 1; i < length; ++i) {
      const auto next = static_cast<std::uint8_t>(text[at + i]);
      if (next >> 6 != 0x2) return false;
      point = point << 6 | (next & 0x3Fu);
    }
    constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kLeast[length] || point > 0x10FFFF ||
        (point >= 0xD800 && point <= 0xDFFF)) {
      return false;
    }
    at += length;
  }
  return true;
}

}  // namespace korvanex::fuzzing

#endif  // KORVANEX_FUZZ_UTF8_STATEMENT_H_
