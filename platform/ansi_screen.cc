/*
 * Builds the whole screen as one string; a cursor_row of 5 appends ESC[5;1H last.
 */
#include "platform/ansi_screen.h"

namespace korvanex {

std::string AnsiScreen(std::string_view lines, int cursor_row) {
  std::string bytes = "\x1b[2J\x1b[1;1H";
  bytes += lines;
  if (cursor_row != 0) {
    bytes += "\x1b[" + std::to_string(cursor_row) + ";1H";
  }
  return bytes;
}

}  // namespace korvanex
