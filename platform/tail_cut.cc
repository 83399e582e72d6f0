#include "platform/tail_cut.h"

namespace korvanex {
namespace {

// The length of the UTF-8 sequence a byte starts, or 0 for a byte that
// starts none (a continuation byte, or one UTF-8 never uses).
std::size_t SequenceLength(unsigned char byte) {
  if (byte < 0x80) return 1;
  if (byte >= 0xc2 && byte <= 0xdf) return 2;
  if (byte >= 0xe0 && byte <= 0xef) return 3;
  if (byte >= 0xf0 && byte <= 0xf4) return 4;
  return 0;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xc0) == 0x80; }

}  // namespace

std::size_t Utf8CutLength(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  std::size_t start = 0;
  while (start < limit) {
    const std::size_t length =
        SequenceLength(static_cast<unsigned char>(text[start]));
    if (length == 0 || start + length > text.size()) return limit;
    for (std::size_t i = start + 1; i < start + length; ++i) {
      if (!IsContinuation(static_cast<unsigned char>(text[i]))) return limit;
    }
    if (start + length > limit) return start;
    start += length;
  }
  return limit;
}

}  // namespace korvanex
