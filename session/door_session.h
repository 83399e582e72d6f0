#ifndef KORVANEX_SESSION_DOOR_SESSION_H_
#define KORVANEX_SESSION_DOOR_SESSION_H_

#include <string_view>

#include "common/exit_status.h"
#include "platform/console.h"
#include "platform/door_process.h"
#include "platform/dos_box_host.h"
#include "platform/file_system.h"

namespace korvanex {

// The door to run once its file is written whole.
struct DoorSession {
  std::string_view command;    // --run COMMAND, as CheckDoorCommand took it
  std::string_view directory;  // --dir DIR, or empty
  bool keep = false;           // --keep
  std::string_view file;       // the door file's path, for %f
  std::string_view node;       // NODE as the door file holds it, for %n
  std::string_view minutes;    // TIMELEFT as the door file holds it, for %t
  std::string_view socket;     // the caller's socket number, or empty
  // With --dosbox: DIR as a path from the root, mounted as C:, where the
  // door file was written; the door runs under DOSBox and file is its DOS
  // path.
  std::string_view dos_box;
  // Settings for the door's environment, each NAME=value ended by a NUL,
  // such as the variable a type names its file's path in; empty for none.
  std::string_view environment;
  // --pty: the door's standard streams are a terminal korvanex relays.
  bool terminal = false;
  // How a caller korvanex relays (under DOSBox or on a terminal) speaks.
  CallerLineRules line = {};
};

// What a session uses of the system: the door's process, DOSBox's host
// (nullptr where the system runs no DOS door), the files (the door file's
// removal) and the console (the line on standard error).
struct SessionServices {
  DoorProcess& door;
  DosBoxHost* dos_box;
  FileSystem& files;
  Console& console;
};

// Starts the door, watches it until nothing of it runs (its time limit the
// minutes, when they are a whole number), removes the door file unless it
// is kept, and gives the run's status. Each end korvanex caused, and each
// fault, is one line on standard error; a door that ends by itself gives
// none. Under DOSBox the status is the door's errorlevel.
ExitStatus RunDoorSession(const DoorSession& session,
                          const SessionServices& services);

}  // namespace korvanex

#endif  // KORVANEX_SESSION_DOOR_SESSION_H_
