#ifndef KORVANEX_COMMON_CONTROL_BYTE_H_
#define KORVANEX_COMMON_CONTROL_BYTE_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "common/byte_marks.h"

namespace korvanex {

// Whether a byte is a control byte, 0 to 31 or 127: one that no name,
// field or line of a door file may hold.
constexpr bool IsControlByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 32 || byte == 127;
}

// Whether the byte after C2 makes a C1 control in UTF-8 (U+0080 to
// U+009F): a terminal that reads UTF-8 takes CSI (C2 9B) or OSC (C2 9D) as
// it takes ESC [ or ESC ].
constexpr bool IsC1SecondByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x80 && byte <= 0x9F;
}

// Whether text holds a C1 control in UTF-8. Other bytes from 128 to 255
// are letters of the door's code page and stay.
constexpr bool HoldsC1Control(std::string_view text) {
  for (std::size_t at = 0; at + 1 < text.size(); ++at) {
    if (text[at] == '\xC2' && IsC1SecondByte(text[at + 1])) return true;
  }
  return false;
}

// For each byte: 1 for a control byte, 2 for C2, which a C1 control in
// UTF-8 starts with, 0 for every other, so that one look at each byte
// tells both.
inline constexpr auto kControlMarks = [] {
  struct Marks {
    unsigned char of[256];
  } marks{};
  for (std::size_t byte = 0; byte < 256; ++byte) {
    if (IsControlByte(static_cast<char>(byte))) marks.of[byte] = 1;
  }
  marks.of[0xC2] = 2;
  return marks;
}();

// Whether text holds a control byte or a C1 control in UTF-8, in one pass.
constexpr bool HoldsControlBytes(std::string_view text) {
  std::size_t at = 0;
  // Eight printable ASCII bytes (20 to 7E hex) pass at once; a word with
  // any other byte is looked at byte by byte from that byte on.
  if (kMarksBytes && !std::is_constant_evaluated()) {
    while (text.size() - at >= 8) {
      const std::uint64_t marks = MarksOutside<0x20, 0x7e>(WordAt(&text[at]));
      if (marks != 0) {
        at += FirstMarked(marks);
        break;
      }
      at += 8;
    }
  }
  for (; at < text.size(); ++at) {
    const unsigned char mark =
        kControlMarks.of[static_cast<unsigned char>(text[at])];
    if (mark == 0) continue;
    if (mark == 1) return true;
    if (at + 1 < text.size() && IsC1SecondByte(text[at + 1])) return true;
  }
  return false;
}

}  // namespace korvanex

#endif  // KORVANEX_COMMON_CONTROL_BYTE_H_
