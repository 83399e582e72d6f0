#include "cmdline/normalised_tail.h"

#include <algorithm>

namespace korvanex {

std::string NormaliseCommandTail(std::string_view raw) {
  const std::size_t start = raw.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  raw.remove_prefix(start);
  raw = raw.substr(0, raw.find_first_of(std::string_view("\r\0", 2)));

  std::string tail(raw);
  for (char& c : tail) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return tail;
}

bool HasControlBytes(std::string_view tail) {
  return std::any_of(tail.begin(), tail.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 1 && byte <= 31) || byte == 127;
  });
}

}  // namespace korvanex
