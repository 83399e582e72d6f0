#ifndef KORVANEX_COMMON_BYTE_MARKS_H_
#define KORVANEX_COMMON_BYTE_MARKS_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace korvanex {

// Looking for one byte value eight bytes at a time, on the machines that
// keep the first byte of a word lowest: the lines and fields korvanex cuts
// are a few bytes each, and a call to the library's search for each costs
// more than the bytes.
inline constexpr bool kMarksBytes = std::endian::native == std::endian::little;

// The eight bytes from at as one word, the first byte lowest.
inline std::uint64_t WordAt(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// The high bit of exactly each byte of word that is value, and no other.
constexpr std::uint64_t MarksOf(std::uint64_t word, char value) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kLows = 0x7f7f7f7f7f7f7f7f;
  const std::uint64_t zeros =
      word ^ (kOnes * static_cast<unsigned char>(value));
  return ~(((zeros & kLows) + kLows) | zeros | kLows);
}

// The high bit of exactly each byte of word outside kLow to kHigh, and no
// other, for a range within 00 to 7F hex. No byte's sum carries into the
// next: a seven-bit value plus at most 80 hex stays below 100 hex.
template <unsigned char kLow, unsigned char kHigh>
constexpr std::uint64_t MarksOutside(std::uint64_t word) {
  static_assert(kLow <= kHigh && kHigh < 0x80);
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighs = 0x8080808080808080;
  const std::uint64_t low_bits = word & ~kHighs;
  const std::uint64_t from_low = low_bits + kOnes * (0x80 - kLow);
  const std::uint64_t above_high = low_bits + kOnes * (0x7f - kHigh);
  return (word | ~from_low | above_high) & kHighs;
}

// Where the lowest mark stands in its word: 0 for the first byte.
constexpr std::size_t FirstMarked(std::uint64_t marks) {
  return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
}

}  // namespace korvanex

#endif  // KORVANEX_COMMON_BYTE_MARKS_H_
