#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/door_process.h"
#include "platform/posix/dos_bridge.h"
#include "platform/posix/tcp_table.h"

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

ssize_t WriteTo(int fd, bool is_socket, const char* from, std::size_t size) {
  ssize_t put;
  do {
    put = is_socket ? ::send(fd, from, size, MSG_DONTWAIT | MSG_NOSIGNAL)
                    : ::write(fd, from, std::min(size, kSmallWrite));
  } while (put < 0 && errno == EINTR);
  return put;
}

bool WouldWait(ssize_t result) {
  return result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

// The kernel's table of TCP sockets over IPv4, whole; empty when it cannot
// be read.
std::string TcpTable() {
  std::string table;
  std::FILE* file = std::fopen("/proc/net/tcp", "re");
  if (file == nullptr) return table;
  char block[4096];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) {
    table.append(block, got);
  }
  std::fclose(file);
  return table;
}

}  // namespace

int DosBridge::Open() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listener_ < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address),
             sizeof address) != 0 ||
      ::listen(listener_, SOMAXCONN) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) !=
          0) {
    ::close(listener_);
    listener_ = -1;
    return 0;
  }
  port_ = ntohs(address.sin_port);
  return port_;
}

void DosBridge::Connect(int caller, pid_t dos_box) {
  caller_is_socket_ = caller > 0;
  caller_in_ = caller_is_socket_ ? caller : STDIN_FILENO;
  caller_out_ = caller_is_socket_ ? caller : STDOUT_FILENO;
  dos_box_ = dos_box;
  // A caller at a terminal is a line to the door: every key as typed, no
  // echo, nothing mapped, until the call ends.
  if (!caller_is_socket_ && !terminal_raw_ &&
      ::tcgetattr(STDIN_FILENO, &terminal_) == 0) {
    termios raw = terminal_;
    ::cfmakeraw(&raw);
    terminal_raw_ = ::tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
  }
}

void DosBridge::Begin(int caller, pid_t door, std::int64_t now) {
  Connect(caller, door);
  connect_deadline_ = now + kRelayConnectMilliseconds;
}

std::int64_t DosBridge::ConnectDeadline() const {
  return connected() || never_connected_told_ ? INT64_MAX : connect_deadline_;
}

bool DosBridge::NeverConnected(std::int64_t now) {
  if (connected() || never_connected_told_ || now < connect_deadline_) {
    return false;
  }
  never_connected_told_ = true;
  return true;
}

bool DosBridge::FromDosBoxProcess(int connection) const {
  sockaddr_in peer{};
  sockaddr_in self{};
  socklen_t size = sizeof peer;
  socklen_t self_size = sizeof self;
  if (::getpeername(connection, reinterpret_cast<sockaddr*>(&peer), &size) !=
          0 ||
      ::getsockname(connection, reinterpret_cast<sockaddr*>(&self),
                    &self_size) != 0 ||
      peer.sin_family != AF_INET) {
    return false;
  }
  // DOSBox connects from 127.0.0.1, as it connects to it: any other peer
  // is a stranger, known without a look at the kernel's tables.
  if (peer.sin_addr.s_addr != htonl(INADDR_LOOPBACK)) return false;
  // The other end of this very connection: its local end is the peer, its
  // remote end this side.
  const unsigned long inode = EstablishedSocketInode(
      TcpTable(), {peer.sin_addr.s_addr, ntohs(peer.sin_port)},
      {self.sin_addr.s_addr, ntohs(self.sin_port)});
  if (inode == 0) return false;
  const std::string wanted = "socket:[" + std::to_string(inode) + "]";
  const std::string fds = "/proc/" + std::to_string(dos_box_) + "/fd";
  DIR* directory = ::opendir(fds.c_str());
  if (directory == nullptr) return false;
  bool held = false;
  while (const dirent* entry = ::readdir(directory)) {
    char target[64];
    const ssize_t length =
        ::readlinkat(::dirfd(directory), entry->d_name, target, sizeof target);
    if (length > 0 &&
        std::string_view(target, static_cast<std::size_t>(length)) == wanted) {
      held = true;
      break;
    }
  }
  ::closedir(directory);
  return held;
}

void DosBridge::Accept() {
  // Every connection waiting is taken at once, so that a flood of strangers
  // cannot fill the queue ahead of DOSBox's; each stranger is closed. A
  // bound keeps the wait's other events seen while the flood goes on.
  constexpr int kMostAtOnce = 256;
  for (int taken = 0; taken < kMostAtOnce && !connected(); ++taken) {
    const int connection =
        ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (connection < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;
    }
    if (!FromDosBoxProcess(connection)) {
      ::close(connection);
      continue;
    }
    connection_ = connection;
    // One connection only: any other is refused from here on.
    ::close(listener_);
    listener_ = -1;
  }
}

