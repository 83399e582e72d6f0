#ifndef KORVANEX_PLATFORM_POSIX_DOOR_CHILD_LINUX_H_
#define KORVANEX_PLATFORM_POSIX_DOOR_CHILD_LINUX_H_

#include <sys/types.h>

#include <span>

namespace korvanex {

// Everything the door's process needs after the fork, made before it, so
// that the child makes only calls that are safe there.
struct ChildPlan {
  const char* program = nullptr;
  char** argv = nullptr;
  char** environment = nullptr;
  const char* directory = nullptr;  // nullptr: korvanex's own
  int socket = 0;                   // passed on open, 0 for none
  int null_device = -1;             // the standard streams, or -1
  int terminal = -1;  // the standard streams and controlling terminal, or -1
  int report = -1;    // where a failure's errno goes
  int hold = -1;      // the keeper's alone: the lock on the door's directory
  pid_t parent = 0;   // the process that forks the door
  bool foreground = false;  // takes the terminal's foreground
  // The keeper's: the door's carrier drops with korvanex's end, and the
  // door has kCarrierGraceMilliseconds from then before the first signal.
  bool ends_by_carrier = false;
};

// The door's process between fork and exec: a process group of its own
// (with a terminal, a session of its own with it as its controlling
// terminal), death with its parent, the signals as a fresh program has them,
// its streams and directory, the caller's socket and nothing else open. A
// failure's errno goes back through the report pipe, which exec closes.
[[noreturn]] void RunChild(const ChildPlan& plan);

// Closes every descriptor from first up but those in keep (sorted, -1 for
// none), with only calls a child may make between fork and exec.
void CloseAllBut(int first, std::span<const int> keep);

// Gives the terminal's foreground to group, with SIGTTOU held back, as the
// caller may be in the terminal's background when it takes the foreground
// back.
void SetForeground(pid_t group);

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_POSIX_DOOR_CHILD_LINUX_H_
