#ifndef KORVANEX_PLATFORM_POSIX_STANDARD_OUTPUT_H_
#define KORVANEX_PLATFORM_POSIX_STANDARD_OUTPUT_H_

#include <sys/stat.h>

namespace korvanex {

// True when standard output is a terminal. Asked of the system once per run:
// the console and the file layer both need the answer.
bool StandardOutputIsTerminal();

// True when the file with this status is the one standard output writes
// to, as when a host redirects the screen into the door file. A terminal is
// never a door file, so the system is asked only when standard output is
// not one.
bool IsStandardOutput(const struct stat& file);

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_POSIX_STANDARD_OUTPUT_H_
