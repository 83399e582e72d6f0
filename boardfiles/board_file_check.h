#ifndef KORVANEX_BOARDFILES_BOARD_FILE_CHECK_H_
#define KORVANEX_BOARDFILES_BOARD_FILE_CHECK_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "boardfiles/board_file.h"
#include "common/inline_text.h"
#include "platform/door_directory.h"

namespace korvanex {

// A board's file to look inside: its name as given and as shown, its
// bytes, the time it is read at (seconds since 1970-01-01 00:00:00 UTC),
// and how a door searching a directory finds names on this system.
struct BoardFileToCheck {
  std::string_view name;
  std::string_view shown;
  std::string_view bytes;
  std::int64_t now = 0;
  FoundNameCase found_names = FoundNameCase::kTypesOwn;
};

// What a door reads from the file, as LF lines: the kind and line count,
// each value a door gets, then one "warning: " line for each misread of a
// measured door kit that the file meets, and "note: " lines that change
// nothing.
struct BoardFileReport {
  // A report is some 400 bytes, made without the heap.
  InlineText<2048> text;
  int warnings = 0;
};

// Reads the file as ReadBoardFile does, refusing what it refuses (and an
// empty caller's name), and reports what it holds.
std::variant<BoardFileReport, BoardFileRefusal> CheckBoardFile(
    const BoardFileToCheck& file);

}  // namespace korvanex

#endif  // KORVANEX_BOARDFILES_BOARD_FILE_CHECK_H_
