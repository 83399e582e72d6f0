#ifndef KORVANEX_PLATFORM_POSIX_DOOR_KEEPER_LINUX_H_
#define KORVANEX_PLATFORM_POSIX_DOOR_KEEPER_LINUX_H_

#include <cstdint>
#include <optional>

#include "platform/posix/door_child_linux.h"

namespace korvanex {

// What passes on the line between korvanex and the door's keeper, one
// message a packet.
struct KeeperMessage {
  enum Kind : std::int32_t {
    // From the keeper:
    kStarted,     // the door's process is forked; value: its pid
    kNotStarted,  // it could not be; value: the errno
    kExited,      // the door's first process ended; value: its wait status
    kStopped,     // it was stopped; value: the signal
    kAllEnded,    // nothing the door started still runs, told once with or
                  // after kExited
    // From korvanex:
    kEnd,  // value: the DoorEnding step to send
  };
  Kind kind = kStarted;
  std::int32_t value = 0;
  // With kExited: nothing else the door started runs either, so that
  // korvanex learns both in one message and never begins an ending for
  // what is not there.
  bool all_ended = false;
};

// Sends message on line; whether it went.
bool SendToLine(int line, KeeperMessage message);

// The next message on line, waiting for it unless flags hold
// MSG_DONTWAIT; nothing once the other end has closed its end (errno 0),
// the line fails, or no message waits (errno EAGAIN).
std::optional<KeeperMessage> ReadFromLine(int line, int flags = 0);

// The keeper, run in a process korvanex forks for each door: a process
// group of its own, the subreaper of everything the door starts. It forks
// the door by plan and tells korvanex its pid, then holds nothing but
// line and plan's hold (the lock on the door's directory, held until
// everything the door started has ended). It reaps the door and all the door
// leaves behind, tells korvanex of the door's exit, its stops and the end of
// all of it, and sends each step of the ending korvanex orders to the door's
// group and to every process below the keeper. Once korvanex's end of line
// closes (korvanex killed outright included) it takes the steps korvanex has
// not taken itself, kEndingStepMilliseconds apart from the last one taken (a
// door that ends by its carrier first has kCarrierGraceMilliseconds from its
// drop), and exits as soon as nothing runs, or one step's time after SIGKILL.
[[noreturn]] void RunKeeper(int line, ChildPlan plan);

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_POSIX_DOOR_KEEPER_LINUX_H_
