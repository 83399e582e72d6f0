#ifndef KORVANEX_PLATFORM_DOOR_FILE_TEXT_H_
#define KORVANEX_PLATFORM_DOOR_FILE_TEXT_H_

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace korvanex {

// Turns texts read from a file the sysop wrote into the bytes door files
// carry, as the names from the command line are. On Linux bytes stay as
// they are. On Windows the texts are read as UTF-8 when all of them are
// valid UTF-8, otherwise in the ANSI code page, and written in the OEM code
// page, where a character the code page lacks becomes one "?".
void ToDoorFileText(std::span<std::string* const> texts);

// Whether a name in the bytes door files carry can be written into a door
// file of UTF-8 text. On Linux names are bytes, written as they stand, so
// only a valid UTF-8 name can. On Windows every name can: it is converted.
bool CanWriteAsUtf8(std::string_view text);

// A name in the bytes door files carry, as UTF-8. On Linux the bytes as
// they stand (CanWriteAsUtf8 has accepted them). On Windows a text that is
// valid UTF-8 stays, as a board's UTF-8 file gives it, and any other is
// read in the OEM code page, the one the command line's and KORVANEX.CFG's
// names are written in.
std::string AsUtf8(std::string_view text);

// How many bytes of text, in the bytes door files carry, fit in limit
// without splitting a character: on Linux a UTF-8 character, on Windows a
// UTF-8 one in a name that is UTF-8 (a board's UTF-8 file gives such), else
// one of the OEM code page (a double-byte page's pairs).
std::size_t DoorFileTextCutLength(std::string_view text, std::size_t limit);

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_DOOR_FILE_TEXT_H_
