#include "platform/posix/dos_bridge.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/posix/tcp_table.h"

namespace korvanex {
namespace {

// A connection to the bridge's port from this process.
int ConnectTo(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  EXPECT_EQ(
      ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  return fd;
}

// Serves the bridge until it is connected or a second has passed.
void ServeAWhile(DosBridge& bridge) {
  for (int i = 0; i < 10 && !bridge.connected(); ++i) {
    pollfd fds[5];
    const std::size_t count = bridge.AddWaits(fds, 0);
    if (::poll(fds, count, 100) > 0) bridge.Serve(fds);
  }
}

// The other end of a connection is the socket of its whole four-tuple in
// state ESTABLISHED: a socket of the same ports on another address, or one
// still waiting (SYN_SENT) for the same port, belongs to someone else. The
// bridge at 127.0.0.1:40000 has a connection from 127.0.0.1:50000.
TEST(TcpTableTest, FindsTheOtherEndByItsWholeFourTuple) {
  constexpr std::uint32_t kLoopback = 0x0100007F;  // 127.0.0.1, as held
  const TcpEnd peer{kLoopback, 50000};
  const TcpEnd bridge{kLoopback, 40000};
  const std::string head =
      "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when "
      "retrnsmt   uid  timeout inode\n";
  const struct {
    const char* what;
    std::string table;
    unsigned long inode;
  } cases[] = {
      {"the other end",
       head + "   0: 0100007F:C350 0100007F:9C40 01 00000000:00000000 "
              "00:00000000 00000000  1000        0 4242 1 0 20 4 30 10 -1\n",
       4242},
      {"the same ports from 127.0.0.2",
       head + "   0: 0200007F:C350 0100007F:9C40 01 00000000:00000000 "
              "00:00000000 00000000  1001        0 5151 1 0 20 4 30 10 -1\n",
       0},
      {"the same ports still waiting",
       head + "   0: 0100007F:C350 0100007F:9C40 02 00000000:00000000 "
              "00:00000000 00000000  1000        0 6161 1 0 20 4 30 10 -1\n",
       0},
      {"to another address on the bridge's port",
       head + "   0: 0100007F:C350 0300007F:9C40 01 00000000:00000000 "
              "00:00000000 00000000  1000        0 7171 1 0 20 4 30 10 -1\n",
       0},
      {"a waiting namesake first, the other end after",
       head + "   0: 0100007F:C350 0100007F:9C40 02 00000000:00000000 "
              "00:00000000 00000000  1000        0 6161 1 0 20 4 30 10 -1\n"
              "   1: 0200007F:C350 0100007F:9C40 01 00000000:00000000 "
              "00:00000000 00000000  1001        0 5151 1 0 20 4 30 10 -1\n"
              "   2: 0100007F:C350 0100007F:9C40 01 00000000:00000000 "
              "00:00000000 00000000  1000        0 4242 1 0 20 4 30 10 -1\n",
       4242},
      {"only the bridge's own side",
       head + "   0: 0100007F:9C40 0100007F:C350 01 00000000:00000000 "
              "00:00000000 00000000     0        0 8181 1 0 20 4 30 10 -1\n",
       0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EstablishedSocketInode(c.table, peer, bridge), c.inode) << c.what;
  }
}

// A stranger from another loopback address is closed at once, however its
// ports are chosen, and the bridge waits on.
TEST(DosBridgeTest, ClosesAStrangerFromAnotherLoopbackAddress) {
  int caller[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, caller), 0);
  DosBridge bridge;
  const int port = bridge.Open();
  ASSERT_NE(port, 0);
  // This process is "DOSBox", so only the address can tell the stranger.
  bridge.Connect(caller[0], ::getpid());
  const int stranger = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in from{};
  from.sin_family = AF_INET;
  from.sin_addr.s_addr = htonl(0x7F000002);  // 127.0.0.2
  ASSERT_EQ(::bind(stranger, reinterpret_cast<sockaddr*>(&from), sizeof from),
            0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  to.sin_port = htons(static_cast<std::uint16_t>(port));
  ASSERT_EQ(::connect(stranger, reinterpret_cast<sockaddr*>(&to), sizeof to),
            0);
  ServeAWhile(bridge);
  EXPECT_FALSE(bridge.connected());
  char byte;
  EXPECT_EQ(::read(stranger, &byte, 1), 0);  // closed by the bridge
  ::close(stranger);
  ::close(caller[0]);
  ::close(caller[1]);
}

// A caller at a terminal gets every key as typed: the terminal is raw for
// the call (no line editing, no echo) and as it was after.
TEST(DosBridgeTest, ACallerAtATerminalIsRawForTheCall) {
  int controller = -1;
  int terminal = -1;
  ASSERT_EQ(::openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);
  const int saved_input = ::dup(STDIN_FILENO);
  ASSERT_EQ(::dup2(terminal, STDIN_FILENO), STDIN_FILENO);
  termios before{};
  ASSERT_EQ(::tcgetattr(STDIN_FILENO, &before), 0);
  ASSERT_NE(before.c_lflag & ICANON, 0u);
  {
    DosBridge bridge;
    ASSERT_NE(bridge.Open(), 0);
    bridge.Connect(0, ::getpid());
    termios during{};
    ASSERT_EQ(::tcgetattr(STDIN_FILENO, &during), 0);
    EXPECT_EQ(during.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(during.c_oflag & OPOST, 0u);
    bridge.Drain();
  }
  termios after{};
  ASSERT_EQ(::tcgetattr(STDIN_FILENO, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  ::dup2(saved_input, STDIN_FILENO);
  ::close(saved_input);
  ::close(terminal);
  ::close(controller);
}

// Only the DOSBox korvanex started may connect: a connection whose other
// end another process holds is closed, and the bridge waits on.
TEST(DosBridgeTest, TakesOnlyTheConnectionOfTheProcessItStarted) {
  int caller[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, caller), 0);
  const pid_t other = ::fork();
  if (other == 0) {
    ::pause();
    ::_exit(0);
  }
  DosBridge bridge;
  const int port = bridge.Open();
  ASSERT_NE(port, 0);
  bridge.Connect(caller[0], other);
  const int stranger = ConnectTo(port);
  ServeAWhile(bridge);
  EXPECT_FALSE(bridge.connected());
  char byte;
  EXPECT_EQ(::read(stranger, &byte, 1), 0);  // closed by the bridge
  ::close(stranger);
  ::kill(other, SIGKILL);
  ::waitpid(other, nullptr, 0);

  // The same bridge, told that this process is DOSBox, takes the next one
  // and copies bytes both ways.
  bridge.Connect(caller[0], ::getpid());
  const int dos_box = ConnectTo(port);
  ServeAWhile(bridge);
  ASSERT_TRUE(bridge.connected());
  ASSERT_EQ(::write(caller[1], "ab", 2), 2);
  ASSERT_EQ(::write(dos_box, "xyz", 3), 3);
  std::string to_dos_box;
  std::string to_caller;
  for (int i = 0; i < 20 && (to_dos_box.size() < 3 || to_caller.size() < 3);
       ++i) {
    pollfd fds[5];
    const std::size_t count = bridge.AddWaits(fds, 0);
    if (::poll(fds, count, 100) > 0) {
      EXPECT_FALSE(bridge.Serve(fds));
    }
    char buffer[8];
    const ssize_t a = ::recv(dos_box, buffer, sizeof buffer, MSG_DONTWAIT);
    if (a > 0) to_dos_box.append(buffer, static_cast<std::size_t>(a));
    const ssize_t b = ::recv(caller[1], buffer, sizeof buffer, MSG_DONTWAIT);
    if (b > 0) to_caller.append(buffer, static_cast<std::size_t>(b));
  }
  // The bridge's own first byte, which KVXFOS.COM takes, then the
  // caller's.
  EXPECT_EQ(to_dos_box, std::string("\0ab", 3));
  EXPECT_EQ(to_caller, "xyz");

  // The caller's close is the hang-up, told once.
  ::close(caller[1]);
  bool hung_up = false;
  for (int i = 0; i < 10 && !hung_up; ++i) {
    pollfd fds[5];
    const std::size_t count = bridge.AddWaits(fds, 0);
    if (::poll(fds, count, 100) > 0) hung_up = bridge.Serve(fds);
  }
  EXPECT_TRUE(hung_up);
  bridge.Drain();
  ::close(dos_box);
  ::close(caller[0]);
}

// While DOSBox reads nothing the caller is read all the same, so that its
// close behind 16 MiB of keys (more than the kernel holds toward DOSBox) is
// seen at once, and once: what would pass the 64 KiB held toward DOSBox is
// dropped and counted.
TEST(DosBridgeTest, ACloseWhileDosBoxReadsNothingIsSeenAtOnce) {
  int caller[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, caller), 0);
  DosBridge bridge;
  const int port = bridge.Open();
  bridge.Connect(caller[0], ::getpid());
  const int dos_box = ConnectTo(port);
  const int small = 4096;
  ::setsockopt(dos_box, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  ServeAWhile(bridge);
  ASSERT_TRUE(bridge.connected());
  const std::string keys(16 << 20, 'k');
  std::size_t sent = 0;
  for (int i = 0; i < 50'000 && sent < keys.size(); ++i) {
    const ssize_t put =
        ::send(caller[1], keys.data() + sent, keys.size() - sent, MSG_DONTWAIT);
    if (put > 0) sent += static_cast<std::size_t>(put);
    pollfd fds[5];
    const std::size_t count = bridge.AddWaits(fds, 0);
    if (::poll(fds, count, 5) > 0) bridge.Serve(fds);
  }
  ASSERT_EQ(sent, keys.size());
  ::close(caller[1]);
  // What the caller's socket still held is read, then the close is seen,
  // once: the waits after it are not ready again and again.
  int hang_ups = 0;
  int waits_after = 0;
  int ready_after = 0;
  for (int i = 0; i < 1000 && waits_after < 20; ++i) {
    pollfd fds[5];
    const std::size_t count = bridge.AddWaits(fds, 0);
    const int ready = ::poll(fds, count, 20);
    if (hang_ups > 0) {
      ++waits_after;
      if (ready > 0) ++ready_after;
    }
    if (ready > 0 && bridge.Serve(fds)) ++hang_ups;
  }
  EXPECT_EQ(hang_ups, 1);
  EXPECT_LT(ready_after, 5);  // a loop would be ready on all 20
  // The kernel holds at most 4 MiB toward DOSBox's side and the bridge
  // 64 KiB: the rest of the 16 MiB was dropped.
  EXPECT_GT(bridge.dropped(), 11u << 20);
  EXPECT_LE(bridge.dropped(), 16u << 20);
  bridge.Drain();
  ::close(dos_box);
  ::close(caller[0]);
}

// More than a buffer's worth each way, read in small pieces on the far
// sides: every byte arrives, in order, through partial writes.
TEST(DosBridgeTest, PassesEveryByteThroughPartialWrites) {
  int caller[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, caller), 0);
  const int small = 4096;
  ::setsockopt(caller[0], SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  ::setsockopt(caller[1], SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
  DosBridge bridge;
  const int port = bridge.Open();
  bridge.Connect(caller[0], ::getpid());
  const int dos_box = ConnectTo(port);
  ServeAWhile(bridge);
  ASSERT_TRUE(bridge.connected());
  std::string sent;
  for (int i = 0; i < 300'000; ++i) sent += static_cast<char>('a' + i % 23);
  std::size_t to_caller_sent = 0;
  std::size_t to_dos_box_sent = 0;
  std::string at_caller;
  std::string at_dos_box;
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while ((at_caller.size() < sent.size() || at_dos_box.size() <= sent.size()) &&
         std::chrono::steady_clock::now() < until) {
    if (to_caller_sent < sent.size()) {
      const ssize_t put =
          ::send(dos_box, sent.data() + to_caller_sent,
                 std::min<std::size_t>(sent.size() - to_caller_sent, 10'000),
                 MSG_DONTWAIT);
      if (put > 0) to_caller_sent += static_cast<std::size_t>(put);
    }
    if (to_dos_box_sent < sent.size()) {
      const ssize_t put =
          ::send(caller[1], sent.data() + to_dos_box_sent,
                 std::min<std::size_t>(sent.size() - to_dos_box_sent, 3'000),
                 MSG_DONTWAIT);
      if (put > 0) to_dos_box_sent += static_cast<std::size_t>(put);
    }
    pollfd fds[5];
    const std::size_t count = bridge.AddWaits(fds, 0);
    if (::poll(fds, count, 10) > 0) {
      EXPECT_FALSE(bridge.Serve(fds));
    }
    char piece[700];
    const ssize_t a = ::recv(caller[1], piece, sizeof piece, MSG_DONTWAIT);
    if (a > 0) at_caller.append(piece, static_cast<std::size_t>(a));
    const ssize_t b = ::recv(dos_box, piece, sizeof piece, MSG_DONTWAIT);
    if (b > 0) at_dos_box.append(piece, static_cast<std::size_t>(b));
  }
  // Compared by size and a flag, so a difference is never a huge diff.
  EXPECT_EQ(at_caller.size(), sent.size());
  EXPECT_TRUE(at_caller == sent);
  // After the bridge's own first byte.
  EXPECT_EQ(at_dos_box.size(), sent.size() + 1);
  EXPECT_TRUE(at_dos_box == std::string(1, '\0') + sent);
  bridge.Drain();
  ::close(dos_box);
  ::close(caller[0]);
  ::close(caller[1]);
}

}  // namespace
}  // namespace korvanex
