#include "cmdline/normalised_tail.h"

#include "common/control_byte.h"

namespace korvanex {

NormalisedTail NormaliseCommandTail(std::span<char> tail) {
  char* start = tail.data();
  char* const stop = start + tail.size();
  while (start != stop && *start == ' ') ++start;
  NormalisedTail normalised;
  char* end = start;
  for (; end != stop; ++end) {
    const char c = *end;
    if (IsControlByte(c)) {
      if (c == '\r' || c == '\0') break;
      normalised.has_control_bytes = true;
    } else if (c == '\xC2' && end + 1 != stop && IsC1SecondByte(end[1])) {
      normalised.has_control_bytes = true;
    } else if (c >= 'a' && c <= 'z') {
      *end = static_cast<char>(c - 'a' + 'A');
    }
  }
  normalised.text = std::string_view(start, end);
  return normalised;
}

}  // namespace korvanex
