#include "run/door_run.h"

#include <new>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "cmdline/door_command_line.h"
#include "cmdline/normalised_tail.h"
#include "common/run_error.h"
#include "config/board_config.h"
#include "doorfiles/door_type.h"
#include "run/help_text.h"
#include "run/screens.h"

namespace korvanex {
namespace {

// One run: the main line, and the single handler every RunError reaches.
// Each step returns its error as a value and the main line hands it to the
// handler untouched, so no road pays for an exception; only memory that
// runs out arrives as one. Files are owned by the step that opened them, so
// by the time the handler runs every file is closed, an output file keeping
// what was written.
class DoorRun {
 public:
  DoorRun(std::string_view tail, const Platform& platform)
      : tail_(tail), platform_(platform) {}

  ExitStatus Run() {
    ExitStatus status = ExitStatus::kFailed;
    std::optional<RunError> error;
    try {
      error = MainLine(status);
    } catch (const std::bad_alloc&) {
      error = RunError(ErrorNumber::kOutOfMemory);
    }
    if (!error) return status;
    try {
      return HandleRunError(*error);
    } catch (const std::bad_alloc&) {
      // Not even the screen could be made: the status alone tells.
      return ExitStatus::kFailed;
    }
  }

 private:
  // Ends the run through status, or returns the error the handler must take.
  std::optional<RunError> MainLine(ExitStatus& status) {
    if (tail_ == kHelpTail) return ShowInformation(HelpText(), status);
    if (tail_ == kVersionTail) return ShowInformation(VersionText(), status);
    // A bare line is refused like any other that writes no door file: a
    // host whose variables expanded to nothing must not start the door on
    // the previous caller's file.
    if (tail_.empty() || HasControlBytes(tail_)) return Refuse(status);
    const std::optional<DoorRequest> request = ParseDoorCommandLine(tail_);
    if (!request) return RunError(ErrorNumber::kIllegalFunctionCall);
    const DoorType* type = FindDoorType(request->door_type);
    if (type == nullptr ||
        !ValidateDoorRequest(*request, type->number_fields)) {
      return Refuse(status);
    }

    BoardInfo board;
    if (type->board_config == BoardConfig::kRead) {
      if (auto error = ReadBoardNames(board)) return error;
    }
    DoorLineFile file(DoorFileName(*type, request->node));
    type->render({*request, board, platform_.clock}, file);
    if (auto error = file.WriteTo(platform_.files)) return error;
    ShowSuccessScreen(platform_.console, file.name(), board_names_);
    status = ExitStatus::kDoorFileWritten;
    return std::nullopt;
  }

  std::optional<RunError> ShowInformation(const std::string& text,
                                          ExitStatus& status) {
    platform_.console.Write(text);
    status = ExitStatus::kInformationShown;
    return std::nullopt;
  }

  std::optional<RunError> Refuse(ExitStatus& status) {
    ShowUsageScreen(platform_.console, tail_);
    status = ExitStatus::kFailed;
    return std::nullopt;
  }

  // From here on a missing KORVANEX.CFG has put the run on the road of the
  // built-in names.
  std::optional<RunError> ReadBoardNames(BoardInfo& board) {
    auto config = ReadBoardConfig(platform_.files);
    if (auto* error = std::get_if<RunError>(&config)) return *error;
    if (auto* read = std::get_if<BoardInfo>(&config)) {
      board = std::move(*read);
    } else {
      board = DefaultBoardInfo();
      board_names_ = BoardNames::kBuiltIn;
    }
    return std::nullopt;
  }

  // On the road of the built-in names the error is not handled again: it
  // ends the run with the fatal report.
  ExitStatus HandleRunError(const RunError& error) {
    if (board_names_ == BoardNames::kBuiltIn) {
      ShowFatalReport(platform_.console, error);
    } else {
      ShowParameterErrorScreen(platform_.console, tail_);
    }
    return ExitStatus::kFailed;
  }

  const std::string_view tail_;
  const Platform& platform_;
  BoardNames board_names_ = BoardNames::kFromConfig;
};

}  // namespace

ExitStatus RunDoor(std::span<char> raw_tail, const Platform& platform) {
  return DoorRun(NormaliseCommandTail(raw_tail), platform).Run();
}

}  // namespace korvanex
