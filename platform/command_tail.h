#ifndef KORVANEX_PLATFORM_COMMAND_TAIL_H_
#define KORVANEX_PLATFORM_COMMAND_TAIL_H_

#include <array>
#include <cstddef>
#include <span>

namespace korvanex {

// The longest command tail a host board can pass, in bytes.
inline constexpr std::size_t kMaxCommandTailLength = 126;

// Room for the longest tail and the bytes after it that tell whether the cut
// splits a character.
using CommandTailBuffer = std::array<char, kMaxCommandTailLength + 4>;

// Puts into buffer the text that follows the program name and the blanks
// after it on the command line, as the host board passed it, cut to
// kMaxCommandTailLength bytes, or fewer where the cut would split a
// character: the same text for the same line on every system. Bytes pass
// through unchanged where the system hands over bytes. Returns the part of
// buffer the text takes.
std::span<char> RawCommandTail(int argc, char** argv,
                               CommandTailBuffer& buffer);

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_COMMAND_TAIL_H_
