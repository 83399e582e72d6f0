#include "doorfiles/door_line_file.h"

#include <algorithm>
#include <utility>

namespace korvanex {

// The longest door file, DOOR.SYS of 52 lines, is a few hundred bytes: a
// buffer of this size holds every one without growing unless the names in
// it are very long.
constexpr std::size_t kTypicalDoorFileSize = 1024;

constexpr std::string_view kLineEnd = "\r\n";

DoorLineFile::DoorLineFile(std::string name) : name_(std::move(name)) {
  bytes_.reserve(kTypicalDoorFileSize);
}

void DoorLineFile::AddLine(std::string_view text) {
  bytes_.append(text).append(kLineEnd);
}

void DoorLineFile::AddLine(std::initializer_list<std::string_view> pieces) {
  for (const std::string_view piece : pieces) bytes_.append(piece);
  bytes_.append(kLineEnd);
}

// The lines are many and most are a few bytes long, so the room for all of
// them is made at once and each is copied into it.
void DoorLineFile::AddLines(std::initializer_list<std::string_view> texts) {
  std::size_t size = 0;
  for (const std::string_view text : texts) {
    size += text.size() + kLineEnd.size();
  }
  const std::size_t start = bytes_.size();
  bytes_.resize(start + size);
  char* out = bytes_.data() + start;
  for (const std::string_view text : texts) {
    out = std::copy(text.begin(), text.end(), out);
    out = std::copy(kLineEnd.begin(), kLineEnd.end(), out);
  }
}

}  // namespace korvanex
