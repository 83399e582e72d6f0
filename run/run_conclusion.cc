#include "run/run_conclusion.h"

#include <charconv>
#include <new>

#include "platform/error_line.h"

namespace korvanex {
namespace {

void ShowFault(const RunFault& fault, std::string_view tail, ScreenOwner owner,
               Console& console) {
  if (owner == ScreenOwner::kDoor) {
    // Standard output is the door's: the line alone tells.
  } else if (fault.names == BoardNames::kBuiltIn) {
    ShowFatalReport(console, fault.error);
  } else {
    ShowParameterErrorScreen(console, tail);
  }
  char number[8];
  const auto end = std::to_chars(number, number + sizeof number,
                                 static_cast<int>(fault.error.number()))
                       .ptr;
  const std::string_view subject = fault.subject.view();
  ReportErrorLine(
      console,
      {subject, subject.empty() ? "" : ": ", fault.error.message(), " (",
       std::string_view(number, static_cast<std::size_t>(end - number)), ")",
       fault.error.detail().empty() ? "" : ": ", fault.error.detail()});
}

void ShowRefusal(const Refusal& refusal, std::string_view tail,
                 ScreenOwner owner, Console& console) {
  if (refusal.screen() == RefusalScreen::kUsage &&
      owner == ScreenOwner::kKorvanex) {
    ShowUsageScreen(console, tail);
  }
  // A line that fits its room is never cut, so its pieces need not be told
  // apart.
  constexpr std::size_t kRoomOfAWholeLine = 1000;
  const std::string_view text = refusal.text();
  if (text.size() <= kRoomOfAWholeLine) {
    ReportErrorLine(console, Why(&text, 1));
  } else {
    const auto pieces = refusal.pieces();
    ReportErrorLine(console, Why(pieces.data(), refusal.piece_count()));
  }
}

}  // namespace

ExitStatus ConcludeRun(const RoadEnd& end, std::string_view tail,
                       ScreenOwner owner, Console& console) noexcept {
  if (const auto* status = std::get_if<ExitStatus>(&end)) return *status;
  try {
    if (const auto* refusal = std::get_if<Refusal>(&end)) {
      try {
        ShowRefusal(*refusal, tail, owner, console);
      } catch (const std::bad_alloc&) {
        // The refusal's screen took memory there was none of: the run
        // ends as any other that runs out of it.
        ShowFault(RunFault(RunError(ErrorNumber::kOutOfMemory), {}), tail,
                  owner, console);
      }
    } else {
      ShowFault(std::get<RunFault>(end), tail, owner, console);
    }
  } catch (const std::bad_alloc&) {
    // Not even the screen could be made: the status alone tells.
  }
  return ExitStatus::kFailed;
}

}  // namespace korvanex
