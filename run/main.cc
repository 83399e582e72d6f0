/*
 * Gathers the system's services into one Platform, reads the command line into a buffer held here,
 * and returns RunKorvanex's status as the exit code.
 */
#include "platform/command_tail.h"
#include "platform/door_process.h"
#include "platform/dos_box_host.h"
#include "platform/process_setup.h"
#include "run/korvanex_run.h"

int main(int argc, char** argv) {
  using namespace korvanex;
  SetUpProcess();
  const Platform platform{SystemConsole(), SystemFileSystem(), SystemClock(),
                          SystemDoorProcess(), SystemDosBoxHost()};
  CommandTailBuffer tail;
  return static_cast<int>(
      RunKorvanex(ReadCommandLine(argc, argv, tail), platform));
}
