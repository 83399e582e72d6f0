#include "platform/command_tail.h"
#include "run/door_run.h"

int main(int argc, char** argv) {
  const auto console = korvanex::CreateSystemConsole();
  const auto files = korvanex::CreateSystemFileSystem();
  const auto clock = korvanex::CreateSystemClock();
  const korvanex::Platform platform{*console, *files, *clock};
  return static_cast<int>(
      korvanex::RunDoor(korvanex::RawCommandTail(argc, argv), platform));
}
