#include "config/config_item_reader.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "common/run_error.h"

namespace korvanex {
namespace {

// A table of the bytes that end a run of ordinary bytes, one flag a byte.
constexpr std::array<bool, 256> EndsRun(std::string_view bytes) {
  std::array<bool, 256> table{};
  for (const char c : bytes) table[static_cast<unsigned char>(c)] = true;
  return table;
}

using std::string_view_literals::operator""sv;

constexpr std::array<bool, 256> kEndsQuotedRun = EndsRun("\0\x1a\""sv);
constexpr std::array<bool, 256> kEndsUnquotedRun = EndsRun("\0\x1a,\r\n"sv);

}  // namespace

int ConfigItemReader::PeekPastBlock() {
  if (at_end_) return kEnd;
  if (block_pos_ == block_size_) {
    if (bytes_read_ == kMostBytesRead) {
      at_end_ = at_read_limit_ = true;
      return kEnd;
    }
    block_size_ = 0;
    block_pos_ = 0;
    if (auto error =
            file_.Read(std::span(block_).first(std::min(
                           block_.size(), kMostBytesRead - bytes_read_)),
                       block_size_)) {
      // Whatever the count says, a refused read brought no bytes.
      block_size_ = 0;
      error_ = error;
      at_end_ = true;
      return kEnd;
    }
    bytes_read_ += block_size_;
  }
  const int byte =
      block_size_ == 0 ? kEnd : static_cast<unsigned char>(block_[block_pos_]);
  if (byte == kEnd || byte == kCtrlZ) {
    at_end_ = true;
    return kEnd;
  }
  return byte;
}

void ConfigItemReader::RefuseAnItemCutShort() {
  if (at_read_limit_ && !error_) {
    error_ = RunError(ErrorNumber::kInputPastEndOfFile);
  }
}

// The mark a UTF-8 editor may put first: EF BB BF. Only the first item
// looks for it, and only at the start of the file; the first block read for
// the item shows it, topped up when the file came in smaller pieces.
void ConfigItemReader::SkipByteOrderMark() {
  if (Peek() != 0xef) return;
  while (block_size_ < 3 && !error_) {
    std::size_t got = 0;
    if (auto error = file_.Read(
            std::span(block_).subspan(block_size_, 3 - block_size_), got)) {
      error_ = error;
      at_end_ = true;
      return;
    }
    if (got == 0) break;
    block_size_ += got;
    bytes_read_ += got;
  }
  if (block_size_ >= 3 && block_[1] == '\xbb' && block_[2] == '\xbf') {
    block_pos_ = 3;
    consumed_ = 3;
  }
}

std::optional<RunError> ConfigItemReader::ReadItem(std::string& item) {
  item.clear();
  if (!past_start_) {
    past_start_ = true;
    SkipByteOrderMark();
  }
  SkipBlanks();
  const int first = Peek();
  if (first == kEnd) {
    return error_ ? error_ : RunError(ErrorNumber::kInputPastEndOfFile);
  }
  if (first == '"') {
    Advance();
    ReadQuoted(item);
  } else {
    ReadUnquoted(item);
  }
  return error_;
}

void ConfigItemReader::SkipBlanks() {
  while (Peek() == ' ') Advance();
}

void ConfigItemReader::ConsumeLineEnd() {
  const int first = Peek();
  Advance();
  if (Peek() == (first == '\r' ? '\n' : '\r')) Advance();
}

// Ordinary bytes, those no rule treats apart, are taken a run at a time.
void ConfigItemReader::AppendRun(std::string& value, ItemKind kind) {
  const std::array<bool, 256>& stops =
      kind == ItemKind::kQuoted ? kEndsQuotedRun : kEndsUnquotedRun;
  const char* const start = block_.data() + block_pos_;
  const char* const stop = block_.data() + block_size_;
  const char* end = start;
  while (end != stop && !stops[static_cast<unsigned char>(*end)]) ++end;
  const auto length = static_cast<std::size_t>(end - start);
  value.append(start, length);
  block_pos_ += length;
  consumed_ += length;
}

void ConfigItemReader::ReadQuoted(std::string& value) {
  for (int byte = Peek(); byte != kEnd && byte != '"'; byte = Peek()) {
    if (byte == '\0') {
      Advance();
    } else {
      AppendRun(value, ItemKind::kQuoted);
    }
  }
  if (Peek() == kEnd) RefuseAnItemCutShort();
  if (Peek() == '"') Advance();
  SkipBlanks();
  if (Peek() == ',') {
    Advance();
  } else if (Peek() == '\r' || Peek() == '\n') {
    ConsumeLineEnd();
  }
}

void ConfigItemReader::ReadUnquoted(std::string& value) {
  bool terminated = false;
  for (int byte = Peek(); byte != kEnd; byte = Peek()) {
    if (byte == ',') {
      Advance();
      terminated = true;
      break;
    }
    if (byte == '\r' || byte == '\n') {
      ConsumeLineEnd();
      terminated = true;
      break;
    }
    if (byte == '\0') {
      Advance();
    } else {
      AppendRun(value, ItemKind::kUnquoted);
    }
  }
  if (!terminated) RefuseAnItemCutShort();

  // Trailing blanks go, then leading blanks and TABs; an item of nothing
  // else becomes empty.
  std::size_t end = value.size();
  while (end > 0 && value[end - 1] == ' ') --end;
  std::size_t start = 0;
  while (start < end && (value[start] == ' ' || value[start] == '\t')) {
    ++start;
  }
  if (end < value.size()) value.resize(end);
  if (start > 0) value.erase(0, start);
}

}  // namespace korvanex
