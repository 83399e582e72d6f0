#include "config/config_item_reader.h"

#include "common/run_error.h"

namespace korvanex {
namespace {

constexpr int kCtrlZ = 26;

}  // namespace

int ConfigItemReader::Peek() {
  if (at_end_) return kEnd;
  if (block_pos_ == block_size_) {
    block_size_ = file_.Read(block_);
    block_pos_ = 0;
  }
  const int byte =
      block_size_ == 0 ? kEnd : static_cast<unsigned char>(block_[block_pos_]);
  if (byte == kEnd || byte == kCtrlZ) {
    at_end_ = true;
    return kEnd;
  }
  return byte;
}

void ConfigItemReader::Advance() {
  ++block_pos_;
  ++consumed_;
}

std::string ConfigItemReader::ReadItem() {
  SkipBlanks();
  if (Peek() == kEnd) throw RunError(ErrorNumber::kInputPastEndOfFile);
  if (Peek() == '"') {
    Advance();
    return ReadQuoted();
  }
  return ReadUnquoted();
}

void ConfigItemReader::SkipBlanks() {
  while (Peek() == ' ') Advance();
}

void ConfigItemReader::ConsumeCarriageReturn() {
  Advance();
  if (Peek() == '\n') Advance();
}

std::string ConfigItemReader::ReadQuoted() {
  std::string value;
  for (int byte = Peek(); byte != kEnd && byte != '"'; byte = Peek()) {
    if (byte != '\0') value += static_cast<char>(byte);
    Advance();
  }
  if (Peek() == '"') Advance();
  SkipBlanks();
  if (Peek() == ',') {
    Advance();
  } else if (Peek() == '\r') {
    ConsumeCarriageReturn();
  }
  return value;
}

std::string ConfigItemReader::ReadUnquoted() {
  std::string value;
  bool after_line_feed = false;
  for (int byte = Peek(); byte != kEnd; byte = Peek()) {
    if (byte == ',') {
      Advance();
      break;
    }
    if (byte == '\r' && !after_line_feed) {
      ConsumeCarriageReturn();
      break;
    }
    after_line_feed = byte == '\n';
    if (byte != '\n' && byte != '\r' && byte != '\0') {
      value += static_cast<char>(byte);
    }
    Advance();
  }

  const std::size_t first = value.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const std::size_t last = value.find_last_not_of(' ');
  return value.substr(first, last - first + 1);
}

}  // namespace korvanex
