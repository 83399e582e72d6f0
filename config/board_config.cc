#include "config/board_config.h"

#include "config/config_item_reader.h"

namespace korvanex {

BoardInfo ReadBoardConfig(InputFile& file) {
  ConfigItemReader reader(file);
  // A braced list is evaluated in order: board, sysop first, sysop last.
  return BoardInfo{reader.ReadItem(), reader.ReadItem(), reader.ReadItem()};
}

BoardInfo ReadBoardConfig(FileSystem& files) {
  const std::unique_ptr<InputFile> file = files.OpenToRead(kBoardConfigName);
  return ReadBoardConfig(*file);
}

BoardInfo DefaultBoardInfo() {
  return BoardInfo{.board_name = "Brindlemoor",
                   .sysop_first_name = "System",
                   .sysop_last_name = "Administrator"};
}

}  // namespace korvanex
