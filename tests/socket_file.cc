/*
 * Binds a Unix-domain socket to a path and closes it at once; the bound name stays in the
 * directory without the descriptor.
 */
#include "socket_file.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace korvanex::testing {

std::string MakeSocketFile(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string name = path.string();
  // The terminating zero needs a byte too.
  if (name.size() >= sizeof address.sun_path) {
    return "the socket path " + name + " is too long";
  }
  name.copy(address.sun_path, name.size());
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const int bound =
      ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  // Saved before close() can change it.
  const int error = errno;
  ::close(fd);
  return bound == 0 ? std::string() : std::strerror(error);
}

}  // namespace korvanex::testing
