#include "config/board_config.h"

#include "config/config_item_reader.h"

namespace korvanex {

BoardInfo ReadBoardConfig(InputFile& file) {
  ConfigItemReader reader(file);
  BoardInfo board;
  board.board_name = reader.ReadItem();
  board.sysop_first_name = reader.ReadItem();
  board.sysop_last_name = reader.ReadItem();
  return board;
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
