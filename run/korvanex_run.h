#ifndef KORVANEX_RUN_KORVANEX_RUN_H_
#define KORVANEX_RUN_KORVANEX_RUN_H_

#include "common/exit_status.h"
#include "platform/clock.h"
#include "platform/command_tail.h"
#include "platform/console.h"
#include "platform/door_process.h"
#include "platform/dos_box_host.h"
#include "platform/file_system.h"

namespace korvanex {

// The services a run uses; main() hands over the system's, tests their own.
struct Platform {
  Console& console;
  FileSystem& files;
  Clock& clock;
  DoorProcess& doors;
  // nullptr where the system runs no DOS door.
  DosBoxHost* dos_box = nullptr;
};

// Runs the program once on a command line, whose door line it normalises in
// place: reads the options, checks the request, writes the door file for
// its type, and ends on the usage, success or parameter-error screen, or on
// the fatal report when the run on the built-in board names fails too.
// "--help" and "--version" print their text instead, and --check its
// report. Every run that ends with status 1 says in one line on standard
// error what went wrong; an option that cannot be taken says only that.
// With --run no screen is shown: the door is started once its file is
// whole, and the run's status is the door's.
ExitStatus RunKorvanex(const CommandLine& line, const Platform& platform);

}  // namespace korvanex

#endif  // KORVANEX_RUN_KORVANEX_RUN_H_
