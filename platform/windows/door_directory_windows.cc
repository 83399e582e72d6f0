#include "platform/door_directory.h"

namespace korvanex {

// Names are found in any letter case on this system.
FoundNameCase DoorsFindNamesIn() { return FoundNameCase::kTypesOwn; }

bool NamesADirectory(std::string_view path) {
  return path.ends_with('/') || path.ends_with('\\');
}

}  // namespace korvanex
