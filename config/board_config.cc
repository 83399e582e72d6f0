#include "config/board_config.h"

#include <algorithm>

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
  if (std::any_of(item.begin(), item.end(),
                  [](char c) { return c == '\r' || c == '\n'; })) {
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

BoardConfigResult ReadBoardConfig(FileSystem& files, std::string_view name) {
  BoardConfigResult config;
  const auto read = [&config](InputFile* file) -> std::optional<RunError> {
    if (file == nullptr) {
      config = BoardConfigMissing{};
      return std::nullopt;
    }
    return ReadBoardConfig(*file, std::get<BoardInfo>(config));
  };
  // One variable returned on every road, so it is built in place.
  if (auto error = files.ReadFile(name, read)) config = *error;
  return config;
}

BoardInfo DefaultBoardInfo() {
  return BoardInfo{.board_name = "Brindlemoor",
                   .sysop_first_name = "System",
                   .sysop_last_name = "Administrator"};
}

}  // namespace korvanex
