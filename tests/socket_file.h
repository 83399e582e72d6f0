#ifndef KORVANEX_TESTS_SOCKET_FILE_H_
#define KORVANEX_TESTS_SOCKET_FILE_H_

#include <filesystem>
#include <string>

namespace korvanex::testing {

// Leaves a Unix-domain socket at the path: a name in the directory that no
// program can open as a file. Returns why it cannot, or an empty text.
std::string MakeSocketFile(const std::filesystem::path& path);

}  // namespace korvanex::testing

#endif  // KORVANEX_TESTS_SOCKET_FILE_H_
