/*
 * Turns the bytes of a board file into trimmed text and checked numbers. Text asks Has for a line,
 * which cuts more of them through CutTo when needed, and Number builds on Text. Refuse keeps the
 * first failure, and Text and Number then return empty, so a reader can go through many lines
 * before it tests refused(). The views point into the bytes given to the constructor, which must
 * outlive them.
 */
#include "cmdline/board_file_lines.h"

#include <algorithm>
#include <cstring>

namespace korvanex {
namespace {

// Where char is signed, bytes from 128 up would compare as below 32 without the cast.
bool IsControlByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 32 || byte == 127;
}

}  // namespace

BoardFileLines::BoardFileLines(std::string_view bytes) {
  if (bytes.starts_with("\xef\xbb\xbf")) bytes.remove_prefix(3);
  rest_ = bytes.data();
  end_ = rest_ + bytes.size();
  if (const void* eof = std::memchr(rest_, '\x1a', bytes.size())) {
    end_ = static_cast<const char*>(eof);
  }
}

void BoardFileLines::CutTo(std::size_t count) {
  count = std::min(count, kMostLines);
  std::size_t cut = count_;
  const char* at = rest_;
  const char* const end = end_;
  for (; cut < count && at != end; ++cut) {
    const auto* lf = static_cast<const char*>(
        std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
    // With no LF left, the rest is the last line; an LF as the final byte adds no empty line after
    // it.
    const char* next = lf == nullptr ? end : lf + 1;
    if (lf == nullptr)
      lf = end;
    else if (lf != at && lf[-1] == '\r')
      --lf;
    lines_[cut] = {at, static_cast<std::size_t>(lf - at)};
    at = next;
  }
  count_ = cut;
  rest_ = at;
}

void BoardFileLines::Refuse(int line, std::string why) {
  if (!refusal_) refusal_ = BoardFileRefusal{line, std::move(why)};
}

std::string_view BoardFileLines::Text(int line) {
  if (refused() || !Has(line)) return {};
  const Line& cut = lines_[static_cast<std::size_t>(line - 1)];
  if (std::any_of(cut.at, cut.at + cut.size, IsControlByte)) {
    Refuse(line, "holds a control byte");
    return {};
  }
  const char* start = cut.at;
  const char* end = start + cut.size;
  while (start != end && *start == ' ') ++start;
  while (end != start && end[-1] == ' ') --end;
  return {start, static_cast<std::size_t>(end - start)};
}

std::string_view BoardFileLines::Number(int line, std::string_view what,
                                        bool negative) {
  // A missing line gives "" without a refusal, while one that is there but blank is refused below.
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
  // "3600.00" passes; "3600." and ".5" do not.
  if (whole.empty() || !digits(whole) || !digits(part) ||
      (point != std::string_view::npos && part.empty())) {
    return std::nullopt;
  }
  // More minutes than any door type takes stay too many.
  constexpr std::size_t kMostDigits = 15;
  // Fifteen digits fit in unsigned long long, so the loop below cannot overflow.
  if (whole.size() > kMostDigits) return std::string(kMostDigits, '9');
  unsigned long long value = 0;
  for (const char c : whole)
    value = value * 10 + static_cast<unsigned>(c - '0');
  // "3659.99" has the whole part 3659 and gives "60".
  return std::to_string(value / 60);
}

}  // namespace korvanex
