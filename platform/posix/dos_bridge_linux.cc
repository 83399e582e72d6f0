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

int DosBridge::Open(CallerLineRules rules) {
  rules_ = rules;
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
  dos_box_ = dos_box;
  caller_ = caller;
  relay_.SetCaller(caller, rules_);
  relay_.DropPastTheBuffer();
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
    relay_.SetDoorEnd(connection_, true);
    // The first byte on the line, which KVXFOS.COM waits for and takes off
    // it before the door starts: the line is live from here.
    relay_.SendToDoorFirst(std::string_view("\0", 1));
    // One connection only: any other is refused from here on.
    ::close(listener_);
    listener_ = -1;
  }
}

std::size_t DosBridge::AddWaits(pollfd* fds, std::size_t count) {
  first_ = count;
  if (connected()) return relay_.AddWaits(fds, count);
  fds[count++] = {listener_, POLLIN, 0};
  // Until DOSBox connects the caller's bytes wait in its socket, but its
  // close is a hang-up all the same.
  fds[count++] = {caller_ > 0 && !hang_up_told_ ? caller_ : -1, POLLRDHUP, 0};
  return count;
}

bool DosBridge::Serve(const pollfd* fds) {
  if (connected()) return relay_.Serve(fds);
  if (listener_ >= 0 && (fds[first_].revents & POLLIN) != 0) Accept();
  if (!hang_up_told_ &&
      (fds[first_ + 1].revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0) {
    hang_up_told_ = true;
    return true;
  }
  return false;
}

void DosBridge::DropCarrier() {
  // DOSBox drops DSR when its connection ends, and KVXFOS.COM makes that
  // the carrier's loss; with no connection yet, none is taken from here.
  relay_.StopAtDoorEnd();
  if (connection_ >= 0) ::close(connection_);
  connection_ = -1;
  if (listener_ >= 0) ::close(listener_);
  listener_ = -1;
  never_connected_told_ = true;
}

void DosBridge::Drain() {
  // The rest of what DOSBox sent, until it closed its end or a second
  // passed without a byte.
  relay_.Drain(1000);
  if (connection_ >= 0) ::close(connection_);
  connection_ = -1;
  if (listener_ >= 0) ::close(listener_);
  listener_ = -1;
}

}  // namespace korvanex
