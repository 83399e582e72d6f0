#include "config/board_config.h"

#include "common/run_error.h"
#include "config/config_item_reader.h"

namespace korvanex {

namespace {

// Reads the next item as one line of the door file. A quoted item may hold a
// CR or an LF, which would add lines to the door file and shift every line
// after it, so such an item is refused like a missing one.
std::string ReadNameItem(ConfigItemReader& reader) {
  std::string item = reader.ReadItem();
  if (item.find_first_of("\r\n") != std::string::npos) {
    throw RunError(ErrorNumber::kInputPastEndOfFile);
  }
  return item;
}

}  // namespace

BoardInfo ReadBoardConfig(InputFile& file) {
  ConfigItemReader reader(file);
  // A braced list is evaluated in order: board, sysop first, sysop last.
  return BoardInfo{ReadNameItem(reader), ReadNameItem(reader),
                   ReadNameItem(reader)};
}

std::optional<BoardInfo> ReadBoardConfig(FileSystem& files) {
  const std::unique_ptr<InputFile> file = files.OpenToRead(kBoardConfigName);
  if (file == nullptr) return std::nullopt;
  return ReadBoardConfig(*file);
}

BoardInfo DefaultBoardInfo() {
  return BoardInfo{.board_name = "Brindlemoor",
                   .sysop_first_name = "System",
                   .sysop_last_name = "Administrator"};
}

}  // namespace korvanex
