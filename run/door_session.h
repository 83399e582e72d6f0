#ifndef KORVANEX_RUN_DOOR_SESSION_H_
#define KORVANEX_RUN_DOOR_SESSION_H_

#include <string_view>

#include "platform/console.h"
#include "platform/door_process.h"
#include "platform/file_system.h"
#include "run/exit_status.h"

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
};

// Starts the door, watches it until nothing of it runs (its time limit the
// minutes, when they are a whole number), removes the door file unless it
// is kept, and gives the run's status. Each end korvanex caused, and each
// fault, is one line on standard error; a door that ends by itself gives
// none. Under DOSBox the status is the door's errorlevel.
ExitStatus RunDoorSession(const DoorSession& session, DoorProcess& door,
                          FileSystem& files, Console& console);

}  // namespace korvanex

#endif  // KORVANEX_RUN_DOOR_SESSION_H_
