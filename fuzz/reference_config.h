#ifndef KORVANEX_FUZZ_REFERENCE_CONFIG_H_
#define KORVANEX_FUZZ_REFERENCE_CONFIG_H_

// KORVANEX.CFG read by the README's rules as one plain loop over the bytes,
// apart from the program's reader, so that the fuzzers compare the reader
// with the rules and not with itself.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "common/board_info.h"

namespace korvanex::fuzzing {

// The three names, or nullopt when the file is refused ("Input past end of
// file").
inline std::optional<BoardInfo> ReferenceBoardConfig(std::string_view file) {
  constexpr std::size_t kLimit = std::size_t{64} * 1024;
  // The reader cannot tell a file of exactly 64 KiB from a longer one.
  const bool cut_at_limit = file.size() >= kLimit;
  std::string_view bytes = file.substr(0, kLimit);
  // Ctrl-Z is the end of the file, as the physical end is.
  const bool ends_early = bytes.find('\x1a') != std::string_view::npos;
  bytes = bytes.substr(0, bytes.find('\x1a'));
  const bool at_limit = cut_at_limit && !ends_early;
  std::size_t i = 0;
  if (bytes.starts_with("\xef\xbb\xbf")) i = 3;
  const auto line_end = [&] {
    const char first = bytes[i++];
    if (i < bytes.size() && bytes[i] == (first == '\r' ? '\n' : '\r')) ++i;
  };
  std::string items[3];
  for (std::string& item : items) {
    while (i < bytes.size() && bytes[i] == ' ') ++i;
    if (i == bytes.size()) return std::nullopt;
    if (bytes[i] == '"') {
      ++i;
      while (i < bytes.size() && bytes[i] != '"') {
        if (bytes[i] != '\0') item += bytes[i];
        ++i;
      }
      if (i == bytes.size() && at_limit) return std::nullopt;
      if (i < bytes.size()) ++i;
      while (i < bytes.size() && bytes[i] == ' ') ++i;
      if (i < bytes.size() && bytes[i] == ',') {
        ++i;
      } else if (i < bytes.size() && (bytes[i] == '\r' || bytes[i] == '\n')) {
        line_end();
      }
    } else {
      bool ended = false;
      while (i < bytes.size()) {
        const char c = bytes[i];
        if (c == ',') {
          ++i;
          ended = true;
          break;
        }
        if (c == '\r' || c == '\n') {
          line_end();
          ended = true;
          break;
        }
        if (c != '\0') item += c;
        ++i;
      }
      if (!ended && at_limit) return std::nullopt;
      while (!item.empty() && item.back() == ' ') item.pop_back();
      std::size_t start = 0;
      while (start < item.size() &&
             (item[start] == ' ' || item[start] == '\t')) {
        ++start;
      }
      item.erase(0, start);
    }
    for (std::size_t at = 0; at < item.size(); ++at) {
      const auto byte = static_cast<unsigned char>(item[at]);
      if ((byte >= 1 && byte <= 31) || byte == 127) return std::nullopt;
      // C2 80 to C2 9F: a C1 control in UTF-8, refused as one.
      if (byte == 0xC2 && at + 1 < item.size() &&
          static_cast<unsigned char>(item[at + 1]) >= 0x80 &&
          static_cast<unsigned char>(item[at + 1]) <= 0x9F) {
        return std::nullopt;
      }
    }
  }
  return BoardInfo{items[0], items[1], items[2]};
}

}  // namespace korvanex::fuzzing

#endif  // KORVANEX_FUZZ_REFERENCE_CONFIG_H_
