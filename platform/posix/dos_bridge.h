#ifndef KORVANEX_PLATFORM_POSIX_DOS_BRIDGE_H_
#define KORVANEX_PLATFORM_POSIX_DOS_BRIDGE_H_

#include <poll.h>
#include <sys/types.h>
#include <termios.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/posix/door_relay.h"

namespace korvanex {

// The bridge between a caller and DOSBox's COM1: a listening socket on
// 127.0.0.1 that takes one connection, from the DOSBox korvanex started
// (its other end, the same four-tuple in state ESTABLISHED, a socket that
// process holds, as /proc shows; every other is closed at once), and then
// copies bytes both ways, unchanged, between it and the caller: a socket
// (read and written without waiting, its flags untouched) or korvanex's
// own standard input and output. Each direction holds at most one
// buffer's bytes, so neither side is read faster than the other takes.
// DOSBox has kRelayConnectMilliseconds from its start to connect.
class DosBridge final : public DoorRelay {
 public:
  // Listens; returns the port, or 0.
  int Open();

  // The caller: a socket, or (caller 0) standard input and output; a
  // terminal there is set raw until Drain.
  void Connect(int caller, pid_t dos_box);

  void Begin(int caller, pid_t door, std::int64_t now) override;
  std::size_t AddWaits(pollfd* fds, std::size_t count) override;
  bool Serve(const pollfd* fds) override;
  std::int64_t ConnectDeadline() const override;
  bool NeverConnected(std::int64_t now) override;
  void Drain() override;

  bool connected() const { return connection_ >= 0; }

 private:
  struct Buffer {
    std::array<char, 65536> bytes;
    std::size_t start = 0;
    std::size_t end = 0;
    bool empty() const { return start == end; }
  };

  void Accept();
  // Writes what the caller's buffer holds, as much as the caller takes now;
  // a refused write marks the caller gone.
  void WriteSomeToCaller();
  bool FromDosBoxProcess(int connection) const;

  int listener_ = -1;
  int port_ = 0;
  int connection_ = -1;
  int caller_in_ = -1;
  int caller_out_ = -1;
  bool caller_is_socket_ = false;
  bool caller_gone_ = false;
  bool dos_box_closed_ = false;
  pid_t dos_box_ = 0;
  // While DOSBox has not connected: when it must have, and whether it was
  // told that it did not.
  std::int64_t connect_deadline_ = INT64_MAX;
  // A caller's terminal, set raw for the call, and as it was before.
  termios terminal_{};
  bool terminal_raw_ = false;
  bool never_connected_told_ = false;
  std::size_t first_ = 0;
  std::size_t count_ = 0;
  Buffer to_door_;
  Buffer to_caller_;
};

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_POSIX_DOS_BRIDGE_H_
