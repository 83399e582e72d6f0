#ifndef KORVANEX_RUN_HELP_TEXT_H_
#define KORVANEX_RUN_HELP_TEXT_H_

#include <string>

namespace korvanex {

// "korvanex 1.3.0" and a line end.
std::string VersionText();

// A short help that fits a screen of 24 rows: the command line, every door
// type with the file it writes, the fields and their values, the options,
// the exit status and where the manual is.
// Both are texts for a shell, not screens: their lines end in LF, which the
// console writes as the system's line end.
std::string HelpText();

}  // namespace korvanex

#endif  // KORVANEX_RUN_HELP_TEXT_H_
