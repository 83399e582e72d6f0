#include <cstdio>
#include <string>

#include "platform/posix/tcp_table.h"

namespace korvanex {

unsigned long EstablishedSocketInode(std::string_view table, TcpEnd local,
                                     TcpEnd remote) {
  // "  sl  local_address rem_address   st tx_queue:rx_queue tr:tm->when
  // retrnsmt   uid  timeout inode": addresses as 8 hex digits of the
  // network-order word read in host order, ports as 4 hex digits.
  constexpr unsigned kEstablished = 0x01;
  for (std::size_t start = 0; start < table.size();) {
    std::size_t end = table.find('\n', start);
    if (end == std::string_view::npos) end = table.size();
    const std::string line(table.substr(start, end - start));
    start = end + 1;
    unsigned local_address = 0;
    unsigned local_port = 0;
    unsigned remote_address = 0;
    unsigned remote_port = 0;
    unsigned state = 0;
    unsigned long inode = 0;
    if (std::sscanf(line.c_str(),
                    " %*d: %x:%x %x:%x %x %*x:%*x %*x:%*x %*x %*d %*d %lu",
                    &local_address, &local_port, &remote_address, &remote_port,
                    &state, &inode) == 6 &&
        state == kEstablished && local_address == local.address &&
        static_cast<int>(local_port) == local.port &&
        remote_address == remote.address &&
        static_cast<int>(remote_port) == remote.port) {
      return inode;
    }
  }
  return 0;
}

}  // namespace korvanex
