#include "cmdline/normalised_tail.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/byte_marks.h"
#include "common/control_byte.h"

namespace korvanex {
namespace {

// What each byte is to the normalising pass, looked up at once: most bytes
// of a door line are none of these.
enum ByteClass : unsigned char { kPlain, kLowerCase, kControl, kEnd, kC2 };

constexpr std::array<ByteClass, 256> kByteClasses = [] {
  std::array<ByteClass, 256> classes{};
  for (std::size_t byte = 0; byte < classes.size(); ++byte) {
    if (IsControlByte(static_cast<char>(byte))) classes[byte] = kControl;
  }
  // CR and NUL are control bytes too, so these lines must follow the loop above; otherwise they
  // would set the flag instead of ending the text.
  classes['\r'] = kEnd;
  classes[0] = kEnd;
  for (std::size_t byte = 'a'; byte <= 'z'; ++byte) classes[byte] = kLowerCase;
  classes[0xC2] = kC2;
  return classes;
}();

}  // namespace

NormalisedTail NormaliseCommandTail(std::span<char> tail) {
  char* start = tail.data();
  char* const stop = start + tail.size();
  while (start != stop && *start == ' ') ++start;
  NormalisedTail normalised;
  char* end = start;
  for (; end != stop; ++end) {
    // Most door lines are upper case, digits and blanks: eight such bytes
    // pass at once, and only a word with another byte is looked at byte by
    // byte, from that byte on.
    if constexpr (kMarksBytes) {
      while (stop - end >= 8) {
        const std::uint64_t marks = MarksOutside<0x20, 0x60>(WordAt(end));
        if (marks != 0) {
          end += FirstMarked(marks);
          break;
        }
        end += 8;
      }
      if (end == stop) break;
    }
    const char c = *end;
    const ByteClass byte_class = kByteClasses[static_cast<unsigned char>(c)];
    if (byte_class == kPlain) continue;
    switch (byte_class) {
      case kPlain:
        continue;
      case kLowerCase:
        *end = static_cast<char>(c - 'a' + 'A');
        continue;
      case kControl:
        normalised.has_control_bytes = true;
        continue;
      case kC2:
        if (end + 1 != stop && IsC1SecondByte(end[1])) {
          normalised.has_control_bytes = true;
        }
        continue;
      case kEnd:
        break;
    }
    break;
  }
  normalised.text = std::string_view(start, end);
  return normalised;
}

}  // namespace korvanex
