#ifndef KORVANEX_RUN_BOARD_FILE_BYTES_H_
#define KORVANEX_RUN_BOARD_FILE_BYTES_H_

#include <optional>
#include <string_view>

#include "boardfiles/board_file.h"
#include "cmdline/door_options.h"
#include "common/inline_text.h"
#include "common/refusal.h"
#include "platform/file_system.h"

namespace korvanex {

// A board's file is a few hundred bytes; a larger one takes the heap.
using BoardFileBytes = InlineText<4096>;

// Reads a board's file whole into bytes, as --from and --check take it.
// Refuses, naming the file as given, when it cannot be read or is longer
// than kMostBoardFileBytes.
std::optional<Refusal> ReadBoardFileBytes(FileSystem& files,
                                          const OptionValue& file,
                                          LaterWrites later,
                                          BoardFileBytes& bytes);

// A board file's refusal after the file's name, with its line:
// "door.sys line 4: ...".
Refusal BoardFileRefusalLine(std::string_view file,
                             const BoardFileRefusal& refusal);

}  // namespace korvanex

#endif  // KORVANEX_RUN_BOARD_FILE_BYTES_H_
