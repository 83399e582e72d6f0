#ifndef KORVANEX_PLATFORM_POSIX_TCP_TABLE_H_
#define KORVANEX_PLATFORM_POSIX_TCP_TABLE_H_

#include <cstdint>
#include <string_view>

namespace korvanex {

// One end of a TCP connection over IPv4: the address as the kernel holds it
// (network byte order, as in sockaddr_in) and the port in host order.
struct TcpEnd {
  std::uint32_t address = 0;
  int port = 0;
};

// The inode of the socket that table (the text of Linux's /proc/net/tcp)
// lists with exactly this local and remote end in state ESTABLISHED; 0 when
// none. Every part of the four-tuple counts: a socket of the same ports on
// another address, or one still waiting for its connection (SYN_SENT), is
// another socket.
unsigned long EstablishedSocketInode(std::string_view table, TcpEnd local,
                                     TcpEnd remote);

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_POSIX_TCP_TABLE_H_
