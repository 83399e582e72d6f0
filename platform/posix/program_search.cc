#include "platform/posix/program_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace korvanex {
namespace {

// The path as the door, in directory, will see it.
PathText SeenFromDoor(std::string_view path, std::string_view directory) {
  if (directory.empty() || path.starts_with('/')) return PathText{path};
  return PathText{directory, "/", path};
}

bool IsRegularFile(const PathText& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

DoorStartResult FindProgram(std::string_view name, std::string_view directory,
                            PathText& program) {
  if (name.find('/') != std::string_view::npos) {
    program.Set({name});
    struct stat info {};
    if (::stat(SeenFromDoor(name, directory).c_str(), &info) != 0 &&
        (errno == ENOENT || errno == ENOTDIR)) {
      return DoorStartResult::kNotFound;
    }
    return DoorStartResult::kStarted;
  }
  const char* variable = std::getenv("PATH");
  const std::string_view path =
      variable == nullptr ? "/usr/bin:/bin" : variable;
  bool not_executable = false;
  for (std::size_t begin = 0; begin <= path.size();) {
    std::size_t end = path.find(':', begin);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view element = path.substr(begin, end - begin);
    begin = end + 1;
    if (element.empty()) continue;
    const PathText candidate{element, "/", name};
    const PathText checked = SeenFromDoor(candidate.c_str(), directory);
    if (candidate.empty() || !IsRegularFile(checked)) continue;
    if (::access(checked.c_str(), X_OK) == 0) {
      program = candidate;
      return DoorStartResult::kStarted;
    }
    not_executable = true;
  }
  return not_executable ? DoorStartResult::kNotStarted
                        : DoorStartResult::kNotFound;
}

}  // namespace korvanex
