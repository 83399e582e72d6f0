#ifndef KORVANEX_CONFIG_BOARD_CONFIG_H_
#define KORVANEX_CONFIG_BOARD_CONFIG_H_

#include <optional>
#include <variant>

#include "common/board_info.h"
#include "common/run_error.h"
#include "platform/file_system.h"

namespace korvanex {

inline constexpr std::string_view kBoardConfigName = "KORVANEX.CFG";

// What the names must be besides one line of text: any bytes, or text
// that a door file of UTF-8 can hold (see CanWriteAsUtf8).
enum class ConfigNames { kAnyBytes, kUtf8 };

// Reads the board name, sysop first name and sysop last name, in this order,
// as the first three items of the file (see ConfigItemReader) into board;
// anything after the third item is never read. Returns RunError 62 when the
// file ends before an item, and also when an item holds a control byte (1
// to 31, or 127), as each name must stay one line of the door file and
// reach the door as text, or, for kUtf8, when it cannot be written as
// UTF-8.
[[nodiscard]] std::optional<RunError> ReadBoardConfig(
    InputFile& file, BoardInfo& board,
    ConfigNames names = ConfigNames::kAnyBytes);

// There is no KORVANEX.CFG.
struct BoardConfigMissing {};

// Opens the configuration file, "KORVANEX.CFG" in the current directory
// unless the sysop named another, and reads it: gives its names,
// BoardConfigMissing when the file is missing, or the RunError of every
// other fault.
using BoardConfigResult = std::variant<BoardInfo, BoardConfigMissing, RunError>;
BoardConfigResult ReadBoardConfig(FileSystem& files, std::string_view name,
                                  ConfigNames names = ConfigNames::kAnyBytes);

// The board and sysop names used when there is no configuration file.
BoardInfo DefaultBoardInfo();

}  // namespace korvanex

#endif  // KORVANEX_CONFIG_BOARD_CONFIG_H_
