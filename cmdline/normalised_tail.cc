#include "cmdline/normalised_tail.h"

#include <algorithm>

namespace korvanex {

std::string_view NormaliseCommandTail(std::span<char> tail) {
  std::size_t start = 0;
  while (start < tail.size() && tail[start] == ' ') ++start;
  std::size_t end = start;
  for (; end < tail.size() && tail[end] != '\r' && tail[end] != '\0'; ++end) {
    char& c = tail[end];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return {tail.data() + start, end - start};
}

bool HasControlBytes(std::string_view tail) {
  return std::any_of(tail.begin(), tail.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 1 && byte <= 31) || byte == 127;
  });
}

}  // namespace korvanex
