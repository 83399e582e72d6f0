#include "cmdline/board_file_lines.h"

#include <algorithm>

namespace korvanex {

BoardFileLines::BoardFileLines(std::string_view bytes) {
  if (bytes.starts_with("\xef\xbb\xbf")) bytes.remove_prefix(3);
  bytes = bytes.substr(0, bytes.find('\x1a'));
  while (!bytes.empty() && count_ < kMostLines) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (line.ends_with('\r') && end != std::string_view::npos) {
      line.remove_suffix(1);
    }
    lines_[count_++] = line;
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
}

void BoardFileLines::Refuse(int line, std::string why) {
  if (!refusal_) refusal_ = BoardFileRefusal{line, std::move(why)};
}

std::string_view BoardFileLines::Text(int line) {
  if (refused() || !Has(line)) return {};
  std::string_view text = lines_[static_cast<std::size_t>(line - 1)];
  if (std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 32 || byte == 127;
      })) {
    Refuse(line, "holds a control byte");
    return {};
  }
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

std::string_view BoardFileLines::Number(int line, std::string_view what,
                                        bool negative) {
  if (!Has(line)) return {};
  const std::string_view text = Text(line);
  if (refused()) return {};
  const std::string_view digits =
      negative && text.starts_with('-') ? text.substr(1) : text;
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) {
        return c >= '0' && c <= '9';
      })) {
    Refuse(line, std::string(what) + " is not a whole number");
    return {};
  }
  return text;
}

std::optional<std::string> MinutesOfSeconds(std::string_view seconds) {
  const std::size_t point = seconds.find('.');
  const std::string_view whole = seconds.substr(0, point);
  const std::string_view part = point == std::string_view::npos
                                    ? std::string_view()
                                    : seconds.substr(point + 1);
  const auto digits = [](std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
  };
  if (whole.empty() || !digits(whole) || !digits(part) ||
      (point != std::string_view::npos && part.empty())) {
    return std::nullopt;
  }
  // More minutes than any door type takes stay too many.
  constexpr std::size_t kMostDigits = 15;
  if (whole.size() > kMostDigits) return std::string(kMostDigits, '9');
  unsigned long long value = 0;
  for (const char c : whole)
    value = value * 10 + static_cast<unsigned>(c - '0');
  return std::to_string(value / 60);
}

}  // namespace korvanex