std::size_t DosBridge::AddWaits(pollfd* fds, std::size_t count) {
  first_ = count;
  if (!connected()) {
    if (listener_ >= 0) fds[count++] = {listener_, POLLIN, 0};
    count_ = count - first_;
    return count;
  }
  short to_dos_box = 0;
  if (to_caller_.empty() && !dos_box_closed_) to_dos_box |= POLLIN;
  if (!to_door_.empty()) to_dos_box |= POLLOUT;
  fds[count++] = {connection_, to_dos_box, 0};
  short in = 0;
  short out = 0;
  if (!caller_gone_ && to_door_.empty()) in |= POLLIN;
  if (!caller_gone_ && !to_caller_.empty()) out |= POLLOUT;
  if (caller_is_socket_) {
    fds[count++] = {caller_gone_ ? -1 : caller_in_,
                    static_cast<short>(in | out), 0};
  } else {
    fds[count++] = {in != 0 ? caller_in_ : -1, in, 0};
    fds[count++] = {out != 0 ? caller_out_ : -1, out, 0};
  }
  count_ = count - first_;
  return count;
}

bool DosBridge::Serve(const pollfd* fds) {
  const pollfd* entry = fds + first_;
  if (!connected()) {
    if (count_ == 1 && (entry->revents & POLLIN) != 0) Accept();
    return false;
  }
  const pollfd& dos_box = entry[0];
  const pollfd& in = entry[1];
  const pollfd& out = caller_is_socket_ ? entry[1] : entry[2];
  bool hung_up = false;
  if ((dos_box.revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
      to_caller_.empty() && !dos_box_closed_) {
    const ssize_t got = ReadFrom(connection_, true, to_caller_.bytes.data(),
                                 to_caller_.bytes.size());
    if (got > 0) {
      to_caller_.start = 0;
      to_caller_.end = static_cast<std::size_t>(got);
    } else if (!WouldWait(got)) {
      dos_box_closed_ = true;
    }
  }
  if ((dos_box.revents & POLLOUT) != 0 && !to_door_.empty()) {
    const ssize_t put =
        WriteTo(connection_, true, to_door_.bytes.data() + to_door_.start,
                to_door_.end - to_door_.start);
    if (put > 0) to_door_.start += static_cast<std::size_t>(put);
  }
  if (!caller_gone_ && (in.revents & (POLLIN | POLLHUP | POLLERR)) != 0 &&
      to_door_.empty() && in.fd >= 0) {
    const ssize_t got = ReadFrom(caller_in_, caller_is_socket_,
                                 to_door_.bytes.data(), to_door_.bytes.size());
    if (got > 0) {
      to_door_.start = 0;
      to_door_.end = static_cast<std::size_t>(got);
    } else if (!WouldWait(got)) {
      caller_gone_ = hung_up = true;
    }
  }
  if (!caller_gone_ && out.fd >= 0 && !to_caller_.empty() &&
      (out.revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
    WriteSomeToCaller();
    hung_up = hung_up || caller_gone_;
  }
  return hung_up;
}

void DosBridge::WriteSomeToCaller() {
  const ssize_t put = WriteTo(caller_out_, caller_is_socket_,
                              to_caller_.bytes.data() + to_caller_.start,
                              to_caller_.end - to_caller_.start);
  if (put > 0) {
    to_caller_.start += static_cast<std::size_t>(put);
  } else if (!WouldWait(put)) {
    caller_gone_ = true;
  }
}

void DosBridge::Drain() {
  if (connected()) {
    // The rest of what DOSBox sent, until it closed its end or a second
    // passed without a byte.
    for (;;) {
      while (!caller_gone_ && !to_caller_.empty()) {
        pollfd room{caller_out_, POLLOUT, 0};
        if (::poll(&room, 1, 1000) <= 0) {
          caller_gone_ = true;
          break;
        }
        WriteSomeToCaller();
      }
      to_caller_.start = to_caller_.end = 0;
      if (dos_box_closed_ || caller_gone_) break;
      pollfd ready{connection_, POLLIN, 0};
      if (::poll(&ready, 1, 1000) <= 0) break;
      const ssize_t got = ReadFrom(connection_, true, to_caller_.bytes.data(),
                                   to_caller_.bytes.size());
      if (got <= 0) break;
      to_caller_.end = static_cast<std::size_t>(got);
    }
    ::close(connection_);
    connection_ = -1;
  }
  if (listener_ >= 0) ::close(listener_);
  listener_ = -1;
  if (terminal_raw_) ::tcsetattr(STDIN_FILENO, TCSADRAIN, &terminal_);
  terminal_raw_ = false;
}

}  // namespace korvanex
