#include "run/door_run.h"

#include <new>
#include <optional>
#include <string>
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
  DoorRun(NormalisedTail tail, const Platform& platform)
      : tail_(tail.text),
        has_control_bytes_(tail.has_control_bytes),
        platform_(platform) {}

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
    if (tail_.empty() || has_control_bytes_) return Refuse(status);
    const std::optional<DoorRequest> request = ParseDoorCommandLine(tail_);
    if (!request) return RunError(ErrorNumber::kIllegalFunctionCall);
    const DoorType* type = FindDoorType(request->door_type);
    if (type == nullptr ||
        !ValidateDoorRequest(*request, type->number_fields)) {
      return Refuse(status);
    }

    // The names stay where they were read, for the types that read them.
    auto config = type->board_config == BoardConfig::kRead
                      ? ReadBoardConfig(platform_.files)
                      : BoardConfigResult{BoardInfo{}};
    if (auto* error = std::get_if<RunError>(&config)) return *error;
    if (std::holds_alternative<BoardConfigMissing>(config)) {
      // From here on the run is on the road of the built-in names.
      config = DefaultBoardInfo();
      board_names_ = BoardNames::kBuiltIn;
    }
    const BoardInfo& board = std::get<BoardInfo>(config);
    const std::string name = DoorFileName(*type, request->node);
    if (auto error =
            WriteDoorFile(*type, {*request, board, platform_.clock}, name)) {
      return error;
    }
    ShowSuccessScreen(platform_.console, name, board_names_);
    status = ExitStatus::kDoorFileWritten;
    return std::nullopt;
  }

  // The file's bytes are gone before the screen is made, so the screen
  // takes the same memory again.
  std::optional<RunError> WriteDoorFile(const DoorType& type,
                                        const DoorFileInput& input,
                                        const std::string& name) {
    DoorLineFile file(name);
    type.render(input, file);
    return file.WriteTo(platform_.files);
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
  const bool has_control_bytes_;
  const Platform& platform_;
  BoardNames board_names_ = BoardNames::kFromConfig;
};

}  // namespace

ExitStatus RunDoor(std::span<char> raw_tail, const Platform& platform) {
  return DoorRun(NormaliseCommandTail(raw_tail), platform).Run();
}

}  // namespace korvanex
