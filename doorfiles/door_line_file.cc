#include "doorfiles/door_line_file.h"

#include <utility>

namespace korvanex {

// The longest door file, DOOR.SYS of 52 lines, is a few hundred bytes: a
// buffer of this size holds every one without growing unless the names in
// it are very long.
constexpr std::size_t kTypicalDoorFileSize = 512;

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

void DoorLineFile::AddLines(std::initializer_list<std::string_view> texts) {
  for (const std::string_view text : texts) AddLine(text);
}

}  // namespace korvanex
