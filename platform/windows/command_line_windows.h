#ifndef KORVANEX_PLATFORM_WINDOWS_COMMAND_LINE_WINDOWS_H_
#define KORVANEX_PLATFORM_WINDOWS_COMMAND_LINE_WINDOWS_H_

#include <string>
#include <string_view>

namespace korvanex {

// Returns what follows the program name on a raw Windows command line,
// converted from UTF-16 to the given code page (characters it lacks become
// "?") and cut to kMaxCommandTailLength characters. The program name ends at
// its closing double quote when it starts with one, else at the first blank
// or TAB; everything after it stays as it was typed, runs of blanks included.
std::string TailOfCommandLine(std::wstring_view command_line,
                              unsigned code_page);

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_WINDOWS_COMMAND_LINE_WINDOWS_H_
