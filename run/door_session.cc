#include "run/door_session.h"

#include <charconv>
#include <optional>
#include <string>

#include "cmdline/door_command.h"
#include "run/door_supervision.h"
#include "run/error_line.h"

namespace korvanex {
namespace {

// The time limit of a whole number of minutes; none for any other text.
std::optional<std::int64_t> WholeMinutes(std::string_view minutes) {
  std::int64_t value = 0;
  if (minutes.empty() || minutes.size() > 12) return std::nullopt;
  const auto [end, error] =
      std::from_chars(minutes.data(), minutes.data() + minutes.size(), value);
  if (error != std::errc() || end != minutes.data() + minutes.size()) {
    return std::nullopt;
  }
  return value;
}

std::int64_t SocketNumber(std::string_view socket) {
  std::int64_t value = 0;
  std::from_chars(socket.data(), socket.data() + socket.size(), value);
  return value;
}

void RemoveUnlessKept(const DoorSession& session, FileSystem& files,
                      Console& console) {
  if (session.keep) return;
  bool removed = false;
  if (const auto error = files.RemoveWrittenFile(removed)) {
    const std::string number =
        std::to_string(static_cast<int>(error->number()));
    ReportErrorLine(console, {session.file, " was not removed: ",
                              error->message(), " (", number, ")"});
  }
}

}  // namespace

ExitStatus RunDoorSession(const DoorSession& session, DoorProcess& door,
                          FileSystem& files, Console& console) {
  DoorCommand command;
  ExpandDoorCommand(
      session.command,
      {session.file, session.node, session.minutes, session.socket}, command);
  const DoorStartOutcome start =
      door.Start({command.words.view(), command.word_count, command.line.view(),
                  session.directory, SocketNumber(session.socket)});
  switch (start.result) {
    case DoorStartResult::kStarted:
      if (!start.note.empty()) ReportErrorLine(console, {start.note});
      break;
    case DoorStartResult::kSignalled:
      ReportErrorLine(console, {"a signal to stop arrived; the door was not "
                                "started"});
      RemoveUnlessKept(session, files, console);
      return ExitStatus::kDoorEnded;
    case DoorStartResult::kNotFound:
    case DoorStartResult::kNotStarted:
      ReportErrorLine(console, {start.program, ": ", start.reason,
                                "; the door was not started"});
      RemoveUnlessKept(session, files, console);
      return start.result == DoorStartResult::kNotFound
                 ? ExitStatus::kDoorNotFound
                 : ExitStatus::kDoorNotStarted;
  }

  const std::optional<std::int64_t> minutes = WholeMinutes(session.minutes);
  const DoorOutcome outcome = SuperviseDoor(door, minutes);
  door.Finish();
  ExitStatus status = static_cast<ExitStatus>(outcome.door_status);
  switch (outcome.reason) {
    case DoorEndReason::kByItself:
      break;
    case DoorEndReason::kTimeRanOut: {
      const std::string count = std::to_string(*minutes);
      ReportErrorLine(console, {"time ran out after ", count,
                                *minutes == 1 ? " minute" : " minutes",
                                "; the door was ended"});
      status = ExitStatus::kTimeRanOut;
      break;
    }
    case DoorEndReason::kHungUp:
      ReportErrorLine(console, {"the caller hung up; the door was ended"});
      status = ExitStatus::kDoorEnded;
      break;
    case DoorEndReason::kSignalled:
      ReportErrorLine(console,
                      {"a signal to stop arrived; the door was ended"});
      status = ExitStatus::kDoorEnded;
      break;
  }
  RemoveUnlessKept(session, files, console);
  return status;
}

}  // namespace korvanex
