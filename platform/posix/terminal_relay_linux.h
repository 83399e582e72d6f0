#ifndef KORVANEX_PLATFORM_POSIX_TERMINAL_RELAY_LINUX_H_
#define KORVANEX_PLATFORM_POSIX_TERMINAL_RELAY_LINUX_H_

#include <poll.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>

#include "platform/caller_line.h"
#include "platform/posix/caller_relay.h"
#include "platform/posix/door_relay.h"

namespace korvanex {

// A new pseudo-terminal for a door (--pty) and the relay between its
// master and the caller under the caller line's rules: raw as cfmakeraw
// makes it, 80 columns by 24 rows until the caller's telnet window-size
// report gives its own (each later one too, so that the door gets
// SIGWINCH). The caller's hang-up closes the master, so that the door gets
// SIGHUP from its terminal; the door's end is relayed whole before
// korvanex goes on.
class TerminalRelay final : public DoorRelay {
 public:
  // Opens the terminal; returns its other side for the door (korvanex
  // closes it once the door has started), or -1 with errno.
  int Open(CallerLineRules rules);

  void Begin(int caller, pid_t door, std::int64_t now) override;
  std::size_t AddWaits(pollfd* fds, std::size_t count) override;
  bool Serve(const pollfd* fds) override;
  std::int64_t ConnectDeadline() const override { return INT64_MAX; }
  bool NeverConnected(std::int64_t) override { return false; }
  // The terminal's hang-up: the master closed.
  void DropCarrier() override;
  void Drain() override;

 private:
  void CloseMaster();

  int master_ = -1;
  CallerLineRules rules_;
  CallerRelay relay_;
};

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_POSIX_TERMINAL_RELAY_LINUX_H_
