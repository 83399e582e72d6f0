/*
 * Holds the steps that close a run: reading the minutes and the socket number from text, removing
 * the door file, and turning an outcome into an error line and an exit status. A door that ran
 * goes through StatusOfTheEnd, which leaves the file to its caller; a door that did not start goes
 * through NotStarted, which also sees to the file. A failed removal is reported but does not
 * change the status.
 */
#include "session/session_end.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <variant>

#include "platform/error_line.h"

namespace korvanex {

// Up to twelve digits are taken, which std::int64_t can hold: "0045" gives 45, and "0" gives a
// limit of 0, not the absence of one. Empty text and thirteen digits give none.
std::optional<std::int64_t> WholeMinutesOf(std::string_view minutes) {
  std::int64_t value = 0;
  // Digits alone: "-1" or "+5" is no time limit, as "45MIN" is none.
  if (minutes.empty() || minutes.size() > 12 ||
      !std::all_of(minutes.begin(), minutes.end(),
                   [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  const auto [end, error] =
      std::from_chars(minutes.data(), minutes.data() + minutes.size(), value);
  if (error != std::errc() || end != minutes.data() + minutes.size()) {
    return std::nullopt;
  }
  return value;
}

std::int64_t SocketNumberOf(std::string_view socket) {
  // from_chars leaves value untouched when the text is empty or does not start with a number, so
  // this 0 is the answer for a session without a socket.
  std::int64_t value = 0;
  std::from_chars(socket.data(), socket.data() + socket.size(), value);
  return value;
}

void RemoveUnlessKept(const DoorSession& session,
                      const SessionServices& services) {
  if (session.keep) return;
  const auto removal = services.files.RemoveWrittenFile();
  if (const auto* error = std::get_if<RunError>(&removal)) {
    const std::string number =
        std::to_string(static_cast<int>(error->number()));
    ReportErrorLine(services.console, {session.file, " was not removed: ",
                                       error->message(), " (", number, ")"});
  } else if (std::get<WrittenFileEnd>(removal) == WrittenFileEnd::kReplaced) {
    ReportErrorLine(
        services.console,
        {session.file, " was kept: its name leads to another file now"});
  }
}

ExitStatus StatusOfTheEnd(const DoorOutcome& outcome,
                          std::optional<std::int64_t> minutes, Console& console,
                          std::uint64_t dropped_bytes) {
  if (outcome.reason == DoorEndReason::kByItself) {
    // The door's status passes through unchanged and nothing is printed, even when bytes were
    // dropped.
    return static_cast<ExitStatus>(outcome.door_status);
  }
  // How the door went, and what was dropped on the way.
  std::string tail = "; ";
  if (outcome.ended_on_carrier) {
    tail += "the door ended on the lost carrier (errorlevel ";
    tail += std::to_string(outcome.door_status);
    tail += ")";
  } else {
    tail += "the door was ended";
  }
  if (dropped_bytes > 0) {
    tail += "; ";
    tail += std::to_string(dropped_bytes);
    tail += dropped_bytes == 1 ? " byte from the caller was dropped"
                               : " bytes from the caller were dropped";
  }
  // With a limit of 1, three dropped bytes and no end on the carrier, the line reads: time ran out
  // after 1 minute; the door was ended; 3 bytes from the caller were dropped. The other reasons
  // leave count and unit empty.
  const auto report = [&](std::string_view why, std::string_view count = {},
                          std::string_view unit = {}) {
    ReportErrorLine(console, {why, count, unit, tail});
  };
  switch (outcome.reason) {
    case DoorEndReason::kByItself:
      break;
    case DoorEndReason::kTimeRanOut: {
      // minutes must hold a value here; time can only run out under a limit.
      const std::string count = std::to_string(*minutes);
      report("time ran out after ", count,
             *minutes == 1 ? " minute" : " minutes");
      return ExitStatus::kTimeRanOut;
    }
    case DoorEndReason::kHungUp:
      report("the caller hung up");
      return ExitStatus::kDoorEnded;
    case DoorEndReason::kSignalled:
      report("a signal to stop arrived");
      return ExitStatus::kDoorEnded;
    case DoorEndReason::kNeverConnected:
      // Written without tail, so dropped bytes go unmentioned, and the status is that of a door
      // that did not start.
      ReportErrorLine(console, {"DOSBox did not connect to the bridge within ",
                                kRelayConnectTime, "; the door was ended"});
      return ExitStatus::kDoorNotStarted;
  }
  return static_cast<ExitStatus>(outcome.door_status);
}

ExitStatus NotStarted(const DoorSession& session, const DoorStartOutcome& start,
                      const SessionServices& services) {
  if (start.result == DoorStartResult::kSignalled) {
    ReportErrorLine(services.console,
                    {"a signal to stop arrived; the door was not started"});
  } else {
    ReportErrorLine(services.console, {start.program, ": ", start.reason,
                                       "; the door was not started"});
  }
  RemoveUnlessKept(session, services);
  switch (start.result) {
    case DoorStartResult::kSignalled:
      return ExitStatus::kDoorEnded;
    case DoorStartResult::kNotFound:
      return ExitStatus::kDoorNotFound;
    default:
      return ExitStatus::kDoorNotStarted;
  }
}

}  // namespace korvanex
