#include "doorfiles/door_line_file.h"

#include <algorithm>
#include <utility>

namespace korvanex {

constexpr std::string_view kLineEnd = "\r\n";

DoorLineFile::DoorLineFile(std::string name) : name_(std::move(name)) {}

void DoorLineFile::AddLine(std::string_view text) {
  bytes_.Append(text);
  bytes_.Append(kLineEnd);
}

void DoorLineFile::AddLine(std::initializer_list<std::string_view> pieces) {
  for (const std::string_view piece : pieces) bytes_.Append(piece);
  bytes_.Append(kLineEnd);
}

// The lines are many and most are a few bytes long, so the room for all of
// them is made at once and each is copied into it.
void DoorLineFile::AddLines(std::initializer_list<std::string_view> texts) {
  std::size_t size = 0;
  for (const std::string_view text : texts) {
    size += text.size() + kLineEnd.size();
  }
  char* out = bytes_.Extend(size);
  for (const std::string_view text : texts) {
    out = std::copy(text.begin(), text.end(), out);
    out = std::copy(kLineEnd.begin(), kLineEnd.end(), out);
  }
}

}  // namespace korvanex
