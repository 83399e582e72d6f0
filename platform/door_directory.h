#ifndef KORVANEX_PLATFORM_DOOR_DIRECTORY_H_
#define KORVANEX_PLATFORM_DOOR_DIRECTORY_H_

#include <string_view>

namespace korvanex {

// How the file names of a directory look to a door on this system that
// searches the directory for its file by itself.
enum class FoundNameCase {
  kTypesOwn,   // the type's own name: names are found in any letter case
  kLowerCase,  // lower case: names are found only as the door spells them
};

FoundNameCase DoorsFindNamesIn();

// Whether a --out value names a directory: it ends in a separator of this
// system's paths.
bool NamesADirectory(std::string_view path);

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_DOOR_DIRECTORY_H_
