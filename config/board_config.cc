#include "config/board_config.h"

#include "common/control_byte.h"
#include "common/run_error.h"
#include "config/config_item_reader.h"
#include "platform/door_file_text.h"

namespace korvanex {

namespace {

// The items of KORVANEX.CFG, in order, and what a sysop reads when one is
// missing, holds a control byte or cannot be written as UTF-8.
struct ConfigItem {
  std::string BoardInfo::*field;
  ErrorDetail missing;
  ErrorDetail control_byte;
  ErrorDetail not_utf8;
};

constexpr ConfigItem kConfigItems[] = {
    {&BoardInfo::board_name, ErrorDetail::kBoardNameMissing,
     ErrorDetail::kBoardNameControlByte, ErrorDetail::kBoardNameNotUtf8},
    {&BoardInfo::sysop_first_name, ErrorDetail::kSysopFirstNameMissing,
     ErrorDetail::kSysopFirstNameControlByte,
     ErrorDetail::kSysopFirstNameNotUtf8},
    {&BoardInfo::sysop_last_name, ErrorDetail::kSysopLastNameMissing,
     ErrorDetail::kSysopLastNameControlByte,
     ErrorDetail::kSysopLastNameNotUtf8},
};

// Reads the next item as one line of the door file. An item holding a
// control byte (1 to 31, or 127) or a C1 control in UTF-8 (C2 80 to C2 9F)
// is refused like a missing one, as the command line refuses one: a CR or
// LF in a quoted item would add lines to the door file and shift every
// line after it, and ESC, BEL, TAB or CSI would reach the door's screen
// raw. Either says which item it is.
std::optional<RunError> ReadNameItem(ConfigItemReader& reader,
                                     const ConfigItem& what, ConfigNames names,
                                     std::string& item) {
  if (auto error = reader.ReadItem(item)) {
    if (error->number() != ErrorNumber::kInputPastEndOfFile) return error;
    return RunError(ErrorNumber::kInputPastEndOfFile, what.missing);
  }
  // The reader drops NUL bytes, so any control byte left is refused.
  if (HoldsControlBytes(item)) {
    return RunError(ErrorNumber::kInputPastEndOfFile, what.control_byte);
  }
  if (names == ConfigNames::kUtf8 && !CanWriteAsUtf8(item)) {
    return RunError(ErrorNumber::kInputPastEndOfFile, what.not_utf8);
  }
  return std::nullopt;
}

}  // namespace

std::optional<RunError> ReadBoardConfig(InputFile& file, BoardInfo& board,
                                        ConfigNames names) {
  ConfigItemReader reader(file);
  for (const ConfigItem& item : kConfigItems) {
    if (auto error = ReadNameItem(reader, item, names, board.*item.field)) {
      return error;
    }
  }
  return std::nullopt;
}

BoardConfigResult ReadBoardConfig(FileSystem& files, std::string_view name,
                                  ConfigNames rule) {
  BoardConfigResult config;
  const auto read = [&config,
                     rule](InputFile* file) -> std::optional<RunError> {
    if (file == nullptr) {
      config = BoardConfigMissing{};
      return std::nullopt;
    }
    BoardInfo& board = std::get<BoardInfo>(config);
    if (auto error = ReadBoardConfig(*file, board, rule)) return error;
    std::string* const names[] = {&board.board_name, &board.sysop_first_name,
                                  &board.sysop_last_name};
    ToDoorFileText(names);
    return std::nullopt;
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
