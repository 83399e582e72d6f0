#include "common/door_line_file.h"

#include <utility>

namespace korvanex {

// Every door file is a few hundred bytes; one buffer of this size takes all
// of it but the sysop's longest names without growing.
constexpr std::size_t kTypicalDoorFileSize = 512;

DoorLineFile::DoorLineFile(std::string name) : name_(std::move(name)) {
  bytes_.reserve(kTypicalDoorFileSize);
}

void DoorLineFile::AddLine(std::string_view text) {
  bytes_ += text;
  bytes_ += "\r\n";
}

}  // namespace korvanex
