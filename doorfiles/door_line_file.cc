#include "doorfiles/door_line_file.h"

#include <utility>

namespace korvanex {

// A door file is a few hundred bytes: a buffer of this size holds it without
// growing unless the names in it are very long.
constexpr std::size_t kTypicalDoorFileSize = 512;

DoorLineFile::DoorLineFile(std::string name) : name_(std::move(name)) {
  bytes_.reserve(kTypicalDoorFileSize);
}

void DoorLineFile::AddLine(std::string_view text) {
  bytes_.append(text).append("\r\n", 2);
}

}  // namespace korvanex
