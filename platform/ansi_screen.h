#ifndef KORVANEX_PLATFORM_ANSI_SCREEN_H_
#define KORVANEX_PLATFORM_ANSI_SCREEN_H_

#include <string>
#include <string_view>

namespace korvanex {

// A screen for a display that takes the ANSI sequences: clear the display,
// put the cursor at row 1, column 1, the lines, then the cursor at column 1
// of cursor_row unless that is 0. One text, so it goes out in one write.
std::string AnsiScreen(std::string_view lines, int cursor_row);

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_ANSI_SCREEN_H_
