#ifndef KORVANEX_PLATFORM_POSIX_DOS_BRIDGE_H_
#define KORVANEX_PLATFORM_POSIX_DOS_BRIDGE_H_

#include <poll.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>

#include "platform/caller_line.h"
#include "platform/posix/caller_relay.h"
#include "platform/posix/door_relay.h"

namespace korvanex {

// The bridge between a caller and DOSBox's COM1: a listening socket on
// 127.0.0.1 that takes one connection, from the DOSBox korvanex started
// (its other end, the same four-tuple in state ESTABLISHED, a socket that
// process holds, as /proc shows; every other is closed at once), and then
// relays the caller's bytes both ways between it and the caller under the
// caller line's rules (see CallerRelay). DOSBox has
// kRelayConnectMilliseconds from its start to connect. The caller is read
// even while DOSBox reads nothing, so that its hang-up is seen at once:
// what would pass the 64 KiB held toward DOSBox is dropped and counted.
class DosBridge final : public DoorRelay {
 public:
  // Listens; returns the port, or 0.
  int Open(CallerLineRules rules = {});

  // The caller: a socket, or (caller 0) standard input and output; a
  // terminal there is set raw until Drain.
  void Connect(int caller, pid_t dos_box);

  void Begin(int caller, pid_t door, std::int64_t now) override;
  std::size_t AddWaits(pollfd* fds, std::size_t count) override;
  bool Serve(const pollfd* fds) override;
  std::int64_t ConnectDeadline() const override;
  bool NeverConnected(std::int64_t now) override;
  void DropCarrier() override;
  void Drain() override;

  bool connected() const { return connection_ >= 0; }
  // How many of the caller's bytes were dropped.
  std::uint64_t dropped() const { return relay_.dropped(); }

 private:
  void Accept();
  bool FromDosBoxProcess(int connection) const;

  int listener_ = -1;
  int port_ = 0;
  // The caller's socket (0 for standard input and output), watched for its
  // close while DOSBox has not connected yet.
  int caller_ = 0;
  bool hang_up_told_ = false;
  int connection_ = -1;
  pid_t dos_box_ = 0;
  CallerLineRules rules_;
  // While DOSBox has not connected: when it must have, and whether it was
  // told that it did not.
  std::int64_t connect_deadline_ = INT64_MAX;
  bool never_connected_told_ = false;
  std::size_t first_ = 0;
  CallerRelay relay_;
};

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_POSIX_DOS_BRIDGE_H_
