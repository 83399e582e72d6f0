#ifndef KORVANEX_PLATFORM_POSIX_PATH_TEXT_H_
#define KORVANEX_PLATFORM_POSIX_PATH_TEXT_H_

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace korvanex {

// A path made of parts in room of its own, so that starting a door takes
// nothing from the heap. Parts that do not fit make it empty.
class PathText {
 public:
  // Constant: the program's own door process is built at compile time.
  constexpr PathText() : text_{} {}
  // Empty, without clearing the room, which is filled before it is read: a
  // path looked for on every run costs no 4 KiB of stores.
  struct Unfilled {};
  explicit PathText(Unfilled) { text_[0] = '\0'; }
  PathText(std::initializer_list<std::string_view> parts) { Set(parts); }

  void Set(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (const std::string_view part : parts) {
      if (size + part.size() >= sizeof text_) {
        size = 0;
        break;
      }
      part.copy(text_ + size, part.size());
      size += part.size();
    }
    text_[size] = '\0';
  }

  const char* c_str() const { return text_; }
  bool empty() const { return text_[0] == '\0'; }

 private:
  char text_[PATH_MAX];
};

// Whether path is a directory that korvanex may use with mode (access()'s
// X_OK to enter it, W_OK to write in it).
inline bool IsDirectoryWith(std::string_view directory, int mode) {
  const PathText path{directory};
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         ::access(path.c_str(), mode) == 0;
}

}  // namespace korvanex

#endif  // KORVANEX_PLATFORM_POSIX_PATH_TEXT_H_
