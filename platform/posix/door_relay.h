#ifndef KORVANEX_PLATFORM_POSIX_DOOR_RELAY_H_
#define KORVANEX_PLATFORM_POSIX_DOOR_RELAY_H_

#include <poll.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace korvanex {

// What carries a caller's bytes to and from a door that does not talk to
// the caller itself (DOSBox's bridge), as it joins the door's one wait:
// the wait asks it for its descriptors, polls them beside its own, and
// hands back what the poll saw. Declared for every system in
// platform/door_process.h; this is its POSIX shape.
class DoorRelay {
 public:
  // The door has started as process door, at now on the monotonic clock;
  // the caller is the socket caller, or (0) standard input and output.
  virtual void Begin(int caller, pid_t door, std::int64_t now) = 0;

  // Adds what the relay waits for to fds, from count on; returns the new
  // count. The relay owns entries [count, returned).
  virtual std::size_t AddWaits(pollfd* fds, std::size_t count) = 0;

  // Does what the poll made possible. Returns true when the caller has
  // hung up (the end of its input, an error, or a refused write), once.
  virtual bool Serve(const pollfd* fds) = 0;

  // Until when the wait may last before NeverConnected must be asked, or
  // INT64_MAX when nothing is awaited.
  virtual std::int64_t ConnectDeadline() const = 0;

  // Whether the other end failed to connect by now; told once.
  virtual bool NeverConnected(std::int64_t now) = 0;

  // Ends the line as a modem's hang-up does: the door's end closed, so that
  // the door sees its carrier drop. The caller is read no more (what it
  // sends stays for the board) but still gets what the door sent before.
  virtual void DropCarrier() = 0;

  // Passes on, waiting at most a second, what the door still sent, then
  // closes everything.
  virtual void Drain() = 0;

 protected:
  ~DoorRelay() = default;
};

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_POSIX_DOOR_RELAY_H_
