#include "cmdline/normalised_tail.h"

namespace korvanex {

NormalisedTail NormaliseCommandTail(std::span<char> tail) {
  char* start = tail.data();
  char* const stop = start + tail.size();
  while (start != stop && *start == ' ') ++start;
  NormalisedTail normalised;
  char* end = start;
  for (; end != stop; ++end) {
    const auto byte = static_cast<unsigned char>(*end);
    if (byte < 32 || byte == 127) {
      if (byte == '\r' || byte == '\0') break;
      normalised.has_control_bytes = true;
    } else if (byte >= 'a' && byte <= 'z') {
      *end = static_cast<char>(byte - 'a' + 'A');
    }
  }
  normalised.text = std::string_view(start, end);
  return normalised;
}

}  // namespace korvanex
