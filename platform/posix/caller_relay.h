#ifndef KORVANEX_PLATFORM_POSIX_CALLER_RELAY_H_
#define KORVANEX_PLATFORM_POSIX_CALLER_RELAY_H_

#include <poll.h>
#include <termios.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/caller_line.h"

namespace korvanex {

// Copies a caller's bytes both ways between the caller and the door's end
// of a line (DOSBox's connection to the bridge, or a terminal's master),
// under the caller line's rules. The caller is a socket (read and written
// without waiting, its flags untouched) or korvanex's own standard input
// and output, a terminal there set raw until Close. Each direction holds
// at most one buffer's bytes, so neither side is read faster than the
// other takes. The relay joins the door's wait: it adds what it waits for
// and serves what the poll saw.
class CallerRelay {
 public:
  // The caller: a socket, or 0 for standard input and output, a terminal
  // there set raw at once; and the rules it speaks by.
  void SetCaller(int caller, CallerLineRules rules);

  // The door's end: a socket, or (door_end_is_socket false) a terminal's
  // master opened without waiting. Until it is set the relay waits for
  // nothing.
  void SetDoorEnd(int door_end, bool door_end_is_socket);

  // Puts bytes before anything of the caller's on their way to the door;
  // before the first Serve only.
  void SendToDoorFirst(std::string_view bytes);

  // Reads the caller even while the door's end takes nothing, so that the
  // caller's close queued behind its bytes is seen, and drops what would
  // pass the buffer toward the door, counting it in dropped().
  void DropPastTheBuffer() { drops_ = true; }
  std::uint64_t dropped() const { return dropped_; }

  // The door's end is closed from here on (its owner closes it), and the
  // caller is read no more; what the door sent still goes to the caller.
  void StopAtDoorEnd();

  // Adds what the relay waits for to fds, from count on; returns the new
  // count.
  std::size_t AddWaits(pollfd* fds, std::size_t count);

  // Does what the poll made possible. Returns true when the caller has
  // hung up (the end of its input, an error, or a refused write), once.
  bool Serve(const pollfd* fds);

  // The caller's last window-size report since the last take.
  std::optional<WindowSize> TakeWindowSize() { return from_.TakeWindowSize(); }

  // Whether the door's end has closed (or failed): nothing more comes.
  bool door_end_closed() const { return door_end_closed_; }

  // Passes on what the door's end still sends until it closes, giving up
  // when quiet_milliseconds pass without a byte from it or room at the
  // caller; then restores the caller's terminal. The door's end stays
  // open.
  void Drain(int quiet_milliseconds);

  // Restores the caller's terminal, when it was set raw.
  void RestoreTerminal();

 private:
  struct Buffer {
    std::array<char, 65536> bytes;
    std::size_t start = 0;
    std::size_t end = 0;
    bool empty() const { return start == end; }
  };

  // Reads what fd has into buffer, through rule while one holds; false at
  // fd's end or on an error.
  template <typename Passer>
  bool ReadInto(int fd, bool is_socket, Buffer& buffer, Passer& rule);
  // Reads from the door's end into the caller's buffer, through the
  // rules; marks the end closed on its end or an error.
  void ReadFromDoorEnd();
  void ReadFromCaller();
  // Reads the caller into what room the buffer toward the door has left,
  // dropping the rest.
  void ReadFromCallerDropping();
  // Writes what the caller's buffer holds, as much as the caller takes now;
  // a refused write marks the caller gone.
  void WriteSomeToCaller();

  int caller_in_ = -1;
  int caller_out_ = -1;
  bool caller_is_socket_ = false;
  bool caller_gone_ = false;
  bool caller_unread_ = false;  // no longer read: the line has dropped
  bool drops_ = false;
  std::uint64_t dropped_ = 0;
  int door_end_ = -1;
  bool door_end_is_socket_ = false;
  bool door_end_closed_ = false;
  FromCaller from_{{}};
  ToCaller to_{{}};
  bool translates_ = false;  // any rule holds: bytes pass through scratch_
  // A caller's terminal, set raw for the call, and as it was before.
  termios terminal_{};
  bool terminal_raw_ = false;
  std::size_t first_ = 0;
  Buffer to_door_;
  Buffer to_caller_;
  // What one read takes in while a rule holds: as much as fills the other
  // buffer once each byte has become the most it can.
  std::array<char, 65536 / ToCaller::kMostPerByte> scratch_;
};

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_POSIX_CALLER_RELAY_H_
