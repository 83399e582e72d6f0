/*
 * Takes one door from its command template to the status the run ends with. Both routes expand the
 * command, start the process, hand it to SuperviseDoor, call Finish, and then turn the outcome
 * into a status before the door file is removed. The DOS route wraps this in a private directory
 * and a bridge port, which must exist before DOSBox starts, and reads the saved errorlevel back
 * before that directory goes. A start that fails on either route leaves through NotStarted, so the
 * door file is treated alike.
 */
#include "run/door_session.h"

#include <charconv>
#include <optional>
#include <string>

#include "cmdline/door_command.h"
#include "common/inline_text.h"
#include "run/door_supervision.h"
#include "run/dos/dos_box_config.h"
#include "run/dos/kvxwait.h"
#include "run/error_line.h"

namespace korvanex {
namespace {

// The time limit of a whole number of minutes; none for any other text.
std::optional<std::int64_t> WholeMinutes(std::string_view minutes) {
  std::int64_t value = 0;
  // The 12-character bound keeps the later multiplication by 60'000 in range: 999999999999 minutes
  // is about 6 * 10^16 milliseconds, well under the 64-bit limit.
  if (minutes.empty() || minutes.size() > 12) return std::nullopt;
  const auto [end, error] =
      std::from_chars(minutes.data(), minutes.data() + minutes.size(), value);
  // from_chars stops at the first character that does not fit, so "30x" parses as 30 with end at
  // the x. Requiring end to be the end of the text turns that into no limit.
  if (error != std::errc() || end != minutes.data() + minutes.size()) {
    return std::nullopt;
  }
  return value;
}

// from_chars leaves value untouched when it finds no number or one out of range, so an empty
// socket gives 0.
std::int64_t SocketNumber(std::string_view socket) {
  std::int64_t value = 0;
  std::from_chars(socket.data(), socket.data() + socket.size(), value);
  return value;
}

void RemoveUnlessKept(const DoorSession& session, FileSystem& files,
                      Console& console) {
  if (session.keep) return;
  bool removed = false;
  // A failed removal is only reported; the run's status still tells how the door fared.
  if (const auto error = files.RemoveWrittenFile(removed)) {
    const std::string number =
        std::to_string(static_cast<int>(error->number()));
    ReportErrorLine(console, {session.file, " was not removed: ",
                              error->message(), " (", number, ")"});
  }
}

// Tells how a door that started ended and gives the run's status.
ExitStatus StatusOfTheEnd(const DoorOutcome& outcome,
                          std::optional<std::int64_t> minutes,
                          Console& console) {
  switch (outcome.reason) {
    case DoorEndReason::kByItself:
      break;
    case DoorEndReason::kTimeRanOut: {
      // minutes holds a value here, since without one SuperviseDoor sets the deadline to INT64_MAX
      // and time does not run out.
      const std::string count = std::to_string(*minutes);
      ReportErrorLine(console, {"time ran out after ", count,
                                *minutes == 1 ? " minute" : " minutes",
                                "; the door was ended"});
      return ExitStatus::kTimeRanOut;
    }
    case DoorEndReason::kHungUp:
      ReportErrorLine(console, {"the caller hung up; the door was ended"});
      return ExitStatus::kDoorEnded;
    case DoorEndReason::kSignalled:
      ReportErrorLine(console,
                      {"a signal to stop arrived; the door was ended"});
      return ExitStatus::kDoorEnded;
    case DoorEndReason::kNeverConnected:
      ReportErrorLine(console, {"DOSBox did not connect to the bridge within "
                                "30 seconds; the door was ended"});
      return ExitStatus::kDoorNotStarted;
  }
  // Reached for kByItself: the door's number passes through unmapped, so a door that exits with 3
  // gives the run status 3.
  return static_cast<ExitStatus>(outcome.door_status);
}

// A door that did not start: its line, the file removed, the status.
ExitStatus NotStarted(const DoorSession& session, const DoorStartOutcome& start,
                      FileSystem& files, Console& console) {
  if (start.result == DoorStartResult::kSignalled) {
    ReportErrorLine(console,
                    {"a signal to stop arrived; the door was not started"});
  } else {
    ReportErrorLine(console, {start.program, ": ", start.reason,
                              "; the door was not started"});
  }
  RemoveUnlessKept(session, files, console);
  switch (start.result) {
    case DoorStartResult::kSignalled:
      // The same status as when a signal ends a running door.
      return ExitStatus::kDoorEnded;
    case DoorStartResult::kNotFound:
      return ExitStatus::kDoorNotFound;
    default:
      return ExitStatus::kDoorNotStarted;
  }
}

// The DOS door: DOSBox with its configuration and KVXWAIT.COM in a
// directory of korvanex's own, the caller bridged to its COM1, the status
// the door's errorlevel that KVXWAIT.COM saved.
ExitStatus RunDosDoor(const DoorSession& session, DoorProcess& door,
                      FileSystem& files, Console& console) {
  DoorCommand command;
  ExpandDoorCommand(
      session.command,
      {session.file, session.node, session.minutes, session.socket}, command,
      DoorCommandShell::kDosBox);
  // Words are NUL-ended, so "GAME.EXE\0/N1\0" gives "GAME.EXE". With no NUL, find returns npos and
  // substr takes the whole text.
  const std::string_view first_word =
      command.words.view().substr(0, command.words.view().find('\0'));
  // Checked before the directory and the port exist, so a missing program leaves only the door
  // file to deal with.
  if (!door.HoldsDosProgram(session.dos_box, first_word)) {
    return NotStarted(session,
                      {DoorStartResult::kNotFound,
                       std::string(first_word),
                       "not found in " + std::string(session.dos_box),
                       {}},
                      files, console);
  }
  const std::string private_dir = door.MakePrivateDirectory();
  if (private_dir.empty()) {
    return NotStarted(session,
                      {DoorStartResult::kNotStarted,
                       "dosbox",
                       "no directory of korvanex's own could be made for its "
                       "configuration",
                       {}},
                      files, console);
  }
  // Opened before the configuration is built because the port number goes into its text. A 0 means
  // failure, and the text built with it is then not written.
  const int port = door.OpenBridge();
  const std::string configuration = DosBoxConfiguration(
      {port, session.dos_box, private_dir, command.line.view()});
  DoorStartOutcome start;
  if (port == 0) {
    start = {DoorStartResult::kNotStarted,
             "dosbox",
             "no port on 127.0.0.1 could be opened for the bridge",
             {}};
  } else if (!door.WritePrivateFile("KVXWAIT.COM", kKvxWaitProgram) ||
             !door.WritePrivateFile("dosbox.conf", configuration)) {
    start = {DoorStartResult::kNotStarted,
             "dosbox",
             "its configuration could not be written in " + private_dir,
             {}};
  } else {
    const std::string configuration_path = private_dir + "/dosbox.conf";
    InlineText<512> words;
    for (const std::string_view word :
         {std::string_view("dosbox"), std::string_view("-conf"),
          std::string_view(configuration_path)}) {
      words.Append(word);
      // The explicit length of 1 is needed: a view made from "\0" alone would be empty and the
      // words would run together.
      words.Append(std::string_view("\0", 1));
    }
    // No window and no sound: SDL's dummy drivers, each setting NUL-ended.
    constexpr char kHeadless[] = "SDL_VIDEODRIVER=dummy\0SDL_AUDIODRIVER=dummy";
    // sizeof counts the NUL that closes the literal, so the second setting is ended like the
    // first. The 3 is the number of words appended above and must change with them.
    start = door.Start({words.view(),
                        3,
                        {},
                        {},
                        SocketNumber(session.socket),
                        true,
                        std::string_view(kHeadless, sizeof kHeadless)});
  }
  if (start.result != DoorStartResult::kStarted) {
    // A missing port, a failed write and a failed start all come here with the directory already
    // made. NotStarted knows nothing of it, so it is removed first.
    door.RemovePrivateDirectory();
    return NotStarted(session, start, files, console);
  }
  const std::optional<std::int64_t> minutes = WholeMinutes(session.minutes);
  DoorOutcome outcome = SuperviseDoor(door, minutes);
  door.Finish();
  bool door_ran = true;
  // For the other reasons StatusOfTheEnd ignores door_status, so the saved file is read only here,
  // and before the directory holding it is removed.
  if (outcome.reason == DoorEndReason::kByItself) {
    // DOSBox's own status is 0 whatever the door's errorlevel.
    const std::string saved = door.ReadPrivateFile("KVXSTAT.DAT");
    if (saved.size() == 1) {
      // Through unsigned char an errorlevel of 200 stays 200; where char is signed, a direct
      // conversion would give -56.
      outcome.door_status = static_cast<unsigned char>(saved[0]);
    } else {
      // Anything but exactly one byte means no errorlevel was saved, so door_status keeps DOSBox's
      // own status for the report below.
      door_ran = false;
    }
  }
  door.RemovePrivateDirectory();
  if (!door_ran) {
    // DOSBox ended before the door did: its own status, never a 0 that
    // would say the door ran.
    const std::string number = std::to_string(outcome.door_status);
    ReportErrorLine(console, {"DOSBox ended with status ", number,
                              " before the door ended"});
    RemoveUnlessKept(session, files, console);
    return outcome.door_status == 0
               ? ExitStatus::kDoorNotStarted
               : static_cast<ExitStatus>(outcome.door_status);
  }
  // The end is reported before the removal, so a removal error follows it on standard error.
  const ExitStatus status = StatusOfTheEnd(outcome, minutes, console);
  RemoveUnlessKept(session, files, console);
  return status;
}

}  // namespace

ExitStatus RunDoorSession(const DoorSession& session, DoorProcess& door,
                          FileSystem& files, Console& console) {
  if (!session.dos_box.empty()) {
    return RunDosDoor(session, door, files, console);
  }
  DoorCommand command;
  ExpandDoorCommand(
      session.command,
      {session.file, session.node, session.minutes, session.socket}, command);
  const DoorStartOutcome start =
      door.Start({command.words.view(), command.word_count, command.line.view(),
                  session.directory, SocketNumber(session.socket), false,
                  session.environment});
  if (start.result != DoorStartResult::kStarted) {
    return NotStarted(session, start, files, console);
  }
  // A note comes with a door that did start, so it is passed on and the run continues.
  if (!start.note.empty()) ReportErrorLine(console, {start.note});
  const std::optional<std::int64_t> minutes = WholeMinutes(session.minutes);
  const DoorOutcome outcome = SuperviseDoor(door, minutes);
  door.Finish();
  const ExitStatus status = StatusOfTheEnd(outcome, minutes, console);
  // The file stays until supervision has returned, because a running door may still need to read
  // it.
  RemoveUnlessKept(session, files, console);
  return status;
}

}  // namespace korvanex
