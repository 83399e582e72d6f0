#ifndef KORVANEX_RUN_SCREENS_H_
#define KORVANEX_RUN_SCREENS_H_

#include <string>
#include <string_view>

#include "common/run_error.h"
#include "platform/console.h"

namespace korvanex {

// Shows the usage screen; the "You Entered This: " echo follows the
// parameter lines only when the tail is not empty.
void ShowUsageScreen(Console& console, std::string_view tail);

// Where the board names of a door file came from.
enum class BoardNames {
  kFromConfig,  // KORVANEX.CFG, or the type needs none
  kBuiltIn,     // KORVANEX.CFG is missing
};

// Shows the success screen naming the door file. When the run fell back to
// the built-in board names, a notice says so first.
void ShowSuccessScreen(Console& console, std::string_view file_name,
                       BoardNames names);

// Shows the parameter-error screen, which echoes the tail.
void ShowParameterErrorScreen(Console& console, std::string_view tail);

// Prints the report of an error the run could not handle: a line break, the
// message and where it arose, a line break. At the console it then waits for
// a keystroke so that the report stays readable.
void ShowFatalReport(Console& console, const RunError& error);

// The tail as the screens echo it: a control byte is shown in caret notation
// (^J for a line feed, ^? for DEL) so that it never reaches the terminal raw.
std::string EchoText(std::string_view tail);

}  // namespace korvanex

#endif  // KORVANEX_RUN_SCREENS_H_
