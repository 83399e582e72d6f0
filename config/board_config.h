#ifndef KORVANEX_CONFIG_BOARD_CONFIG_H_
#define KORVANEX_CONFIG_BOARD_CONFIG_H_

#include <optional>

#include "common/board_info.h"
#include "platform/file_system.h"

namespace korvanex {

inline constexpr std::string_view kBoardConfigName = "KORVANEX.CFG";

// Reads the board name, sysop first name and sysop last name, in this order,
// as the first three items of the file (see ConfigItemReader); anything after
// the third item is never read. Throws RunError 62 when the file ends before
// an item, and also when an item holds a CR or an LF, as each name must stay
// one line of the door file.
BoardInfo ReadBoardConfig(InputFile& file);

// Opens "KORVANEX.CFG" in the current directory and reads it. Returns
// nullopt when the file is missing, which the run answers with
// DefaultBoardInfo(); throws RunError for every other fault.
std::optional<BoardInfo> ReadBoardConfig(FileSystem& files);

// The board and sysop names used when there is no configuration file.
BoardInfo DefaultBoardInfo();

}  // namespace korvanex

#endif  // KORVANEX_CONFIG_BOARD_CONFIG_H_
