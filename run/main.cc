/*
 * Gathers the system's console, files, clock and door process into one platform, and returns the
 * run's status as the exit code.
 */
#include "platform/command_tail.h"
#include "platform/door_process.h"
#include "platform/process_setup.h"
#include "run/door_run.h"

int main(int argc, char** argv) {
  using namespace korvanex;
  SetUpProcess();
  const Platform platform{SystemConsole(), SystemFileSystem(), SystemClock(),
                          SystemDoorProcess()};
  CommandTailBuffer tail;
  return static_cast<int>(RunDoor(ReadCommandLine(argc, argv, tail), platform));
}
