#ifndef KORVANEX_PLATFORM_COMMAND_TAIL_H_
#define KORVANEX_PLATFORM_COMMAND_TAIL_H_

#include <cstddef>
#include <string>

namespace korvanex {

// The longest command tail a host board can pass, in bytes.
inline constexpr std::size_t kMaxCommandTailLength = 126;

// Returns the text that follows the program name and the blanks after it on
// the command line, as the host board passed it, cut to
// kMaxCommandTailLength bytes, or fewer where the cut would split a
// character: the same text for the same line on every system. Bytes pass
// through unchanged where the system hands over bytes.
std::string RawCommandTail(int argc, char** argv);

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_COMMAND_TAIL_H_
