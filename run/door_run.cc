#include "run/door_run.h"

#include <new>
#include <optional>
#include <string>

#include "cmdline/door_command_line.h"
#include "cmdline/normalised_tail.h"
#include "common/run_error.h"
#include "config/board_config.h"
#include "doorfiles/call_info.h"
#include "doorfiles/door_sys.h"
#include "doorfiles/dor_info.h"
#include "run/screens.h"

namespace korvanex {
namespace {

// One run: the main line, and the single handler every RunError reaches.
// Files are owned by the step that opened them, so by the time the handler
// runs every file is closed, an output file keeping what was written.
class DoorRun {
 public:
  DoorRun(std::string tail, const Platform& platform)
      : tail_(std::move(tail)), platform_(platform) {}

  ExitStatus Run() {
    try {
      return MainLine();
    } catch (const RunError& error) {
      return HandleRunError(error);
    } catch (const std::bad_alloc&) {
      return HandleRunError(RunError(ErrorNumber::kOutOfMemory));
    }
  }

 private:
  ExitStatus MainLine() {
    // A bare line is refused like any other that writes no door file: a
    // host whose variables expanded to nothing must not start the door on
    // the previous caller's file.
    if (tail_.empty() || HasControlBytes(tail_)) return Refuse();
    request_.emplace(ParseDoorCommandLine(tail_));
    if (!ValidateDoorRequest(*request_)) return Refuse();

    const std::string file_name = WriteDoorFile(*request_);
    ShowSuccessScreen(platform_.console, file_name, current_error_number_);
    return ExitStatus::kDoorFileWritten;
  }

  ExitStatus Refuse() {
    ShowUsageScreen(platform_.console, tail_);
    return ExitStatus::kFailed;
  }

  std::string WriteDoorFile(const DoorRequest& request) {
    if (request.door_type == door_type::kGap) {
      WriteDoorSys(request, platform_.files);
      return std::string(kDoorSysName);
    }
    if (request.door_type == door_type::kWildcat) {
      WriteCallInfo(request, platform_.clock, platform_.files);
      return std::string(kCallInfoName);
    }
    const BoardInfo board = ReadBoardConfig(platform_.files);
    return WriteDorInfo(request, board, platform_.files);
  }

  // The handler stays active once it has taken an error: an error on the
  // fallback road is not handled again but ends the run with the fatal
  // report.
  ExitStatus HandleRunError(const RunError& error) {
    current_error_number_ = static_cast<int>(error.number());
    if (error.number() == ErrorNumber::kFileNotFound && request_) {
      try {
        const std::string file_name =
            WriteDorInfo(*request_, DefaultBoardInfo(), platform_.files);
        ShowSuccessScreen(platform_.console, file_name, current_error_number_);
        return ExitStatus::kDoorFileWritten;
      } catch (const RunError& unhandled) {
        ShowFatalReport(platform_.console, unhandled);
        return ExitStatus::kFailed;
      } catch (const std::bad_alloc&) {
        ShowFatalReport(platform_.console, RunError(ErrorNumber::kOutOfMemory));
        return ExitStatus::kFailed;
      }
    }
    ShowParameterErrorScreen(platform_.console, tail_);
    return ExitStatus::kFailed;
  }

  const std::string tail_;
  const Platform& platform_;
  std::optional<DoorRequest> request_;
  int current_error_number_ = 0;
};

}  // namespace

ExitStatus RunDoor(std::string raw_tail, const Platform& platform) {
  return DoorRun(NormaliseCommandTail(std::move(raw_tail)), platform).Run();
}

}  // namespace korvanex
