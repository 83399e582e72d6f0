#ifndef KORVANEX_PLATFORM_POSIX_PROGRAM_SEARCH_H_
#define KORVANEX_PLATFORM_POSIX_PROGRAM_SEARCH_H_

#include <string_view>

#include "platform/door_process.h"
#include "platform/posix/path_text.h"

namespace korvanex {

// Finds the program to execute for name, as a shell finds it, into
// program: a name with "/" as it is, any other in PATH's directories in
// order (PATH unset is /usr/bin:/bin; an empty element is skipped, never
// the current directory). Relative names are checked from directory, where
// the door will run. A file found that may not be executed is kNotStarted.
DoorStartResult FindProgram(std::string_view name, std::string_view directory,
                            PathText& program);

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_POSIX_PROGRAM_SEARCH_H_
