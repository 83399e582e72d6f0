#ifndef KORVANEX_PLATFORM_TAIL_CUT_H_
#define KORVANEX_PLATFORM_TAIL_CUT_H_

#include <cstddef>
#include <string_view>

namespace korvanex {

// Where a command tail longer than limit bytes is cut so that no character
// is split. Both return text.size() for a text that fits.

// For UTF-8: when the text is valid UTF-8 up to the cut, the cut moves back
// to the start of a character it would split; other bytes are cut at limit.
std::size_t Utf8CutLength(std::string_view text, std::size_t limit);

// For a code page of one- and two-byte characters: a lead byte that the cut
// would leave without its second byte goes too. is_lead_byte tells a lead
// byte, which only the start of a character can be.
template <typename IsLeadByte>
std::size_t DoubleByteCutLength(std::string_view text, std::size_t limit,
                                IsLeadByte is_lead_byte) {
  if (text.size() <= limit) return text.size();
  std::size_t start = 0;
  while (start < limit) {
    const std::size_t length =
        is_lead_byte(static_cast<unsigned char>(text[start])) ? 2 : 1;
    if (start + length > limit) return start;
    start += length;
  }
  return limit;
}

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_TAIL_CUT_H_
