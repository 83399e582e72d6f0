#ifndef KORVANEX_RUN_HELP_TEXT_H_
#define KORVANEX_RUN_HELP_TEXT_H_

#include <string>
#include <string_view>

namespace korvanex {

// The normalised command tails that ask for the help or the version instead
// of a door file.
inline constexpr std::string_view kHelpTail = "--HELP";
inline constexpr std::string_view kVersionTail = "--VERSION";

// "korvanex 1.1.0", and CR LF.
std::string VersionText();

// A short help: the command line, every door type with the file it writes,
// the fields and their values, the exit statuses and where the manual is.
// Lines end in CR LF, as on every screen.
std::string HelpText();

}  // namespace korvanex

#endif  // KORVANEX_RUN_HELP_TEXT_H_
