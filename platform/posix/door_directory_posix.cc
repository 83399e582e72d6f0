#include "platform/door_directory.h"

namespace korvanex {

// File names are case-sensitive here, and the door kits ported to Linux
// look for lower-case names.
FoundNameCase DoorsFindNamesIn() { return FoundNameCase::kLowerCase; }

bool NamesADirectory(std::string_view path) { return path.ends_with('/'); }

}  // namespace korvanex
