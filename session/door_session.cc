/*
 * Runs one door from start to status. A session with a dos_box path goes to RunUnderDosBox;
 * otherwise the command is expanded, the door started and supervised, its process finished, the
 * end turned into a status, and the door file removed unless kept.
 */
#include "session/door_session.h"

#include "cmdline/door_command.h"
#include "platform/error_line.h"
#include "session/dos_box_session.h"
#include "session/session_end.h"

namespace korvanex {

ExitStatus RunDoorSession(const DoorSession& session,
                          const SessionServices& services) {
  if (!session.dos_box.empty()) return RunUnderDosBox(session, services);
  DoorCommand command;
  ExpandDoorCommand(
      session.command,
      {session.file, session.node, session.minutes, session.socket}, command);
  const DoorStartOutcome start =
      services.door.Start({.words = command.words.view(),
                           .word_count = command.word_count,
                           .command_line = command.line.view(),
                           .directory = session.directory,
                           .socket = SocketNumberOf(session.socket),
                           .environment = session.environment,
                           .terminal = session.terminal,
                           .line = session.line});
  if (start.result != DoorStartResult::kStarted) {
    return NotStarted(session, start, services);
  }
  if (!start.note.empty()) ReportErrorLine(services.console, {start.note});
  // A TIMELEFT that is not a whole number gives no value, and SuperviseDoor then sets no time
  // limit.
  const std::optional<std::int64_t> minutes = WholeMinutesOf(session.minutes);
  const DoorOutcome outcome = SuperviseDoor(services.door, minutes);
  services.door.Finish();
  const ExitStatus status = StatusOfTheEnd(outcome, minutes, services.console);
  // The file is removed after supervision, since the door may read it while it runs.
  RemoveUnlessKept(session, services);
  return status;
}

}  // namespace korvanex
