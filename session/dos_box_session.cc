/*
 * Runs a DOS door inside DOSBox and turns the way it ended into an exit status. The command is
 * expanded and its program looked for first; then StartDosBox makes the private directory, opens
 * the bridge and writes the files that depend on both, in that order. SuperviseDoor waits for the
 * end, and the errorlevel saved in KVXSTAT.DAT is read before the host cleans up. Once StartDosBox
 * has been called, an early return must still go through CleanUp. The door file is dealt with
 * last, after the error line where there is one.
 */
#include "session/dos_box_session.h"

#include <optional>
#include <string>
#include <utility>

#include "cmdline/door_command.h"
#include "common/inline_text.h"
#include "platform/error_line.h"
#include "session/door_supervision.h"
#include "session/dos/dos_box_config.h"
#include "session/dos/dos_programs.h"
#include "session/session_end.h"

namespace korvanex {
namespace {

DoorStartOutcome DosBoxNotStarted(std::string reason) {
  return {DoorStartResult::kNotStarted, "dosbox", std::move(reason), {}};
}

// Readies DOSBox's private directory and bridge and starts it.
DoorStartOutcome StartDosBox(const DoorSession& session,
                             std::string_view dos_command, DosBoxHost& host,
                             DoorProcess& door) {
  auto made = host.MakePrivateDirectory();
  // Index 1 holds the reason as text, index 0 the path. A failure here or below leaves the
  // clean-up to RunUnderDosBox, which calls CleanUp after a start that failed.
  if (made.index() == 1) return DosBoxNotStarted(std::get<1>(std::move(made)));
  const std::string private_dir = std::get<0>(std::move(made));
  // The bridge is opened before the configuration is made, because its port goes into the serial1
  // line; 0 stands for no port.
  const int port = host.OpenBridge(session.line);
  if (port == 0) {
    return DosBoxNotStarted(
        "no port on 127.0.0.1 could be opened for the bridge");
  }
  const std::string configuration =
      DosBoxConfiguration({port, session.dos_box, private_dir, dos_command});
  if (!host.WritePrivateFile("KVXFOS.COM", kKvxFosProgram) ||
      !host.WritePrivateFile("KVXWAIT.COM", kKvxWaitProgram) ||
      !host.WritePrivateFile("dosbox.conf", configuration)) {
    return DosBoxNotStarted("its configuration could not be written in " +
                            private_dir);
  }
  const std::string configuration_path = private_dir + "/dosbox.conf";
  InlineText<512> words;
  for (const std::string_view word :
       {std::string_view("dosbox"), std::string_view("-conf"),
        std::string_view(configuration_path)}) {
    words.Append(word);
    // The length is given because a view made from this literal alone would be empty, and the
    // three words would run together without their NULs.
    words.Append(std::string_view("\0", 1));
  }
  // No window and no sound: SDL's dummy drivers, each setting NUL-ended.
  constexpr char kHeadless[] = "SDL_VIDEODRIVER=dummy\0SDL_AUDIODRIVER=dummy";
  return door.Start(
      {.words = words.view(),
       .word_count = 3,
       .socket = SocketNumberOf(session.socket),
       .environment = std::string_view(kHeadless, sizeof kHeadless),
       .relay = host.Bridge(),
       .ends_by_carrier = true});
}

}  // namespace

ExitStatus RunUnderDosBox(const DoorSession& session,
                          const SessionServices& services) {
  DosBoxHost& host = *services.dos_box;
  DoorCommand command;
  ExpandDoorCommand(
      session.command,
      {session.file, session.node, session.minutes, session.socket}, command,
      DoorCommandShell::kDosBox);
  // The first word ends at the first NUL: GAME.EXE, NUL, /N3 gives GAME.EXE. Without a NUL, find
  // gives npos and substr takes the whole text.
  const std::string_view first_word =
      command.words.view().substr(0, command.words.view().find('\0'));
  if (!host.HoldsDosProgram(session.dos_box, first_word)) {
    return NotStarted(session,
                      {DoorStartResult::kNotFound,
                       std::string(first_word),
                       "not found in " + std::string(session.dos_box),
                       {}},
                      services);
  }
  const DoorStartOutcome start =
      StartDosBox(session, command.line.view(), host, services.door);
  if (start.result != DoorStartResult::kStarted) {
    host.CleanUp();
    return NotStarted(session, start, services);
  }
  const std::optional<std::int64_t> minutes = WholeMinutesOf(session.minutes);
  DoorOutcome outcome =
      SuperviseDoor(services.door, minutes, /*ends_by_carrier=*/true);
  services.door.Finish();
  bool door_ran = true;
  bool status_unreadable = false;
  if (outcome.ended_on_carrier) {
    // The errorlevel of a door that ended on the lost carrier; a DOSBox
    // that ended without one was ended, as far as the sysop can tell.
    const std::optional<std::string> saved =
        host.ReadPrivateFile("KVXSTAT.DAT");
    // Only a file of exactly one byte counts as a saved errorlevel. Otherwise the flag is cleared,
    // and StatusOfTheEnd says that the door was ended instead of quoting an errorlevel.
    outcome.ended_on_carrier = saved && saved->size() == 1;
    if (outcome.ended_on_carrier) {
      // Through unsigned char, so that errorlevel 200 stays 200 where plain char is signed and
      // would give -56.
      outcome.door_status = static_cast<unsigned char>((*saved)[0]);
    }
  } else if (outcome.reason == DoorEndReason::kByItself) {
    // DOSBox's own status is 0 whatever the door's errorlevel.
    const std::optional<std::string> saved =
        host.ReadPrivateFile("KVXSTAT.DAT");
    if (saved && saved->size() == 1) {
      outcome.door_status = static_cast<unsigned char>((*saved)[0]);
    } else {
      door_ran = false;
      // Something else stands where KVXWAIT.COM saves the errorlevel (the
      // door wrote on K:, korvanex's drive).
      status_unreadable = saved.has_value();
    }
  }
  const std::uint64_t dropped = host.DroppedFromCaller();
  host.CleanUp();
  // Tested before door_ran, which is false in this case too: the other order would blame DOSBox
  // for ending early although a file was found.
  if (status_unreadable) {
    ReportErrorLine(services.console,
                    {"the door's errorlevel could not be read from "
                     "K:\\KVXSTAT.DAT, which the door wrote over"});
    RemoveUnlessKept(session, services);
    return ExitStatus::kDoorNotStarted;
  }
  if (!door_ran) {
    // DOSBox ended before the door did: its own status, never a 0 that
    // would say the door ran.
    const std::string number = std::to_string(outcome.door_status);
    ReportErrorLine(services.console, {"DOSBox ended with status ", number,
                                       " before the door ended"});
    RemoveUnlessKept(session, services);
    return outcome.door_status == 0
               ? ExitStatus::kDoorNotStarted
               : static_cast<ExitStatus>(outcome.door_status);
  }
  const ExitStatus status =
      StatusOfTheEnd(outcome, minutes, services.console, dropped);
  RemoveUnlessKept(session, services);
  return status;
}

}  // namespace korvanex
