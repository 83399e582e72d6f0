#include "config/board_config.h"

#include "common/run_error.h"
#include "config/config_item_reader.h"

namespace korvanex {

namespace {

// Reads the next item as one line of the door file. A quoted item may hold a
// CR or an LF, which would add lines to the door file and shift every line
// after it, so such an item is refused like a missing one.
std::optional<RunError> ReadNameItem(ConfigItemReader& reader,
                                     std::string& item) {
  if (auto error = reader.ReadItem(item)) return error;
  if (item.find_first_of("\r\n") != std::string::npos) {
    return RunError(ErrorNumber::kInputPastEndOfFile);
  }
  return std::nullopt;
}

}  // namespace

std::optional<RunError> ReadBoardConfig(InputFile& file, BoardInfo& board) {
  ConfigItemReader reader(file);
  for (std::string* item :
       {&board.board_name, &board.sysop_first_name, &board.sysop_last_name}) {
    if (auto error = ReadNameItem(reader, *item)) return error;
  }
  return std::nullopt;
}

std::variant<BoardInfo, BoardConfigMissing, RunError> ReadBoardConfig(
    FileSystem& files) {
  auto opened = files.OpenToRead(kBoardConfigName);
  if (auto* error = std::get_if<RunError>(&opened)) return *error;
  const std::unique_ptr<InputFile>& file =
      std::get<std::unique_ptr<InputFile>>(opened);
  if (file == nullptr) return BoardConfigMissing{};
  BoardInfo board;
  if (auto error = ReadBoardConfig(*file, board)) return *error;
  return board;
}

BoardInfo DefaultBoardInfo() {
  return BoardInfo{.board_name = "Brindlemoor",
                   .sysop_first_name = "System",
                   .sysop_last_name = "Administrator"};
}

}  // namespace korvanex
