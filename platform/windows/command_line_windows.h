#ifndef KORVANEX_PLATFORM_WINDOWS_COMMAND_LINE_WINDOWS_H_
#define KORVANEX_PLATFORM_WINDOWS_COMMAND_LINE_WINDOWS_H_

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/refusal.h"
#include "platform/command_tail.h"

namespace korvanex {

// A raw Windows command line split into its options and its door line;
// keep holds the texts the options view.
struct SplitCommandLine {
  OptionArguments options;
  std::shared_ptr<const std::vector<std::string>> keep;
  std::string tail;
};

// Splits a raw Windows command line the way a POSIX system hands the same
// line over:
//  1. The program name is skipped as the C runtime reads argv[0]: leading
//     blanks and TABs are skipped, a double quote toggles quoting, and the
//     name ends at the first blank or TAB outside quotes.
//  2. While the next argument, after the leading blanks, starts with "--"
//     once it is taken as the C runtime splits arguments (quotes allow
//     blanks, 2n backslashes before a quote give n and the quote toggles,
//     2n+1 give n and a quote, "" inside quotes gives a quote), and its
//     value after it when it takes one. Each becomes UTF-8 for the program
//     and the code page's text for the screens.
//  3. Leading blanks (code 32 only) of the rest are dropped; everything else
//     stays as typed, runs of blanks and double quotes included: that is
//     the door line.
//  4. The door line is converted from UTF-16 to the code page; a character
//     the code page lacks becomes one "?", never a look-alike.
//  5. It is cut to kMaxCommandTailLength bytes, or fewer where the cut
//     would split a character: a lead byte of a double-byte code page left
//     alone goes too.
// Returns nullopt when a conversion fails.
std::optional<SplitCommandLine> SplitWindowsCommandLine(
    std::wstring_view command_line, unsigned code_page);

// A command line whose first argument is @FILE, with FILE's lines in its
// place, as SplitWindowsCommandLine then splits it: each line one argument
// as it stands (LF or CR LF ends it; UTF-8 when the file is, else the ANSI
// code page), the options among them as arguments of their own and the
// first line that is none the start of the door line, which the rest of
// the command line follows. Any other command line as it is. Refuses a file
// that cannot be read, is longer than 64 KiB or holds a NUL byte, naming it
// in code_page.
std::variant<std::wstring, Refusal> WithArgumentFile(
    std::wstring_view command_line, unsigned code_page);

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_WINDOWS_COMMAND_LINE_WINDOWS_H_
