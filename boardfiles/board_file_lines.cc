#include "boardfiles/board_file_lines.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "common/byte_marks.h"
#include "common/control_byte.h"
#include "common/utf8_text.h"

namespace korvanex {
namespace {

// Passes count line ends from at and returns the byte after the last of
// them, or nullptr when there are fewer.
const char* PassLineEnds(const char* at, const char* end, std::size_t count) {
  if (count == 0) return at;
  if constexpr (kMarksBytes) {
    while (end - at >= 8) {
      for (std::uint64_t marks = MarksOf(WordAt(at), '\n'); marks != 0;
           marks &= marks - 1) {
        if (--count == 0) return at + FirstMarked(marks) + 1;
      }
      at += 8;
    }
  }
  for (; at != end && count > 0; ++at) {
    if (*at == '\n') --count;
  }
  return count == 0 ? at : nullptr;
}

}  // namespace

BoardFileLines::BoardFileLines(std::string_view bytes) {
  if (bytes.starts_with("\xef\xbb\xbf")) bytes.remove_prefix(3);
  begin_ = bytes.data();
  end_ = begin_ + bytes.size();
  if (const void* eof = std::memchr(begin_, '\x1a', bytes.size())) {
    end_ = static_cast<const char*>(eof);
  }
  found_at_ = begin_;
}

const char* BoardFileLines::Find(int line) {
  if (line < 1 || static_cast<std::size_t>(line) > kMostLines) return nullptr;
  if (line < found_line_) {
    found_line_ = 1;
    found_at_ = begin_;
  }
  if (line > found_line_) {
    const char* at = PassLineEnds(found_at_, end_,
                                  static_cast<std::size_t>(line - found_line_));
    if (at == nullptr) return nullptr;
    found_line_ = line;
    found_at_ = at;
  }
  // A file that ends in a line end has no line after it.
  if (found_at_ == end_) return nullptr;
  furthest_ = std::max(furthest_, line);
  return found_at_;
}

std::size_t BoardFileLines::CountUpTo(std::size_t most) {
  most = std::min(most, kMostLines);
  if (most == 0 || Has(static_cast<int>(most))) return most;
  return CountAll();
}

int BoardFileLines::FirstLineNotUtf8() const {
  const std::string_view bytes(begin_, static_cast<std::size_t>(end_ - begin_));
  const std::size_t valid = ValidUtf8Length(bytes);
  if (valid == bytes.size()) return 0;
  return 1 + static_cast<int>(std::count(begin_, begin_ + valid, '\n'));
}

void BoardFileLines::Refuse(int line, std::string why) {
  if (!refusal_) refusal_ = BoardFileRefusal{line, std::move(why)};
}

std::size_t BoardFileLines::CountAll() const {
  // The lines before the last one found end before it; the rest are
  // counted from there.
  std::size_t ends = static_cast<std::size_t>(found_line_ - 1);
  const char* at = found_at_;
  if constexpr (kMarksBytes) {
    for (; end_ - at >= 8; at += 8) {
      ends +=
          static_cast<std::size_t>(std::popcount(MarksOf(WordAt(at), '\n')));
    }
  }
  ends += static_cast<std::size_t>(std::count(at, end_, '\n'));
  const bool unended = begin_ != end_ && end_[-1] != '\n';
  return ends + (unended ? 1 : 0);
}

// Every read of a line comes here, so it is made part of each.
[[gnu::always_inline]] inline std::string_view BoardFileLines::Span(int line) {
  const char* start = Find(line);
  if (start == nullptr) return {};
  const char* next = PassLineEnds(start, end_, 1);
  const char* end = next == nullptr ? end_ : next - 1;
  if (next != nullptr && end != start && end[-1] == '\r') --end;
  // The next line starts where this one ends: a read of it starts there.
  if (next != nullptr) {
    found_line_ = line + 1;
    found_at_ = next;
  }
  return {start, static_cast<std::size_t>(end - start)};
}

std::string_view BoardFileLines::Text(int line) {
  if (refused()) return {};
  const std::string_view text = Span(line);
  if (HoldsControlBytes(text)) {
    Refuse(line, "holds a control byte");
    return {};
  }
  return Trimmed(text);
}

std::string_view BoardFileLines::Untrimmed(int line) { return Span(line); }

std::string_view BoardFileLines::Number(int line, std::string_view what,
                                        bool negative) {
  const std::string_view text = Text(line);
  // An empty text is a refusal only for a line the file has.
  if (refused() || (text.empty() && !Has(line))) return {};
  const std::string_view digits =
      negative && text.starts_with('-') ? text.substr(1) : text;
  if (digits.empty() || !AllDigits(digits)) {
    Refuse(line, std::string(what) + " is not a whole number");
    return {};
  }
  return text;
}

std::optional<std::string_view> SocketOfDigits(std::string_view digits) {
  constexpr std::string_view kHighest = "2147483647";
  digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
  if (digits.empty() || digits.size() > kHighest.size() ||
      (digits.size() == kHighest.size() && digits > kHighest)) {
    return std::nullopt;
  }
  return digits;
}

std::optional<std::string> MinutesOfSeconds(std::string_view seconds) {
  const std::size_t point = seconds.find('.');
  const std::string_view whole = seconds.substr(0, point);
  const std::string_view part = point == std::string_view::npos
                                    ? std::string_view()
                                    : seconds.substr(point + 1);
  if (whole.empty() || !AllDigits(whole) || !AllDigits(part) ||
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
