#ifndef KORVANEX_PLATFORM_WINDOWS_COMMAND_LINE_WINDOWS_H_
#define KORVANEX_PLATFORM_WINDOWS_COMMAND_LINE_WINDOWS_H_

#include <optional>
#include <string>
#include <string_view>

namespace korvanex {

// Returns the tail of a raw Windows command line, the same text a POSIX
// system hands over for the same line:
//  1. The program name is skipped as the C runtime reads argv[0]: leading
//     blanks and TABs are skipped, a double quote toggles quoting, and the
//     name ends at the first blank or TAB outside quotes.
//  2. Leading blanks (code 32 only) of the rest are dropped; everything else
//     stays as typed, runs of blanks and double quotes included.
//  3. The text is converted from UTF-16 to the code page; a character the
//     code page lacks becomes one "?", never a look-alike.
//  4. It is cut to kMaxCommandTailLength bytes, or fewer where the cut
//     would split a character: a lead byte of a double-byte code page left
//     alone goes too.
// Returns nullopt when the conversion fails.
std::optional<std::string> TailOfCommandLine(std::wstring_view command_line,
                                             unsigned code_page);

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_WINDOWS_COMMAND_LINE_WINDOWS_H_
