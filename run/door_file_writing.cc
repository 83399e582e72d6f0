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

// Reads the names the type needs, in place of the file's error or its
// absence: KORVANEX.CFG's, or for a type that reads none, none.
BoardConfigResult ReadTheNames(const DoorType& type, const RoadInput& input) {
  if (type.board_config != BoardConfig::kRead) return BoardInfo{};
  const DoorOptions& options = input.options;
  return ReadBoardConfig(
      input.platform.files,
      options.config ? options.config->text : kBoardConfigName,
      type.modern.names == NameText::kUtf8 ? ConfigNames::kUtf8
                                           : ConfigNames::kAnyBytes);
}

// Without KORVANEX.CFG the names are the built-in ones (board, on entry),
// but those the
// board's file carries (from, nullptr for a typed line) take their place;
// names tells which road the run is on.
std::optional<Refusal> NamesWithoutConfig(const DoorType& type,
                                          const DoorOptions& options,
                                          const BoardFileCaller* from,
                                          BoardInfo& board, BoardNames& names) {
  if (from == nullptr || (!from->board_name && !from->sysop_first_name &&
                          !from->sysop_last_name)) {
    names = BoardNames::kBuiltIn;
    return std::nullopt;
  }
  if (auto refusal = RefuseFileNames(type, *from, options)) return refusal;
  if (from->board_name) board.board_name = *from->board_name;
  if (from->sysop_first_name) board.sysop_first_name = *from->sysop_first_name;
  if (from->sysop_last_name) board.sysop_last_name = *from->sysop_last_name;
  return std::nullopt;
}

}  // namespace

RoadEnd WriteTheDoorFile(const DoorType& type, DoorRequest& request,
                         const RoadInput& input, const BoardFileCaller* from) {
  const DoorOptions& options = input.options;
  if (options.run) {
    if (auto refusal = CheckRunValues(options, request)) {
      return std::move(*refusal);
    }
  }
  BoardNames names = BoardNames::kFromConfig;
  BoardConfigResult config = ReadTheNames(type, input);
  if (auto* error = std::get_if<RunError>(&config)) {
    return RunFault(
        *error, {options.config ? options.config->shown : kBoardConfigName});
  }
  if (std::holds_alternative<BoardConfigMissing>(config)) {
    // The sysop named the file: the built-in names would hide the fault.
    if (options.config) {
      return RunFault(RunError(ErrorNumber::kFileNotFound),
                      {options.config->shown});
    }
    config = DefaultBoardInfo();
    if (auto refusal = NamesWithoutConfig(type, options, from,
                                          std::get<BoardInfo>(config), names)) {
      return std::move(*refusal);
    }
  }
  const BoardInfo& board = std::get<BoardInfo>(config);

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
  // The session's values are the line's; only the file says COM1, or
  // that the door is on its standard streams.
  DoorRequest file_request;
  if (options.dosbox) {
    file_request = request;
    if (auto refusal = PlaceForDosBox(options, *input.platform.dos_box, name,
                                      file_request)) {
      return std::move(*refusal);
    }
  }
  // On a terminal of korvanex's the door talks on its standard streams:
  // its file says so, whatever socket korvanex relays.
  if (options.pty) {
    file_request = request;
    file_request.socket = {};
  }
  const DoorRequest& written =
      options.dosbox || options.pty ? file_request : request;
  const std::string_view shown = !shown_name.empty()
                                     ? std::string_view(shown_name)
                                 : options.out ? options.out->shown
                                               : std::string_view(name);
  if (auto error = RenderAndWrite(type, {written, board, input.platform.clock},
                                  name, input.platform.files)) {
    return RunFault(*error, {shown}, names);
  }
  if (options.run) {
    return RunTheWrittenDoor(
        options, {name, type.modern.path_variable, request}, input.session());
  }
  ShowSuccessScreen(input.platform.console, shown, names);
  return ExitStatus::kDoorFileWritten;
}

}  // namespace korvanex
