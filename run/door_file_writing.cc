#include "run/door_file_writing.h"

#include <new>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "config/board_config.h"
#include "doorfiles/door_line_file.h"
#include "platform/door_directory.h"
#include "platform/door_file_text.h"
#include "session/door_run_plan.h"

namespace korvanex {
namespace {

// A board or sysop name of the board's file that the type cannot write,
// named with its line.
std::optional<Refusal> RefuseFileNames(const DoorType& type,
                                       const BoardFileCaller& from,
                                       const DoorOptions& options) {
  if (type.modern.names != NameText::kUtf8) return std::nullopt;
  const auto fits = [](const std::optional<std::string_view>& name) {
    return !name || CanWriteAsUtf8(*name);
  };
  if (!fits(from.board_name)) {
    return Refusal({options.from->shown, " line ",
                    std::to_string(from.board_line),
                    ": the board's name is not valid UTF-8, which ",
                    type.file_name, " holds"});
  }
  if (!fits(from.sysop_first_name) || !fits(from.sysop_last_name)) {
    return Refusal({options.from->shown, " line ",
                    std::to_string(from.sysop_line),
                    ": the sysop's name is not valid UTF-8, which ",
                    type.file_name, " holds"});
  }
  return std::nullopt;
}

// The file's bytes are gone before the screen is made, so the screen
// takes the same memory again.
std::optional<RunError> RenderAndWrite(const DoorType& type,
                                       const DoorFileInput& input,
                                       const std::string& name,
                                       FileSystem& files) {
  try {
    DoorLineFile file(name);
    type.render(input, file);
    return file.WriteTo(files);
  } catch (const std::bad_alloc&) {
    return RunError(ErrorNumber::kOutOfMemory);
  }
}

// The board and sysop names: KORVANEX.CFG's, those of the board's file,
// or the built-in ones, with where they came from.
std::variant<BoardInfo, Refusal, RunFault> BoardNamesFor(
    const DoorType& type, const RoadInput& input, const BoardFileCaller* from,
    BoardNames& names) {
  const DoorOptions& options = input.options;
  if (type.board_config != BoardConfig::kRead) return BoardInfo{};
  const std::string_view config_name =
      options.config ? options.config->text : kBoardConfigName;
  auto config = ReadBoardConfig(input.platform.files, config_name,
                                type.modern.names == NameText::kUtf8
                                    ? ConfigNames::kUtf8
                                    : ConfigNames::kAnyBytes);
  const std::string_view shown =
      options.config ? options.config->shown : kBoardConfigName;
  if (auto* error = std::get_if<RunError>(&config)) {
    return RunFault{*error, std::string(shown)};
  }
  if (auto* board = std::get_if<BoardInfo>(&config)) return std::move(*board);
  // The sysop named the file: the built-in names would hide the fault.
  if (options.config) {
    return RunFault{RunError(ErrorNumber::kFileNotFound), std::string(shown)};
  }
  // From here on the run is on the road of the built-in names, unless the
  // board's file carries one of them.
  BoardInfo board = DefaultBoardInfo();
  if (from == nullptr || (!from->board_name && !from->sysop_first_name &&
                          !from->sysop_last_name)) {
    names = BoardNames::kBuiltIn;
    return board;
  }
  if (auto refusal = RefuseFileNames(type, *from, options))
    return std::move(*refusal);
  if (from->board_name) board.board_name = *from->board_name;
  if (from->sysop_first_name) board.sysop_first_name = *from->sysop_first_name;
  if (from->sysop_last_name) board.sysop_last_name = *from->sysop_last_name;
  return board;
}

}  // namespace

RoadEnd WriteTheDoorFile(const DoorType& type, DoorRequest& request,
                         const RoadInput& input, const BoardFileCaller* from) {
  const DoorOptions& options = input.options;
  BoardNames names = BoardNames::kFromConfig;
  auto board_names = BoardNamesFor(type, input, from, names);
  if (auto* refusal = std::get_if<Refusal>(&board_names)) {
    return std::move(*refusal);
  }
  if (auto* fault = std::get_if<RunFault>(&board_names)) {
    return std::move(*fault);
  }
  const BoardInfo& board = std::get<BoardInfo>(board_names);

  std::string name = options.out ? std::string(options.out->text)
                                 : DoorFileName(type, request.node);
  // --out DIR/: the name a door finds there by itself.
  std::string shown_name;
  if (options.out && NamesADirectory(options.out->text)) {
    const std::string found = DoorsFindNamesIn() == FoundNameCase::kLowerCase
                                  ? LowerCaseDoorFileName(type, request.node)
                                  : DoorFileName(type, request.node);
    name += found;
    shown_name = std::string(options.out->shown) + found;
  }
  // The session's values are the line's; only the file says COM1.
  DoorRequest dos_request;
  if (options.dosbox) {
    dos_request = request;
    if (auto refusal = PlaceForDosBox(options, name, dos_request)) {
      return std::move(*refusal);
    }
  }
  const DoorRequest& written = options.dosbox ? dos_request : request;
  const std::string_view shown = !shown_name.empty()
                                     ? std::string_view(shown_name)
                                 : options.out ? options.out->shown
                                               : std::string_view(name);
  if (auto error = RenderAndWrite(type, {written, board, input.platform.clock},
                                  name, input.platform.files)) {
    return RunFault{*error, std::string(shown), names};
  }
  if (options.run) {
    return RunTheWrittenDoor(
        options, {name, type.modern.path_variable, request}, input.session());
  }
  ShowSuccessScreen(input.platform.console, shown, names);
  return ExitStatus::kDoorFileWritten;
}

}  // namespace korvanex
