#ifndef KORVANEX_PLATFORM_DOOR_FILE_TEXT_H_
#define KORVANEX_PLATFORM_DOOR_FILE_TEXT_H_

#include <span>
#include <string>

namespace korvanex {

// Turns texts read from a file the sysop wrote into the bytes door files
// carry, as the names from the command line are. On Linux bytes stay as
// they are. On Windows the texts are read as UTF-8 when all of them are
// valid UTF-8, otherwise in the ANSI code page, and written in the OEM code
// page, where a character the code page lacks becomes one "?".
void ToDoorFileText(std::span<std::string* const> texts);

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_DOOR_FILE_TEXT_H_
