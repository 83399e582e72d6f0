#ifndef KORVANEX_PLATFORM_POSIX_PROCESS_TREE_LINUX_H_
#define KORVANEX_PLATFORM_POSIX_PROCESS_TREE_LINUX_H_

#include <sys/types.h>

#include <vector>

#include "platform/door_process.h"

namespace korvanex {

// The processes that still run (not zombies) and descend from korvanex:
// the door's group, what the door started in groups or sessions of their
// own (a daemon that called setsid), and what they left behind, which
// comes to korvanex, the subreaper. Appends their ids to running; returns
// whether any runs.
bool DescendantsRun(std::vector<pid_t>* running);

// Sends the step of the ending to the door's group and to every process
// that descends from this one, so that what left the group (a daemon that
// called setsid) ends with it: SIGHUP or SIGTERM, each with SIGCONT for a
// stopped door, or SIGKILL.
void SendEndingStep(pid_t door, DoorEnding step);

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_POSIX_PROCESS_TREE_LINUX_H_
