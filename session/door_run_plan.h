#ifndef KORVANEX_SESSION_DOOR_RUN_PLAN_H_
#define KORVANEX_SESSION_DOOR_RUN_PLAN_H_

#include <optional>
#include <string>
#include <string_view>

#include "cmdline/door_options.h"
#include "common/door_request.h"
#include "common/exit_status.h"
#include "common/refusal.h"
#include "session/door_session.h"

namespace korvanex {

// The rules of --run and its options that hold before anything is written:
// the COMMAND (a socket may still come from a --from file), --dosbox's DIR
// and 8.3 --out name, --dir. Once they hold, the door's watch is readied
// (DoorProcess::Prepare) and the file layer remembers the file it writes
// for the removal. Refuses with the option's line.
std::optional<Refusal> PrepareDoorRun(const DoorOptions& options,
                                      const SessionServices& services);

// A COMMAND taken on the chance of a socket a --from file would pass on is
// checked again once the file names none.
std::optional<Refusal> RecheckCommandWithoutSocket(const DoorOptions& options);

// The rules of --run that hold once the request is known: the values its
// placeholders stand for.
std::optional<Refusal> CheckRunValues(const DoorOptions& options,
                                      const DoorRequest& request);

// Where a DOS door's file goes and what it holds: in DIR, under its name,
// with the caller on COM1, where DOSBox puts the bridge. A local caller is
// refused: a DOSBox without a screen has none; so is a DIR that holds the
// file's name in another letter case, which DOSBox may open instead.
std::optional<Refusal> PlaceForDosBox(const DoorOptions& options,
                                      DosBoxHost& host, std::string& name,
                                      DoorRequest& request);

// The door file as written, for the session.
struct WrittenDoorFile {
  std::string_view path;           // as korvanex wrote it
  std::string_view path_variable;  // the type's variable for its full path
  const DoorRequest& request;      // the values it holds
};

// Runs the door once its file is whole: the session korvanex's options and
// the file make, and its status.
ExitStatus RunTheWrittenDoor(const DoorOptions& options,
                             const WrittenDoorFile& written,
                             const SessionServices& services);

}  // namespace korvanex

#endif  // KORVANEX_SESSION_DOOR_RUN_PLAN_H_
