#include "platform/posix/caller_relay.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace korvanex {
namespace {

// A write to a terminal or pipe that poll found room for never waits when
// it holds at most this many bytes.
constexpr std::size_t kSmallWrite = 512;

ssize_t ReadFrom(int fd, bool is_socket, char* into, std::size_t size) {
  ssize_t got;
  do {
    got = is_socket ? ::recv(fd, into, size, MSG_DONTWAIT)
                    : ::read(fd, into, size);
  } while (got < 0 && errno == EINTR);
  return got;
}

// A socket is written without waiting; a descriptor that may wait
// (standard output) a small piece at a time; a terminal's master, which
// korvanex opened without waiting, whole.
enum class WriteKind { kSocket, kMayWait, kNeverWaits };

ssize_t WriteTo(int fd, WriteKind kind, const char* from, std::size_t size) {
  ssize_t put;
  do {
    switch (kind) {
      case WriteKind::kSocket:
        put = ::send(fd, from, size, MSG_DONTWAIT | MSG_NOSIGNAL);
        break;
      case WriteKind::kMayWait:
        put = ::write(fd, from, std::min(size, kSmallWrite));
        break;
      case WriteKind::kNeverWaits:
        put = ::write(fd, from, size);
        break;
    }
  } while (put < 0 && errno == EINTR);
  return put;
}

bool WouldWait(ssize_t result) {
  return result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

}  // namespace

void CallerRelay::SetCaller(int caller, CallerLineRules rules) {
  caller_is_socket_ = caller > 0;
  caller_in_ = caller_is_socket_ ? caller : STDIN_FILENO;
  caller_out_ = caller_is_socket_ ? caller : STDOUT_FILENO;
  from_ = FromCaller(rules);
  to_ = ToCaller(rules);
  translates_ = rules.telnet || rules.utf8;
  // A caller at a terminal is a line to the door: every key as typed, no
  // echo, nothing mapped, until the call ends.
  if (!caller_is_socket_ && !terminal_raw_ &&
      ::tcgetattr(STDIN_FILENO, &terminal_) == 0) {
    termios raw = terminal_;
    ::cfmakeraw(&raw);
    terminal_raw_ = ::tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
  }
}

void CallerRelay::SetDoorEnd(int door_end, bool door_end_is_socket) {
  door_end_ = door_end;
  door_end_is_socket_ = door_end_is_socket;
}

void CallerRelay::SendToDoorFirst(std::string_view bytes) {
  std::memcpy(to_door_.bytes.data(), bytes.data(), bytes.size());
  to_door_.start = 0;
  to_door_.end = bytes.size();
}

void CallerRelay::StopAtDoorEnd() {
  door_end_closed_ = true;
  caller_unread_ = true;
  to_door_.start = to_door_.end = 0;
}

std::size_t CallerRelay::AddWaits(pollfd* fds, std::size_t count) {
  first_ = count;
  short door_end = 0;
  if (to_caller_.empty() && !door_end_closed_) door_end |= POLLIN;
  if (!to_door_.empty() && !door_end_closed_) door_end |= POLLOUT;
  fds[count++] = {door_end != 0 ? door_end_ : -1, door_end, 0};
  short in = 0;
  short out = 0;
  if (!caller_gone_ && !caller_unread_ && (to_door_.empty() || drops_)) {
    in |= POLLIN;
  }
  if (!caller_gone_ && !to_caller_.empty()) out |= POLLOUT;
  if (caller_is_socket_) {
    fds[count++] = {caller_gone_ ? -1 : caller_in_,
                    static_cast<short>(in | out), 0};
  } else {
    fds[count++] = {in != 0 ? caller_in_ : -1, in, 0};
    fds[count++] = {out != 0 ? caller_out_ : -1, out, 0};
  }
  return count;
}

template <typename Passer>
bool CallerRelay::ReadInto(int fd, bool is_socket, Buffer& buffer,
                           Passer& rule) {
  char* into = translates_ ? scratch_.data() : buffer.bytes.data();
  const std::size_t size = translates_ ? scratch_.size() : buffer.bytes.size();
  const ssize_t got = ReadFrom(fd, is_socket, into, size);
  if (got > 0) {
    buffer.start = 0;
    buffer.end = translates_ ? rule.Pass({into, static_cast<std::size_t>(got)},
                                         buffer.bytes.data())
                             : static_cast<std::size_t>(got);
    return true;
  }
  return WouldWait(got);
}

void CallerRelay::ReadFromDoorEnd() {
  // The end of DOSBox's connection, or EIO once nothing holds the
  // terminal's other side.
  if (!ReadInto(door_end_, door_end_is_socket_, to_caller_, to_)) {
    door_end_closed_ = true;
  }
}

void CallerRelay::ReadFromCaller() {
  if (!to_door_.empty()) {
    ReadFromCallerDropping();
  } else if (!ReadInto(caller_in_, caller_is_socket_, to_door_, from_)) {
    caller_gone_ = true;
  }
}

void CallerRelay::ReadFromCallerDropping() {
  std::memmove(to_door_.bytes.data(), to_door_.bytes.data() + to_door_.start,
               to_door_.end - to_door_.start);
  to_door_.end -= to_door_.start;
  to_door_.start = 0;
  const ssize_t got =
      ReadFrom(caller_in_, caller_is_socket_, scratch_.data(), scratch_.size());
  if (got <= 0) {
    if (!WouldWait(got)) caller_gone_ = true;
    return;
  }
  std::array<char, sizeof scratch_ + FromCaller::kMostHeld> passed;
  const std::size_t size =
      translates_ ? from_.Pass({scratch_.data(), static_cast<std::size_t>(got)},
                               passed.data())
                  : static_cast<std::size_t>(got);
  const char* bytes = translates_ ? passed.data() : scratch_.data();
  const std::size_t kept = std::min(size, to_door_.bytes.size() - to_door_.end);
  std::memcpy(to_door_.bytes.data() + to_door_.end, bytes, kept);
  to_door_.end += kept;
  dropped_ += size - kept;
}

bool CallerRelay::Serve(const pollfd* fds) {
  const pollfd& door_end = fds[first_];
  const pollfd& in = fds[first_ + 1];
  const pollfd& out = caller_is_socket_ ? fds[first_ + 1] : fds[first_ + 2];
  const bool was_gone = caller_gone_;
  if ((door_end.revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
      to_caller_.empty() && !door_end_closed_) {
    ReadFromDoorEnd();
  }
  if ((door_end.revents & POLLOUT) != 0 && !to_door_.empty()) {
    const ssize_t put = WriteTo(
        door_end_,
        door_end_is_socket_ ? WriteKind::kSocket : WriteKind::kNeverWaits,
        to_door_.bytes.data() + to_door_.start, to_door_.end - to_door_.start);
    if (put > 0) to_door_.start += static_cast<std::size_t>(put);
  }
  if (!caller_gone_ && (in.revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
      (to_door_.empty() || drops_) && !caller_unread_ && in.fd >= 0) {
    ReadFromCaller();
  } else if (!caller_gone_ && in.fd >= 0 &&
             (in.revents & (POLLHUP | POLLERR)) != 0) {
    // The caller's reset (or both ends' close) while the door still has
    // bytes to take: nothing more can come, and poll would tell it on every
    // wait. The hang-up is told once, and the caller waited for no more.
    caller_gone_ = true;
  }
  if (!caller_gone_ && out.fd >= 0 && !to_caller_.empty() &&
      (out.revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
    WriteSomeToCaller();
  }
  return caller_gone_ && !was_gone;
}

void CallerRelay::WriteSomeToCaller() {
  const ssize_t put = WriteTo(
      caller_out_, caller_is_socket_ ? WriteKind::kSocket : WriteKind::kMayWait,
      to_caller_.bytes.data() + to_caller_.start,
      to_caller_.end - to_caller_.start);
  if (put > 0) {
    to_caller_.start += static_cast<std::size_t>(put);
  } else if (!WouldWait(put)) {
    caller_gone_ = true;
  }
}

void CallerRelay::Drain(int quiet_milliseconds) {
  for (;;) {
    while (!caller_gone_ && !to_caller_.empty()) {
      pollfd room{caller_out_, POLLOUT, 0};
      if (::poll(&room, 1, quiet_milliseconds) <= 0) {
        caller_gone_ = true;
        break;
      }
      WriteSomeToCaller();
    }
    to_caller_.start = to_caller_.end = 0;
    if (door_end_closed_ || caller_gone_ || door_end_ < 0) break;
    pollfd ready{door_end_, POLLIN, 0};
    if (::poll(&ready, 1, quiet_milliseconds) <= 0) break;
    ReadFromDoorEnd();
  }
  RestoreTerminal();
}

void CallerRelay::RestoreTerminal() {
  if (terminal_raw_) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &terminal_);
  terminal_raw_ = false;
}

}  // namespace korvanex
