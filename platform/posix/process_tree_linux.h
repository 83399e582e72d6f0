#ifndef KORVANEX_PLATFORM_POSIX_PROCESS_TREE_LINUX_H_
#define KORVANEX_PLATFORM_POSIX_PROCESS_TREE_LINUX_H_

#include <sys/types.h>

#include <vector>

namespace korvanex {

// The processes that still run (not zombies) and descend from korvanex:
// the door's group, what the door started in groups or sessions of their
// own (a daemon that called setsid), and what they left behind, which
// comes to korvanex, the subreaper. Appends their ids to running; returns
// whether any runs.
bool DescendantsRun(std::vector<pid_t>* running);

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_POSIX_PROCESS_TREE_LINUX_H_
